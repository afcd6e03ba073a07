#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "platform/display/Texture.hpp"
#include "platform/runtime/Json.hpp"
#include "support/app/GameRun.hpp"

using platform::runtime::Json;
using testing_support::TempDir;

namespace {

constexpr int FPS = 30;                        // the headless run's frames a second
constexpr int CENTRE_X = 489, CENTRE_Y = 275;  // of the 978 x 550 stage

// The left edge of the last tower's ending rectangle, as the demo map places it.
double endingLeft() {
    pugi::xml_document tmx;
    EXPECT_TRUE(tmx.load_file((std::string(MUDRIK_DEMO_ASSETS) + "/tmx/tower4.tmx").c_str()));
    auto extend =
        Json::parse(tmx.select_node("//property[@name='extend']").node().attribute("value").value());
    for (auto& e : extend["events"])
        if (e.value("instanceName", "") == "tower4_ending") return e.value("x", 0.0);
    ADD_FAILURE() << "no ending rectangle in tower4.tmx";
    return 0;
}

// A player who has named the hero and seen the prologue.
Json player() {
    return testing_support::seenPrologue(Json{{"role_name", "阿丘"}});
}

std::string tap(int frame, int x, int y) {
    std::ostringstream s;
    s << frame << " touch began " << x << ' ' << y << '\n'
      << frame + 1 << " touch ended " << x << ' ' << y << '\n';
    return s.str();
}

// Red pixels of the shot in a box around (x, y): the panel's numbers are drawn red.
int redAround(const platform::display::TextureData& px, int x, int y) {
    int n = 0;
    for (int j = y - 20; j <= y + 20; ++j)
        for (int i = x - 15; i <= x + 15; ++i) {
            uint32_t p = px.pixel(i, j);
            n += (p >> 24) > 200 && ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60;
        }
    return n;
}

}  // namespace

// The last tower: D walks into the rectangle whose story ends the game; a tap after 13 s brings
// down the result panel; "next" goes back to the campsite's title; after Play, D walks into the
// campsite's warp, and the save holds the played round and the forest.
TEST(EndingRun, TheLastTowerEndsTheRoundAndTheNextRoundStartsAtTheCampsite) {
    const std::vector<std::string> tower = {"--map", "tower4.tmx", "--trace-hero"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), tower.begin(), tower.end());
        return more;
    };

    // Where the walk reaches the rectangle the story opens the ending, and the hero, D still held,
    // stands.
    TempDir walkDir;
    auto walk =
        testing_support::runGameFromSave(walkDir, player(), "1 key down 68\n", with({"--frames", "300"}));
    ASSERT_EQ(walk.status, 0) << walk.out;
    auto trace = testing_support::heroTrace(walk.out);
    double left = endingLeft();
    auto* reached =
        testing_support::firstFrame(trace, [&](auto& f) { return f.x >= left - 60 && f.action == "待机"; });
    ASSERT_TRUE(reached) << testing_support::dump(trace, 0, 300);
    const int opened = static_cast<int>(reached->frame);
    EXPECT_EQ(walk.out.find("ending_img"), std::string::npos) << "the ending finds its picture";

    // A tap after 13 s shows the panel; a shot once it has fallen into place shows the hours.
    std::ostringstream toPanel;
    toPanel << "1 key down 68\n" << opened + 5 << " key up 68\n" << tap(opened + 13 * FPS + 10, 100, 100);
    const int landed = opened + 14 * FPS + 20;
    TempDir panelDir;
    auto shotFile = panelDir / "panel.png";
    auto panel = testing_support::runGameFromSave(
        panelDir, player(), toPanel.str(),
        with({"--frames", std::to_string(landed), "--screenshot", shotFile.string()}));
    ASSERT_EQ(panel.status, 0) << panel.out;
    auto shot = platform::display::Texture::fromFile(shotFile);
    ASSERT_TRUE(shot);
    EXPECT_GT(redAround(*shot->data(), CENTRE_X - 15, CENTRE_Y + 35), 20) << "the hours digit";
    EXPECT_GT(redAround(*shot->data(), CENTRE_X + 120, CENTRE_Y + 35), 20) << "the minutes";

    // "next" leaves for the campsite, which shows its title.
    std::string toNext = toPanel.str() + tap(landed + 5, CENTRE_X, CENTRE_Y + 190);
    TempDir nextDir;
    auto next = testing_support::runGameFromSave(nextDir, player(), toNext,
                                                 with({"--frames", std::to_string(landed + 120)}));
    ASSERT_EQ(next.status, 0) << next.out;
    EXPECT_NE(next.out.find("load map: tmx/campsite.tmx"), std::string::npos);
    // The campsite's hero stands at the map's start point, far left of the tower's rectangle.
    auto nextTrace = testing_support::heroTrace(next.out);
    auto* atCampsite =
        testing_support::firstFrame(nextTrace, [&](auto& f) { return f.frame > landed && f.x < left / 2; });
    ASSERT_TRUE(atCampsite) << testing_support::dump(nextTrace, landed, landed + 120);
    const int64_t campsite = atCampsite->frame;
    ASSERT_TRUE(next.save.is_object());
    EXPECT_EQ(next.save.value("saveMap", ""), "campsite.tmx");

    // Play, then the walk to the campsite's warp.
    std::ostringstream toWarp;
    toWarp << toNext
           << testing_support::tapPlay(static_cast<int>(campsite) + 30, static_cast<int>(campsite) + 31)
           << campsite + 60 << " key down 68\n";
    TempDir warpDir;
    auto played = testing_support::runGameFromSave(
        warpDir, player(), toWarp.str(), with({"--frames", std::to_string(campsite + 60 + 14 * FPS)}));
    ASSERT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("load map: tmx/forest1.tmx"), std::string::npos) << played.out;
    auto& save = played.save;
    ASSERT_TRUE(save.is_object());
    EXPECT_NE(save.value("poltEvents", Json::array()).dump().find("已结束一轮"), std::string::npos)
        << save.dump();
    EXPECT_EQ(save.value("saveMap", ""), "forest1.tmx");
}
