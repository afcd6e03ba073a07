#pragma once
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

// A layered background that scrolls behind the world.
class BackgroundSprite : public DisplayObjectContainer {
    MUDRIK_BINDABLE(BackgroundSprite, "qxgame.display.BackgroundSprite")
public:
    static void bind(platform::runtime::Binding<BackgroundSprite>& b) { b.inherit<DisplayObjectContainer>(); }
    void onFrame() override {}
};

}  // namespace qxgame::display
