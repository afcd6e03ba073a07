#include "platform/display/Overlay.hpp"

#include "platform/render/Painter.hpp"

namespace platform::display {

Sprite& Overlay::layer() {
    static auto* layer = new Sprite;  // never destroyed: statics may hold its children
    return *layer;
}

void Overlay::render(render::Painter& painter, int width, int height) {
    Sprite& l = layer();
    if (l.numChildren() == 0 || !l.hasVisibleArea()) return;
    painter.renderOverlay(l, width, height);
}

}  // namespace platform::display
