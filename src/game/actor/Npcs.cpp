/*
 * Gives a few NPCs their own behaviour on top of GameActor. Story flags and the current world's
 * name steer the cow's action and visibility each frame, and the fairy's starting place. The fairy
 * then circles that place, while Chocolate1 leaves through a chain of tweens.
 */
#include "game/actor/Npcs.hpp"

#include <cmath>

#include "game/data/StoryFlags.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"

namespace game::actor {

namespace {
// The current world's name up to its first "_": "fruit_2" is "fruit".
std::string worldKind() {
    auto w = qxgame::core::GameCore::currentWorld();
    if (!w) return "";
    const std::string& name = w->mapTarget();
    // Without an underscore find gives npos, and substr returns the whole name.
    return name.substr(0, name.find('_'));
}

bool flag(const std::string& name) {
    auto& flags = data::storyFlags();
    return flags.hasEvent && flags.hasEvent(name);
}
}  // namespace

const OffsetPoltActor::Point& OffsetPoltActor::getPoltPos() {
    Point d = poltOffset();
    _at = {x() + d.x, y() + d.y};
    return _at;
}

void Chocolate1::hideBody() {
    isCanAsk = false;
    isShowMsg = false;
    setShow(false);
}

void Chocolate1::run() {
    playAction("跑步");
    isCanAsk = false;
    isShowMsg = false;
    auto self = std::static_pointer_cast<Chocolate1>(shared_from_this());
    std::weak_ptr<Chocolate1> weak = self;
    auto& juggler = platform::anim::Juggler::shared();
    // Each leg starts when the one before completes. The callbacks hold only weak pointers and
    // test disposed(), so an actor removed halfway ends the chain.
    juggler.tween(self, 3)->animate("x", 863.4).onComplete = [weak] {
        auto me = weak.lock();
        if (!me || me->disposed()) return;
        me->playAction("跳跃");
        platform::anim::Juggler::shared().tween(me, 0.6)->animate("x", 930).onComplete = [weak] {
            auto me = weak.lock();
            if (!me || me->disposed()) return;
            me->stop();
            platform::anim::Juggler::shared().tween(me, 1.5)->animate("y", 1400);
        };
    };
}

void Chocolate1::bind(platform::runtime::Binding<Chocolate1>& b) {
    b.inherit<GameActor>();
    b.method("hideBody", &Chocolate1::hideBody);
    b.method("run", &Chocolate1::run);
}

void Cow::onFrame() {
    GameActor::onFrame();
    if (worldKind() != "fruit") return;
    if (flag("牛炖是否晕倒")) {
        playAction("晕倒");
        isCanAsk = true;
    } else {
        playAction("待机");
        isCanAsk = getEventPolt() == "默认2";
    }
    // Comes last so that it hides the cow whatever the branches above chose.
    if (flag("牛炖回来")) setShow(false);
}

void Fairy::onInit() {
    GameActor::onInit();
    if (flag("小精灵飞走") && worldKind() == "campsite") {
        setX(198);
        setY(1026);
    }
    // Taken after the possible move to 198, 1026, or the fairy would circle its old place.
    _spot = {x(), y()};
    _radiusX = static_cast<int>(10 + 50 * platform::runtime::Random::global().next());
    _radiusY = 10;
    _angle = 0;
}

void Fairy::onFrame() {
    GameActor::onFrame();
    if (!_rotating) return;
    double tx = _spot.x + std::trunc(_radiusX * std::cos(_angle));
    double ty = _spot.y + std::trunc(_radiusY * std::sin(_angle));
    // Covers a fifth of the gap per frame: with radius 35 at angle 0 the target is 35 right of the
    // spot, and the first step is 7.
    setX(x() + (tx - x()) / 5);
    setY(y() + (ty - y()) / 5);
    _angle += 0.025;
}

bool Fairy::hasPolt() const {
    return flag("与小精灵对话");
}

void Fairy::bind(platform::runtime::Binding<Fairy>& b) {
    b.inherit<GameActor>();
    b.method("stopRotate", &Fairy::stopRotate);
}

}  // namespace game::actor
