#include <gtest/gtest.h>

#include "platform/display/Texture.hpp"
#include "support/GameRun.hpp"

using testing_support::runGame;
using testing_support::TempDir;

namespace {
// The spark's yellow and orange, also after the screen blend over the forest; the hero's skin
// and face, the tofu, the grass and the sky all fall outside.
bool sparkColour(uint32_t p) {
    int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
        b = static_cast<int>((p >> 8) & 0xFF);
    return r >= 240 && g >= 120 && g <= 235 && b <= 110;
}
}  // namespace

// The hero walks up to the tofu and strikes it a few times: every effect the fight asks for is in
// the demo, so nothing is skipped, and the last frame, taken just after a hit lands, shows its spark.
TEST(DemoEffects, ForestHitsFindTheirEffectsAndShowASpark) {
    TempDir dir;
    std::string keys = "30 key down 68\n60 key up 68\n";
    for (int f = 80; f < 140; f += 12)
        keys += std::to_string(f) + " key down 74\n" + std::to_string(f + 3) + " key up 74\n";
    auto shot = dir / "shot.png";
    auto run = runGame(
        dir, keys, {"--frames", "140", "--seed", "1", "--map", "forest1.tmx", "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("特效资源缺失"), std::string::npos) << run.out;

    std::string error;
    auto texture = platform::display::Texture::fromFile(shot, &error);
    ASSERT_TRUE(texture) << error;
    auto& px = *texture->data();
    ASSERT_EQ(px.width(), 978);
    ASSERT_EQ(px.height(), 550);
    // Below the combo counter, along the floor where the two fight.
    int spark = 0;
    for (int y = 260; y < 460; ++y)
        for (int x = 0; x < px.width(); ++x) spark += sparkColour(px.pixel(x, y));
    EXPECT_GT(spark, 100) << "no hit spark in the last frame";
}
