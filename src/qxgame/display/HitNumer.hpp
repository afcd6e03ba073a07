#pragma once
// The hero's combo counter, shown in front of the world.
#include <memory>

#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class BaseRole;

class HitNumer : public DisplayObjectContainer {
    MUDRIK_BINDABLE(HitNumer, "qxgame.display.HitNumer")
public:
    static void bind(platform::runtime::Binding<HitNumer>& b) { b.inherit<DisplayObjectContainer>(); }
    std::weak_ptr<BaseRole> role;
    void onFrame() override {}
};

}  // namespace qxgame::display
