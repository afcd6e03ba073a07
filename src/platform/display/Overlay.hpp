#pragma once
// The layer above the stage, in window pixels: drawn on every native frame, also when the
// stage's frame is not (a cover shown while the game is stopped or its textures come back).
#include "platform/display/Sprite.hpp"

namespace platform::render {
class Painter;
}

namespace platform::display {

class Overlay {
public:
    static Sprite& layer();
    // Draws the layer over what the framebuffer holds; nothing when the layer is empty.
    static void render(render::Painter& painter, int framebufferWidth, int framebufferHeight);
};

}  // namespace platform::display
