#include <gtest/gtest.h>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/SpriteHero.hpp"

using testing_support::runGame;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

namespace {
// The spark's yellow and orange, also after the screen blend over the forest; the hero's skin
// and face, the tofu, the grass and the sky all fall outside.
bool sparkColour(uint32_t p) {
    int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
        b = static_cast<int>((p >> 8) & 0xFF);
    return r >= 240 && g >= 120 && g <= 235 && b <= 110;
}

// The pale dust; the hero's face is warmer, the moon darker.
bool dustColour(uint32_t p) {
    int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
        b = static_cast<int>((p >> 8) & 0xFF);
    return r >= 220 && g >= 205 && b >= 185;
}

int count(const platform::display::TextureData& px, int x0, int y0, int x1, int y1, bool (*test)(uint32_t)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(px.pixel(x, y));
    return n;
}
}  // namespace

// The framework's sprite hero (it strikes with nothing equipped) walks up to the tofu and
// strikes it a few times: every effect the fight asks for is in the demo, so nothing is skipped,
// and the last frame, taken just after a hit lands, shows its spark.
TEST(DemoEffects, ForestHitsFindTheirEffectsAndShowASpark) {
    TempDir dir;
    std::string keys = "15 key down 68\n30 key up 68\n";
    for (int f = 40; f < 70; f += 6)
        keys += std::to_string(f) + " key down 74\n" + std::to_string(f + 2) + " key up 74\n";
    auto shot = dir / "shot.png";
    auto run = runGame(dir, keys,
                       {"--frames", "49", "--seed", "1", "--map", "forest1.tmx", "--screenshot",
                        shot.string(), "--assets", spriteHeroContent(dir).string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("特效资源缺失"), std::string::npos) << run.out;

    std::string error;
    auto texture = platform::display::Texture::fromFile(shot, &error);
    ASSERT_TRUE(texture) << error;
    auto& px = *texture->data();
    ASSERT_EQ(px.width(), 978);
    ASSERT_EQ(px.height(), 550);
    // Below the combo counter, along the floor where the two fight.
    EXPECT_GT(count(px, 0, 260, px.width(), 460, sparkColour), 100) << "no hit spark in the last frame";
}

// Dust effects are skipped without a word when their atlas is missing, so only the picture tells:
// the hero jumps where it starts and, just after it lands hard, dust lies around its feet.
TEST(DemoEffects, AHardLandingRaisesDust) {
    TempDir dir;
    auto shot = dir / "shot.png";
    auto run =
        runGame(dir, "5 key down 75\n7 key up 75\n",
                {"--frames", "31", "--seed", "1", "--map", "forest1.tmx", "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.out;
    std::string error;
    auto texture = platform::display::Texture::fromFile(shot, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_GT(count(*texture->data(), 150, 380, 380, 470, dustColour), 200) << "no landing dust";
}
