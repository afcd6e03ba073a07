#pragma once
// Runs about the campsite's cooking and storing: the whole program from a given save, Play, then
// the hero walked by held keys to a spot where the HUD offers a talk.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "StoreRunFixture.hpp"
#include "platform/input/InputEvents.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "support/app/GameRun.hpp"

namespace testing_support {

struct CookingRun : StoreRunFixture {
    using Json = platform::runtime::Json;

    static Json stack(const char* id, int num) {
        return Json{{"id", id}, {"num", num}, {"extendData", nullptr}};
    }
    static Json bag(Json material) {
        return Json{{"material", std::move(material)},
                    {"consumables", Json::array()},
                    {"crest", Json::array()},
                    {"task", Json::array()}};
    }
    void key(const std::string& type, int code) {
        platform::input::KeyboardEvent e(type, code);
        run.host.events().dispatchEvent(e);
    }
    static std::shared_ptr<qxgame::display::BaseRole> hero() {
        auto w = qxgame::core::GameCore::currentWorld();
        return w ? w->role() : nullptr;
    }
    static double heroX() { return hero() ? hero()->x() : -1; }
    static double heroY() { return hero() ? hero()->y() : -1; }
    // D held until the hero has passed x and the HUD offers a talk, then let go; false when it
    // never does.
    bool walkRightToATalk(const std::shared_ptr<game::view::GameStateView>& hud, double pastX = 0) {
        key(platform::input::EventType::KEY_DOWN, 68);
        auto* ask = hud->control("ask");
        bool offered =
            ask &&
            run.frameUntil([ask, pastX] { return heroX() >= pastX && ask->visible() && ask->stage(); }, 900);
        key(platform::input::EventType::KEY_UP, 68);
        return offered;
    }
    // D held until the hero stands at the ladder's middle, then W until it has stepped off at the
    // top onto the platform; false when either never happens.
    bool climbCampsiteLadder() {
        Placed ladder = placedObject("campsite.tmx", "campsite_ladder");
        key(platform::input::EventType::KEY_DOWN, 68);
        bool at = run.frameUntil([&] { return std::abs(heroX() - ladder.centre()) <= 6; }, 900);
        key(platform::input::EventType::KEY_UP, 68);
        if (!at) return false;
        key(platform::input::EventType::KEY_DOWN, 87);
        bool climbed =
            run.frameUntil([] { return hero() && hero()->actionName() == "爬"; }, 60) &&
            run.frameUntil(
                [&] { return hero()->actionName() != "爬" && std::abs(heroY() - ladder.top) <= 2; }, 300);
        key(platform::input::EventType::KEY_UP, 87);
        return climbed;
    }
    template <class V>
    static std::shared_ptr<V> onTop() {
        auto* root = qxgame::core::SceneCore::_main.get();
        if (!root || root->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<V>(root->getChildAt(root->numChildren() - 1)->shared_from_this());
    }
    static int count(const Json& inventory, const std::string& id) {
        int n = 0;
        for (auto& [category, list] : inventory.items())
            for (auto& s : list)
                if (s.value("id", "") == id) n += s.value("num", 0);
        return n;
    }
};

}  // namespace testing_support
