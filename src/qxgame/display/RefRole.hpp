#pragma once
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {

// The marker base of every role: the world's contact rules recognise roles by it.
class RefRole : public BodyDisplayObject {
    MUDRIK_BINDABLE(RefRole, "qxgame.display.RefRole")
public:
    static void bind(platform::runtime::Binding<RefRole>& b) { b.inherit<BodyDisplayObject>(); }
};

}  // namespace qxgame::display
