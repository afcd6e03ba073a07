/*
 * Handles the drag of a piece from one touch listener: the start of a touch raises the piece, each
 * move shifts it, and the release looks its position up in a fixed table of slots. Nothing records
 * which slots are taken, so two pieces can end on the same point.
 */
#include "game/other/JigsawImage.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Touch.hpp"

namespace game::other {

using namespace platform;

const std::array<JigsawImage::Slot, 4>& JigsawImage::slots() {
    // The last slot's window reaches less far up than down.
    static const std::array<Slot, 4> table = {{
        {311.09375, 180.46875, 10, 10, 10, 10},
        {310.234375, 262.96875, 10, 10, 10, 10},
        {409.921875, 178.75, 10, 10, 10, 10},
        {391.875, 256.09375, 10, 10, 5, 10},
    }};
    return table;
}

int JigsawImage::slotAt(double x, double y) {
    for (size_t i = 0; i < slots().size(); ++i) {
        const Slot& s = slots()[i];
        // Both bounds count: the last slot takes y from 251.09375 to 266.09375, so a piece dropped
        // at y 250 stays loose.
        if (x >= s.x - s.left && x <= s.x + s.right && y >= s.y - s.above && y <= s.y + s.below)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

JigsawImage::JigsawImage(std::shared_ptr<display::Texture> texture) : Image(std::move(texture)) {
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void JigsawImage::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this) : nullptr;
    if (!touch) return;
    if (touch->phase == display::TouchPhase::BEGAN) {
        // The last child is drawn on top, so the held piece covers its siblings.
        if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
    } else if (touch->phase == display::TouchPhase::MOVED) {
        setX(x() + touch->globalX - touch->previousGlobalX);
        setY(y() + touch->globalY - touch->previousGlobalY);
    } else if (touch->phase == display::TouchPhase::ENDED) {
        // Slot numbers start at 1 so that 0 can mean a miss, hence the minus 1 for the table.
        if (int slot = slotAt(x(), y())) {
            setX(slots()[slot - 1].x);
            setY(slots()[slot - 1].y);
        }
    }
}

}  // namespace game::other
