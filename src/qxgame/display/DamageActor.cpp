/*
 * Takes hits through onBeHit, which lowers hp, and lets onFrame notice when none is left and play
 * the fade. The actor then leaves its parent and the map, and its body leaves the physics space.
 */
#include "qxgame/display/DamageActor.hpp"

#include "platform/runtime/Random.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

namespace qxgame::display {

using namespace platform;

void DamageActor::onBeHit(const DamageHit& hit) {
    if (hit.role && countHit) countHit(*hit.role);
    if (createSpark) {
        if (auto spark = createSpark(hit.hitEffectName, hit.role)) {
            auto& rnd = runtime::Random::global();
            spark->setX(rnd.range(hit.hitRect.x, hit.hitRect.x + hit.hitRect.width));
            spark->setY(rnd.range(hit.hitRect.y, hit.hitRect.y + hit.hitRect.height));
            spark->setRotation(rnd.range(0, 3.14));
            if (auto w = world.lock()) w->addChild(spark);
        }
    }
    // Every hit costs one point, and hits during the fade still count, so hp can fall below zero.
    --hp;
}

void DamageActor::onFrame() {
    EventActor::onFrame();
    // _gone lets the removal below run once, even if onFrame is still called by another holder.
    if (hp > 0 || _gone) return;
    if (!_dieFilter) {
        _dieFilter = std::make_shared<platform::display::ColorMatrixFilter>();
        _dieFilter->adjustBrightness(1);
        setFilter(_dieFilter);
    }
    if (alpha() > 0) {
        double a = alpha() - 0.1;
        setAlpha(a < 1e-9 ? 0 : a);  // ten steps, not eleven for the rounding of tenths
    }
    if (alpha() > 0) return;
    _gone = true;
    _dieFilter->releaseTextures();
    setFilter(nullptr);
    _dieFilter = nullptr;
    // Removed, not disposed: whoever still holds it may read it; it goes with the last holder.
    auto keep = shared_from_this();
    // The parent and the map may be the last holders, so keep carries the object through the
    // remaining lines.
    removeFromParent(false);
    if (auto w = world.lock(); w && w->map()) w->map()->removeActor(*this);
    discardedBody();
}

void DamageActor::discardedBody() {
    EventActor::discardedBody();
    // Only the space lets go of the body; _body still refers to it.
    if (_body && _body->space()) _body->space()->remove(*_body);
}

void DamageActor::bind(runtime::Binding<DamageActor>& b) {
    b.inherit<EventActor>();
    b.property("hp", &DamageActor::hp);
}

}  // namespace qxgame::display
