#pragma once
// One playable map scene: physics space, level, roles, story runner, HUD and camera.
#include "qxgame/display/KeyDisplayObject.hpp"

namespace qxgame::display {

class World : public KeyDisplayObject {
    MUDRIK_BINDABLE(World, "qxgame.display.World")
public:
    static void bind(platform::runtime::Binding<World>& b) { b.inherit<KeyDisplayObject>(); }
    // The visible rectangle in world coordinates, for culling.
    const Rectangle& drawRect() const { return _drawRect; }

protected:
    Rectangle _drawRect;
};

}  // namespace qxgame::display
