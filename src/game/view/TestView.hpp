#pragma once
// An empty display object that nothing uses.
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class TestView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(TestView, "game.view.TestView")
public:
    static void bind(platform::runtime::Binding<TestView>& b) { b.inherit<DisplayObjectContainer>(); }
};

}  // namespace game::view
