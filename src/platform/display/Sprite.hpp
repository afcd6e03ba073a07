#pragma once
#include "platform/display/DisplayObjectContainer.hpp"

namespace platform::display {

// The plain container that callers build their own groups from.
class Sprite : public DisplayObjectContainer {
    MUDRIK_BINDABLE(Sprite, "platform.display.Sprite")
public:
    static void bind(runtime::Binding<Sprite>& b) { b.inherit<DisplayObjectContainer>(); }
};

}  // namespace platform::display
