/*
 * Drives a bomb through fall, fuse, blast and removal, one step at a time in onFrame. Touch and
 * burnt-out fuse both end in onBomb, which sets the flags and starts _clearAt. From then on
 * onFrame does nothing but count down to discarded, so a bomb goes off once.
 */
#include "game/role/MooncakeBomb.hpp"

#include <sstream>

#include "game/role/MonsterSupport.hpp"
#include "platform/display/Particles.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

MooncakeBomb::MooncakeBomb() : GameActor("MooncakeBomb", 24) {
    isShowMsg = false;
    isCanAsk = false;
}

void MooncakeBomb::onFrame() {
    GameActor::onFrame();
    if (disposed()) return;
    // Tested first, so that a blast in progress can neither hurt nor fall. From 6, six steps bring
    // the count to 0 and the seventh discards the bomb.
    if (_clearAt >= 0) {
        if (_clearAt-- == 0) {
            if (_boom) _boom->stop(true);
            discarded();  // takes the blast away with the bomb
        }
        return;
    }
    auto w = world.lock();
    auto hero = w ? w->role() : nullptr;
    if (hero) {
        // Without its picture the bomb still takes a bomb's room.
        auto area = dragon() ? bounds() : platform::display::Rectangle{x() - 30, y() - 60, 60, 60};
        if (area.contains(hero->x(), hero->y())) {
            if (isHurt) return;
            isMove = false;
            // onBomb comes before the damage and sets isBomb, stops the fall and disarms the fuse,
            // so the checks further down find nothing left to do in this step. A hero with hpmax
            // 1000 loses 200.
            onBomb();
            if (hero->attribute) hurtRole(*hero, static_cast<int>(hero->attribute->hpmax() * 0.2));
        }
    }
    if (_fuse > 0 && --_fuse == 0 && !isBomb) onBomb();
    if (isMove) setY(y() + 10);
    if (y() >= FLOOR_Y && !isBomb && !isDown) {
        // Steps of 10 px can overshoot the floor, so the height is set back to it exactly.
        setY(FLOOR_Y);
        isMove = false;
        isDown = true;
        bombSelf();
    }
}

void MooncakeBomb::bombSelf() {
    // Five seconds at 60 steps each make 300. A bombAfterTime of 0 leaves the fuse at 0, which
    // onFrame treats as unarmed.
    _fuse = bombAfterTime * 60;
}

// The state changes come before the particles are looked up, so a missing or unreadable resource
// costs the picture and not the explosion.
void MooncakeBomb::onBomb() {
    isHurt = isBomb = true;
    isMove = false;
    _fuse = -1;
    _clearAt = 6;  // 0.1 s
    auto w = world.lock();
    auto def = qxgame::core::DataCore::getXml("boom");
    auto fog = qxgame::core::DataCore::getTexture("fog");
    if (!def || !fog) {
        platform::runtime::trace(std::string("粒子资源缺失，跳过：") + (!def ? "boom" : "fog"));
    } else if (w) {
        std::ostringstream text;
        def->save(text);
        std::string error;
        _boom = platform::display::ParticleSystem::fromXml(text.str(), fog, &error);
        if (!_boom) {
            platform::runtime::trace("粒子定义无法读取：boom " + error);
        } else {
            _boom->setX(x());
            _boom->setY(y());
            w->addChild(_boom);
            platform::anim::Juggler::shared().add(_boom);
            _boom->start();
        }
    }
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("event_bomb");
}

void MooncakeBomb::dispose() {
    // The blast is a child of the world, not of the bomb, and the juggler was given it too, so
    // both must let go of it here.
    if (_boom) {
        platform::anim::Juggler::shared().remove(_boom.get());
        _boom->removeFromParent(true);
        _boom.reset();
    }
    GameActor::dispose();
}

}  // namespace game::role
