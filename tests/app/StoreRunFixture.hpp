#pragma once
// The whole program on the demo, on the desktop's own extension (which refuses every payment),
// from a save of a player past the prologue: the title's Play tapped, then the HUD.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Mudrik.hpp"
#include "game/view/GameStateView.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/sdk/DesktopExtension.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/app/BootRun.hpp"

namespace testing_support {

struct StoreRunFixture : ::testing::Test {
    BootRun run;
    TraceCapture trace;

    StoreRunFixture() {
        platform::sdk::setExtensionFactory(
            [](const std::string&) -> std::shared_ptr<platform::sdk::ExtensionContext> {
                return std::make_shared<platform::sdk::DesktopExtension>();
            });
    }
    std::filesystem::path saveFile() const {
        return run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json");
    }
    // The given save of a player past the prologue, named, with 150 diamonds, and extra keys.
    void writeSave(const platform::runtime::Json& extra = platform::runtime::Json::object()) {
        platform::runtime::Json save{
            {"poltEvents", {"已出现过序章"}}, {"role_name", "阿甘"}, {"_currencyData", {{"diamond", 150}}}};
        for (auto& [k, v] : extra.items()) save[k] = v;
        std::filesystem::create_directories(run.storage());
        writeText(saveFile(), save.dump());
    }
    platform::runtime::Json stored() const { return platform::runtime::Json::parse(readText(saveFile())); }

    // A finger's tap on the middle of the object, once nothing covers it there (a toast, a fade);
    // false when something always did.
    bool tap(platform::display::DisplayObject& on) {
        auto r = on.getBounds(nullptr);
        double x = r.x + r.width / 2, y = r.y + r.height / 2;
        auto stage = run.mudrik->core()->stage();
        bool free = run.frameUntil([&] {
            for (auto* d = stage->hitTest({x, y}); d; d = d->parent())
                if (d == &on) return true;
            return false;
        });
        EXPECT_TRUE(free) << "something covers " << on.name();
        if (free) tapAt(x, y);
        return free;
    }
    void tapAt(double x, double y) {
        auto stage = run.mudrik->core()->stage();
        stage->processTouch(1, platform::display::TouchPhase::BEGAN, x, y);
        run.frames(1);
        stage->processTouch(1, platform::display::TouchPhase::ENDED, x, y);
        run.frames(1);
    }

    // Play on the campsite's title, then the HUD once it has faded in; null when it never does.
    std::shared_ptr<game::view::GameStateView> playToHud() {
        std::shared_ptr<game::view::GameStateView> hud;
        auto ready = [&] {
            auto w = qxgame::core::GameCore::currentWorld();
            hud = w ? std::dynamic_pointer_cast<game::view::GameStateView>(w->state()) : nullptr;
            auto* button = hud ? hud->control("open_store") : nullptr;
            return BootRun::worldName() == "campsite" && button && button->stage() && hud->visible() &&
                   hud->alpha() == 1;
        };
        if (!run.tapPlay()) return nullptr;
        return run.frameUntil(ready) ? hud : nullptr;
    }
};

}  // namespace testing_support
