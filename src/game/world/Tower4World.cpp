/*
 * On entry the map takes one of two courses: after a finished round it hides two of its
 * characters, before that it has the ending picture loaded. The two eggs start hidden either way.
 * Scripts then bring characters on by name with monsterMove and close the story with gameover,
 * which pushes the ending view.
 */
#include "game/world/Tower4World.hpp"

#include <functional>

#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;

Tower4World::Tower4World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Tower4World::onInit() {
    GameWorld::onInit();
    auto hide = [this](const char* name) {
        if (auto a = getActorFormName(name)) a->setShow(false);
    };
    // The picture is requested only while the flag is absent and an asset bundle exists.
    if (PoltCore::hasEvent("已结束一轮")) {
        hide("tofu2");
        hide("businessman");
    } else if (auto& bundle = DataCore::assetsBundle) {
        bundle->enqueueOtherAssets({"ending_img.png"});
        // The bundle loads nothing after start-up by itself: without this the ending would open
        // without its picture. A load under way takes it at its next queue instead.
        if (!bundle->isLoading()) bundle->loadQueue([](double) {});
    }
    hide("egg1");
    hide("egg3");
}

// Shows the named actor and walks it 200 to the right in one second: from posx 100 it ends at 300.
// A name the map does not have does nothing.
void Tower4World::monsterMove(const std::string& name) {
    auto a = getActorFormName(name);
    if (!a) return;
    a->setShow(true);
    auto walk = platform::anim::Juggler::shared().tween(a, 1);
    walk->animate("posx", a->posx() + 200);
}

void Tower4World::gameover() {
    auto view = std::dynamic_pointer_cast<platform::display::DisplayObject>(
        game::view::createByName("game.view.EndingView"));
    // The cast gives null if no view was created or it is no display object, and then nothing is
    // pushed.
    if (view) qxgame::core::SceneCore::pushView(view, true, nullptr);
}

void Tower4World::bind(platform::runtime::Binding<Tower4World>& b) {
    using Fn = std::function<Value(Tower4World&, Args)>;
    b.inherit<GameWorld>();
    b.method("monsterMove", Fn([](Tower4World& w, Args a) {
                 auto name = platform::runtime::arg(a, 0);
                 // A missing or null name is dropped here, before toString could turn it into text
                 // and search for an actor of that name.
                 if (!name.isNullish()) w.monsterMove(platform::runtime::toString(name));
                 return Value();
             }));
    b.method("gameover", Fn([](Tower4World& w, Args) {
                 w.gameover();
                 return Value();
             }));
}

}  // namespace game::world
