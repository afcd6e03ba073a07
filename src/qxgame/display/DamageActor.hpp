#pragma once
// An actor that attacks can hit: it counts down its hit points, then turns white, fades and
// leaves the level.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/FragmentFilter.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/EventActor.hpp"

namespace qxgame::display {

// What a destructible actor takes from one landed hit.
struct DamageHit {
    std::shared_ptr<BaseRole> role;  // the attacker; none for a hit without a role
    std::string hitEffectName;
    platform::display::Rectangle hitRect;  // where the attack body met the actor's
};

class DamageActor : public EventActor {
    MUDRIK_BINDABLE(DamageActor, "qxgame.display.DamageActor")
public:
    // The combat layer installs both: the attacker's combo count, and the spark of a hit.
    static inline std::function<void(BaseRole&)> countHit;
    static inline std::function<std::shared_ptr<EffectDisplay>(const std::string& name,
                                                               const std::shared_ptr<BaseRole>& owner)>
        createSpark;

    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<DamageActor>& b);

    int hp = 30;
    virtual void onBeHit(const DamageHit& hit);
    void onFrame() override;
    void discardedBody() override;
    bool isWhite() const { return _dieFilter != nullptr; }

protected:
    std::shared_ptr<platform::display::ColorMatrixFilter> _dieFilter;
    bool _gone = false;
};

}  // namespace qxgame::display
