#pragma once
// A piece of the torn recipe: it follows the finger and, when let go inside one of the four
// slot windows, snaps exactly onto that slot's point. Any piece fits any slot.
#include <array>
#include <memory>

#include "platform/display/Image.hpp"

namespace platform::runtime {
class Event;
}

namespace game::other {

class JigsawImage : public platform::display::Image {
public:
    // A slot's point (where the piece's top-left corner goes) and how far from it, each way,
    // a dropped piece still snaps; bounds included.
    struct Slot {
        double x, y;
        double left, right, above, below;
    };
    static const std::array<Slot, 4>& slots();
    // The slot (1 to 4) whose window holds the point, the first in order; 0 for none.
    static int slotAt(double x, double y);

    explicit JigsawImage(std::shared_ptr<platform::display::Texture> texture);

private:
    void onTouch(platform::runtime::Event& e);
};

}  // namespace game::other
