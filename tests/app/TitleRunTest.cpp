#include <gtest/gtest.h>

#include <sstream>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"

using platform::runtime::Json;
using testing_support::runGameFromSave;
using testing_support::TempDir;

namespace {

bool near(uint32_t p, int r, int g, int b, int tolerance = 12) {
    return std::abs(int(p >> 24) - r) < tolerance && std::abs(int((p >> 16) & 0xFF) - g) < tolerance &&
           std::abs(int((p >> 8) & 0xFF) - b) < tolerance;
}

// Pixels of a shot whose colour is near (r, g, b), over the whole screen in steps of 2.
int count(const platform::display::TextureData& px, int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < px.height(); y += 2)
        for (int x = 0; x < px.width(); x += 2) n += near(px.pixel(x, y), r, g, b, 6);
    return n;
}

// A returning player's save with a name: the start asks for none.
Json named() {
    return Json{{"role_name", "阿丘"}};
}

}  // namespace

// The start shows the title, logo and Play button over the campsite, and no HUD; Play opens the
// prologue, whose hint turns each page; its last page gives the first guide, whose hole is the
// joystick; then D walks into the warp, and the save remembers all of it.
TEST(TitleRun, FromTheTitleThroughThePrologueIntoTheForest) {
    TempDir dir;
    auto title = dir / "title.png";
    auto first = runGameFromSave(dir, named(), "", {"--frames", "30", "--screenshot", title.string()});
    ASSERT_EQ(first.status, 0) << first.out;
    auto shot = platform::display::Texture::fromFile(title);
    ASSERT_TRUE(shot);
    auto& px = *shot->data();
    EXPECT_GT(count(px, 0xFF, 0x8C, 0x1A), 2000) << "the logo's orange";
    auto play = testing_support::playButton();
    EXPECT_TRUE(near(px.pixel(int(play.x) + 60, int(play.y)), 0x5C, 0xC4, 0x3A)) << "Play's green";
    EXPECT_EQ(count(px, 0x6A, 0x4A, 0x8A), 0) << "no HUD (the purple of its book button)";

    // Taps before a page's hint do nothing, so the pages are turned by taps every half second
    // until well past the last; the guide's hole is tapped likewise, and then D is held.
    TempDir run;
    std::ostringstream input;
    input << testing_support::tapPlay();
    for (int f = 30; f < 1000; f += 15)
        input << f << " touch began 600 250\n"
              << f + 1 << " touch ended 600 250\n"
              << f + 7 << " touch began 170 450\n"
              << f + 8 << " touch ended 170 450\n";
    // The hero runs the campsite's 2200 px in about 300 frames; the forest is as long again, so
    // the run ends well inside it.
    input << "1010 key down 68\n";
    auto played = runGameFromSave(run, named(), input.str(), {"--frames", "1450"});
    ASSERT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("load map: tmx/forest1.tmx"), std::string::npos) << played.out;
    auto& save = played.save;
    ASSERT_TRUE(save.is_object());
    EXPECT_NE(save.value("poltEvents", Json::array()).dump().find("已出现过序章"), std::string::npos)
        << save.dump();
    EXPECT_EQ(save.value("noviceMarkTag", Json()), Json::array({"001"})) << save.dump();
    EXPECT_EQ(save.value("saveMap", ""), "forest1.tmx");
    // No server answers the time requests: both dates say so.
    EXPECT_EQ(save.value("overview_last_fullYear", 0), -1);
    EXPECT_EQ(save.value("fullYear_last", 0), -1);
}

// A save made in the forest: the campsite has no hero, and Play goes on to the saved map.
TEST(TitleRun, PlayMovesOnToTheMapOfTheLastSave) {
    TempDir dir;
    auto save = testing_support::seenPrologue(named());
    save["saveMap"] = "forest1.tmx";
    save["saveMapTarget"] = "forest1_start";
    auto before = runGameFromSave(dir, save, "", {"--frames", "120"});
    ASSERT_EQ(before.status, 0) << before.out;
    EXPECT_EQ(before.out.find("load map: tmx/forest1.tmx"), std::string::npos) << "the title waits for Play";
    TempDir again;
    auto run = runGameFromSave(again, save, testing_support::tapPlay(), {"--frames", "120"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("load map: tmx/forest1.tmx"), std::string::npos) << run.out;
}
