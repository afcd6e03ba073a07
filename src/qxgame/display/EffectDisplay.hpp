#pragma once
#include <memory>

#include "platform/runtime/Value.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {

class BaseRole;

// A skill or hit effect on the level's role layer.
class EffectDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(EffectDisplay, "qxgame.display.EffectDisplay")
public:
    static void bind(platform::runtime::Binding<EffectDisplay>& b) { b.inherit<BodyDisplayObject>(); }
    int pid = 0;
    std::weak_ptr<BaseRole> role;
};

}  // namespace qxgame::display
