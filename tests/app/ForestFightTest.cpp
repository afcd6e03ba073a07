#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"

using testing_support::runGameFromSave;
using testing_support::saveWithTool;
using testing_support::TempDir;

namespace {

// The forest fight at a seed under which the bonus round brings no monster.
constexpr const char* SEED = "1";

// A short step toward the tofu before each strike, so that knock-backs and the randomness the hit
// effects draw do not leave the hero punching air.
std::string stepAndStrike(int until) {
    std::ostringstream s;
    s << "15 key down 68\n30 key up 68\n";
    for (int f = 40; f + 4 < until; f += 6)
        s << f << " key down 68\n"
          << f + 1 << " key up 68\n"
          << f + 2 << " key down 74\n"
          << f + 4 << " key up 74\n";
    return s.str();
}

// Whether the shot shows the tofu: its body's cream, over more than a few pixels.
bool showsTheTofu(const std::filesystem::path& shot) {
    auto texture = platform::display::Texture::fromFile(shot);
    if (!texture) return true;
    auto& px = *texture->data();
    int n = 0;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) n += (px.pixel(x, y) >> 8) == 0xF4EED8;
    return n > 100;
}

std::vector<std::string> forest(int frames, const std::string& shot = "") {
    std::vector<std::string> args = {"--frames", std::to_string(frames), "--seed", SEED,
                                     "--map",    "forest1.tmx"};
    if (!shot.empty()) args.insert(args.end(), {"--screenshot", shot});
    return args;
}

// The first of a few moments at which the stepping and striking shows the tofu gone, 0 for none.
// Each probe starts from the same save, as the run proper does.
int whenTheTofuIsGone() {
    for (int frame : {100, 150, 200, 300, 450, 600}) {
        TempDir probe;
        auto shot = probe / "forest.png";
        auto run =
            runGameFromSave(probe, saveWithTool("2003"), stepAndStrike(frame), forest(frame, shot.string()));
        if (run.status != 0) return 0;
        if (!showsTheTofu(shot)) return frame;
    }
    return 0;
}

std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm tm = *std::localtime(&now);
    return std::to_string(tm.tm_year + 1900) + "," + std::to_string(tm.tm_mon + 1) + "," +
           std::to_string(tm.tm_mday);
}

}  // namespace

// In the forest the hero, the kitchen knife equipped, steps up to the tofu and strikes until it
// dies, then walks right over its loot and on into the warp back to the campsite. The warp's save
// holds the kill, the loot, the visited maps, the play time and the bonus round's fresh day.
TEST(ForestFight, TheHeroKillsTheTofuTakesItsLootAndWarpsHome) {
    int gone = whenTheTofuIsGone();
    ASSERT_GT(gone, 0) << "the strikes never showed the tofu gone";
    std::ostringstream script;
    script << stepAndStrike(gone) << gone + 5 << " key down 68\n";
    // The walk goes on at the campsite (D stays down) and would reach its warp back into the forest:
    // the first of runs a little longer each whose save says the hero reached the campsite.
    auto tree = platform::runtime::Json::object();
    for (int walk = 200; walk <= 900 && tree.value("saveMap", "") != "campsite.tmx"; walk += 100) {
        TempDir dir;
        auto run = runGameFromSave(dir, saveWithTool("2003"), script.str(), forest(gone + walk));
        ASSERT_EQ(run.status, 0) << run.out;
        tree = run.save;
        ASSERT_TRUE(tree.is_object());
    }
    EXPECT_EQ(tree.value("saveMap", ""), "campsite.tmx");
    EXPECT_EQ(tree["maps"], (platform::runtime::Json{{"forest1", true}, {"campsite", true}}))
        << tree["maps"].dump();
    EXPECT_EQ(tree["durianVideoParam"], (platform::runtime::Json{{"date", today()}, {"cd", 0}, {"count", 0}}))
        << tree["durianVideoParam"].dump();
    EXPECT_GE(tree.value("onlineGameTime", 0), 1);
    // The kill by monster and by placed monster, and nothing of the bonus round.
    EXPECT_EQ(tree["_killCount"], (platform::runtime::Json{{"tofu1", 1}, {"forest1_tofu1", 1}}))
        << tree["_killCount"].dump();
    EXPECT_TRUE(tree.value("statisticalProps", platform::runtime::Json::object()).empty())
        << tree["statisticalProps"].dump();
    EXPECT_NE(tree["props"]["material"].dump().find("\"6001\""), std::string::npos) << tree["props"].dump();
}
