/*
 * Keeps the turkey and the egg hidden until a story command walks them along. Each walk is a tween
 * on x that starts from where the object stands, so finished walks add up, and the last walk of
 * each object hides it again. dispose cancels the scene before the base teardown.
 */
#include "game/world/Village5World.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

Village5World::Village5World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Village5World::onInit() {
    GameWorld::onInit();
    _scene.show("egg3_v5", false);
    _scene.show("turkey", false);
    if (isCompleteTask("612031")) _scene.available("eventPatato2", false);
}

void Village5World::walk(const std::string& name, double dx, double seconds, bool hideAfter) {
    auto a = _scene.actor(name);
    if (!a) return;
    auto t = _scene.tween(a, seconds);
    // The goal is relative: an egg at x 1500 goes to 1300 with eggMove, and from there to 300 with
    // eggMove2.
    t->animate("x", a->x() + dx);
    if (!hideAfter) return;
    // The callback holds the actor weakly, so a pending walk does not keep it alive; if it is gone
    // by the end, nothing is hidden.
    std::weak_ptr<qxgame::display::Actor> weak = a;
    t->onComplete = [weak] {
        if (auto o = weak.lock()) o->setShow(false);
    };
}

void Village5World::turkeyShow() {
    _scene.show("turkey", true);
    _scene.play("turkey", "移动");
    walk("turkey", -1000, 10, true);
}

void Village5World::eggMove() {
    _scene.show("egg3_v5", true);
    walk("egg3_v5", -200, 1, false);
}

void Village5World::eggMove2() {
    walk("egg3_v5", -1000, 1, true);
}

void Village5World::getMoney() {
    addProp("1002", 1000);
}

void Village5World::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void Village5World::bind(platform::runtime::Binding<Village5World>& b) {
    b.inherit<GameWorld>();
    b.method("turkeyShow", command(&Village5World::turkeyShow));
    b.method("eggMove", command(&Village5World::eggMove));
    b.method("eggMove2", command(&Village5World::eggMove2));
    b.method("getMoney", command(&Village5World::getMoney));
}

}  // namespace game::world
