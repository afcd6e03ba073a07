/*
 * Boots the program from a save written beforehand, reaches the HUD by simulated touches and opens
 * the map from there. The result is then checked twice: on the live view objects, and on the
 * pixels of a decoded screenshot at the places those objects report. The save has to be on disk
 * before the start, and the fade has to end before the shot.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Mudrik.hpp"
#include "game/view/GameMapView.hpp"
#include "game/view/GameStateView.hpp"
#include "platform/display/Png.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/app/BootRun.hpp"
#include "support/platform/Support.hpp"

using game::view::GameMapView;
using platform::runtime::Json;
using qxgame::core::GameCore;
using testing_support::BootRun;

namespace {

struct Rgb {
    int r, g, b;
};

// A pixel of a screenshot, rows top first.
Rgb pixel(const platform::display::DecodedPicture& p, double x, double y) {
    // Four bytes per pixel, fractions cut off: in a picture 978 wide, (3.9, 2.7) gives (2 * 978 +
    // 3) * 4 = 7836. There is no range check, so the point must lie inside the picture.
    size_t i = (static_cast<size_t>(y) * p.width + static_cast<size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// `want` is 0xRRGGBB, and each channel may differ by up to 12: for 0xF08A24 a red from 228 to 252
// passes.
bool near(Rgb got, uint32_t want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(got.r, want >> 16 & 0xFF) && close(got.g, want >> 8 & 0xFF) && close(got.b, want & 0xFF);
}

}  // namespace

// A player who has found the map opens it from the HUD at the campsite: the forest region shows
// the camp's spot in its own colours and the unexplored forest in grey, with no marker on it.
TEST(RegionMapRun, TheHudsMapButtonShowsTheForestWithTheUnexploredMapGrey) {
    BootRun run;
    // `maps` names the campsite alone; forest1 is absent, which is why its spot is expected grey
    // below.
    Json save{{"poltEvents", {"已出现过序章"}},
              {"role_name", "阿甘"},
              {"isGetMap", true},
              {"maps", {{"campsite", true}}}};
    std::filesystem::create_directories(run.storage());
    testing_support::writeText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json"), save.dump());
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.tapPlay());
    std::shared_ptr<game::view::GameStateView> hud;
    // The condition refills `hud` on every call, so after success it holds the very view that
    // passed.
    ASSERT_TRUE(run.frameUntil([&] {
        auto w = GameCore::currentWorld();
        hud = w ? std::dynamic_pointer_cast<game::view::GameStateView>(w->state()) : nullptr;
        auto* button = hud ? hud->control("map") : nullptr;
        return BootRun::worldName() == "campsite" && button && button->stage() && button->visible() &&
               hud->alpha() == 1;
    }));
    auto r = hud->control("map")->getBounds(nullptr);
    auto stage = run.mudrik->core()->stage();
    stage->processTouch(1, platform::display::TouchPhase::BEGAN, r.x + r.width / 2, r.y + r.height / 2);
    run.frames(1);
    stage->processTouch(1, platform::display::TouchPhase::ENDED, r.x + r.width / 2, r.y + r.height / 2);
    std::shared_ptr<GameMapView> map;
    // Only the root's last child counts, so the wait goes on while anything else lies above the
    // map.
    ASSERT_TRUE(run.frameUntil([&] {
        auto& root = qxgame::core::SceneCore::_main;
        map = root && root->numChildren() ? std::dynamic_pointer_cast<GameMapView>(root->children().back())
                                          : nullptr;
        return map != nullptr;
    }));
    run.frames(30);  // the fade
    ASSERT_EQ(map->tag, "forest");
    EXPECT_TRUE(GameCore::currentWorld()->isPause());

    testing_support::TempDir shots;
    auto file = shots / "map.png";
    ASSERT_TRUE(run.host.writeScreenshot(file));
    platform::display::DecodedPicture shot;
    std::string why;
    ASSERT_TRUE(platform::display::decodePng(testing_support::readText(file), 4096, shot, why)) << why;
    // A missing name records a failure and yields (0, 0), so the test runs on; ASSERT_TRUE cannot
    // be used in a lambda that returns a value.
    auto centreOf = [&](const char* name) {
        for (auto& c : map->mapSprite->children())
            if (c->name() == name) {
                auto b = c->getBounds(nullptr);
                return std::pair{b.x + b.width / 2, b.y + b.height / 2};
            }
        ADD_FAILURE() << "no spot " << name;
        return std::pair{0.0, 0.0};
    };
    // The screenshot is the drawable's size; the stage is 550 high.
    double scale = shot.height / 550.0;
    // One factor serves both axes, so the shot must keep the stage's proportions: at 1100 high it
    // is 2, and stage y 275 is read at row 550.
    auto [cx, cy] = centreOf("campsite");
    EXPECT_TRUE(near(pixel(shot, cx * scale, cy * scale), 0xF08A24)) << "camp spot";
    auto [fx, fy] = centreOf("forest1");
    EXPECT_TRUE(near(pixel(shot, fx * scale, fy * scale), 0x9A9A9A)) << "forest spot";
    // The marker stays where it lies before any spot takes it: off the map's art.
    auto art = map->mapSprite->getChildAt(0)->getBounds(nullptr);
    auto m = map->marker->getBounds(nullptr);
    // Two boxes overlap only when all four comparisons hold; boxes that merely share an edge count
    // as apart.
    EXPECT_FALSE(m.x + m.width > art.x && m.x < art.x + art.width && m.y + m.height > art.y &&
                 m.y < art.y + art.height);
    EXPECT_FALSE(map->hero);
}
