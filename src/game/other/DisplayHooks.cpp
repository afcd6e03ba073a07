#include "game/other/DisplayHooks.hpp"

#include "game/actor/MapObjects.hpp"
#include "game/data/GameHooks.hpp"
#include "game/other/GameSpoils.hpp"
#include "platform/anim/Juggler.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::other {

using qxgame::core::GameCore;

namespace {
void drop(const std::string& id, int32_t count, double x, double y, bool isNew) {
    auto w = GameCore::currentWorld();
    if (!w) {
        qxgame::log("无法掉落", id, count);
        return;
    }
    w->addChild(
        std::make_shared<GameSpoils>(w, nullptr, static_cast<int>(x), static_cast<int>(y), id, isNew, count));
}
}  // namespace

void fillDisplayHooks() {
    auto& h = data::hooks();
    h.dropSpoils = [](const std::string& id, int32_t count, double x, double y) {
        drop(id, count, x, y, false);
    };
    h.dropNewSpoils = [](const std::string& id, int32_t count, double x, double y) {
        drop(id, count, x, y, true);
    };
    h.placeCampfire = [](double x, double y) {
        auto w = GameCore::currentWorld();
        if (!w || !w->map()) return;
        auto fire = w->getActorFormName("campfire");
        if (!fire) {
            try {
                fire = std::make_shared<actor::Campfire>("campfire");
            } catch (const std::exception& e) {
                qxgame::log("篝火无法创建", e.what());
                return;
            }
            w->map()->addActor(fire);
        }
        fire->setX(x);
        fire->setY(y);
    };
    h.playEffect = [](const std::string& name) {
        if (GameCore::soundCore) GameCore::soundCore->playEffect(name);
    };
    h.delayedCall = [](double seconds, std::function<void()> fn) {
        platform::anim::Juggler::shared().delayedCall(std::move(fn), seconds);
    };
}

}  // namespace game::other
