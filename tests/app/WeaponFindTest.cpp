#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/SpriteHero.hpp"

using testing_support::runGameFromSave;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

namespace {

// The framework's sprite hero (W talks for it) walks right from the house; W every 10 frames
// talks to whatever is in reach. Past the house the knife answers, and its panel then holds the
// hero (its story stops every key) until a row is touched.
std::string walkTalking(int until) {
    std::ostringstream s;
    s << "15 key down 68\n";
    for (int f = 60; f + 3 < until; f += 10)
        s << f << " key down 68\n" << f + 2 << " key down 87\n" << f + 3 << " key up 87\n";
    return s.str();
}

// The choice panel's rows on a screenshot: down a column beside the row texts, the bands of the
// row fill framed above and below by the row outline (the ground's soil shares the fill), top
// first, as their middles.
std::vector<int> panelRows(const std::filesystem::path& shot) {
    auto texture = platform::display::Texture::fromFile(shot);
    std::vector<int> rows;
    if (!texture) return rows;
    auto& px = *texture->data();
    auto is = [&](int y, int r, int g, int b) {
        if (y < 0 || y >= px.height()) return false;
        uint32_t p = px.pixel(640, y);
        return std::abs(int(p >> 24) - r) < 8 && std::abs(int((p >> 16) & 0xFF) - g) < 8 &&
               std::abs(int((p >> 8) & 0xFF) - b) < 8;
    };
    auto fill = [&](int y) { return is(y, 122, 82, 48); };
    auto outline = [&](int y) { return is(y, 232, 197, 106); };
    for (int y = 0; y < px.height(); ++y) {
        if (!fill(y) || !outline(y - 1)) continue;
        int top = y;
        while (fill(y)) ++y;
        if (outline(y) && y - top >= 30) rows.push_back((top + y) / 2);
    }
    return rows;
}

// The pull's lesson, whose ring over the HUD's bag button opens the bag book, was learnt before:
// nothing holds the hero after the pull.
platform::runtime::Json learnt() {
    return platform::runtime::Json{{"noviceMarkTag", {"006"}}};
}

struct Panel {
    int frame = 0;          // a frame at which the run shows it open
    std::vector<int> rows;  // its rows' middles on screen
};

// The first of a few moments at which the walk shows the knife's panel open, and where its rows
// stand then. Each probe starts on an empty store, as the run proper does.
Panel findThePanel(const std::string& content) {
    for (int frame : {300, 450, 600, 900}) {
        TempDir probe;
        auto shot = probe / "panel.png";
        auto run = runGameFromSave(
            probe, learnt(), walkTalking(frame),
            {"--frames", std::to_string(frame), "--assets", content, "--screenshot", shot.string()});
        if (run.status != 0) break;
        auto rows = panelRows(shot);
        if (rows.size() == 2) return {frame, rows};
    }
    return {};
}

// Up to the moment the panel shows, the same walk (the run is the same frame for frame); then one
// tap on the row while the panel stands, and D again until the warp, with no more talking.
platform::runtime::Json chooseThenWalkOn(const TempDir& dir, const std::string& content, const Panel& panel,
                                         int row, std::string& out) {
    std::ostringstream s;
    s << walkTalking(panel.frame) << panel.frame + 2 << " touch began 489 " << panel.rows[row] << "\n"
      << panel.frame + 3 << " touch ended 489 " << panel.rows[row] << "\n";
    // The story stopped the hero, so D is let go and pressed again.
    s << panel.frame + 205 << " key up 68\n";
    for (int f = panel.frame + 20; f <= panel.frame + 900; f += 10) s << f << " key down 68\n";
    auto run = runGameFromSave(dir, learnt(), s.str(),
                               {"--frames", std::to_string(panel.frame + 1000), "--assets", content});
    out = run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    return run.save;
}

bool hasProp(const platform::runtime::Json& save, const std::string& id) {
    return save.contains("props") && save["props"].dump().find("\"" + id + "\"") != std::string::npos;
}

}  // namespace

TEST(WeaponFind, PullingTheKnifeOutKeepsItAndMovesTheMerchantsStoryOn) {
    TempDir dir;
    auto content = spriteHeroContent(dir).string();
    auto panel = findThePanel(content);
    ASSERT_EQ(panel.rows.size(), 2u) << "the walk never showed the knife's two-row panel";
    std::string out;
    auto save = chooseThenWalkOn(dir, content, panel, 0, out);
    ASSERT_TRUE(save.is_object());
    EXPECT_NE(out.find("load map: tmx/forest1.tmx"), std::string::npos) << "the hero went on into the warp";
    EXPECT_EQ(save.value("weapon_caidao_ok", false), true) << save.dump();
    EXPECT_EQ(save.value("polt_state_campsite_businessman", ""), "已获取咔嚓") << save.dump();
    EXPECT_TRUE(hasProp(save, "2003")) << save["props"].dump();
}

TEST(WeaponFind, LeavingTheKnifeKeepsNothing) {
    TempDir dir;
    auto content = spriteHeroContent(dir).string();
    auto panel = findThePanel(content);
    ASSERT_EQ(panel.rows.size(), 2u) << "the walk never showed the knife's two-row panel";
    std::string out;
    auto save = chooseThenWalkOn(dir, content, panel, 1, out);
    ASSERT_TRUE(save.is_object());
    // Through the warp: leaving let the hero go.
    EXPECT_NE(out.find("load map: tmx/forest1.tmx"), std::string::npos) << out;
    EXPECT_FALSE(save.contains("weapon_caidao_ok")) << save.dump();
    EXPECT_FALSE(save.contains("polt_state_campsite_businessman")) << save.dump();
    EXPECT_FALSE(hasProp(save, "2003")) << save.dump();
}
