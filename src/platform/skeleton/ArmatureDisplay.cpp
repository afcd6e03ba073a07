/*
 * Mirrors an armature's slots as display objects. create() first builds one hidden child for each
 * image or nested armature that can be made, then copies the pose onto them. Each later pass shows
 * at most one child per slot and sets its place, alpha and tint. The views use the same slot and
 * display indices as the armature, so build() has to run before the first pass. Passes run after
 * an advance and again before drawing, and are skipped while the pose version is unchanged.
 */
#include "platform/skeleton/ArmatureDisplay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Image.hpp"
#include "platform/render/BlendMode.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::skeleton {

namespace {

// Places an object so that its pivot lands on the matrix's origin with the matrix's axes.
// Any affine map splits into scales and two skew angles, the order the display tree composes.
void place(display::DisplayObject& o, const Matrix& m) {
    // Rotation stays zero because the two skew angles already carry it.
    o.setRotation(0);
    // Both scales come out non-negative, so a mirror image lives in the angles: a = -1 with d = 1
    // gives scales of 1 and a skewY of pi.
    o.setScaleX(std::hypot(m.a, m.b));
    o.setScaleY(std::hypot(m.c, m.d));
    o.setSkewY(std::atan2(m.b, m.a));
    o.setSkewX(std::atan2(-m.c, m.d));
    o.setX(m.tx);
    o.setY(m.ty);
}

// A multiplier of 0.5 with an offset of 20 gives 147.5, rounded to 148. Clamping keeps the value
// within one byte, so it cannot spill into its neighbour when the channels are packed.
uint32_t channel(double multiplier, double offset) {
    return static_cast<uint32_t>(std::lround(std::clamp(multiplier * 255 + offset, 0.0, 255.0)));
}

}  // namespace

ArmatureDisplay::ArmatureDisplay(std::shared_ptr<Armature> armature) : _armature(std::move(armature)) {
    // Disposal then takes it off whichever juggler it was added to.
    setOwner(static_cast<const runtime::HostObject*>(this));
}

void ArmatureDisplay::bind(runtime::Binding<ArmatureDisplay>& b) {
    b.inherit<display::DisplayObjectContainer>();
}

std::shared_ptr<ArmatureDisplay> ArmatureDisplay::create(std::shared_ptr<Armature> armature,
                                                         const TextureLookup& textures) {
    auto d = std::make_shared<ArmatureDisplay>(std::move(armature));
    d->setName(d->_armature->name());
    d->build(textures);
    d->updateDisplays();
    return d;
}

void ArmatureDisplay::build(const TextureLookup& textures) {
    auto& slots = _armature->slots();
    _views.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        SlotView& view = _views[i];
        if (!slot.displays) continue;
        view.objects.resize(slot.displays->size());
        // The raw pointers in nested are kept alive by objects at the same index. Both entries
        // stay null for a display that could not be made.
        view.nested.resize(slot.displays->size(), nullptr);
        const std::string& mode = slot.data->blendMode;
        bool blend = !mode.empty() && render::blendModeIndex(mode) >= 0;  // others draw as normal
        for (size_t k = 0; k < slot.displays->size(); ++k) {
            const DisplayData& d = (*slot.displays)[k];
            std::shared_ptr<display::DisplayObject> object;
            if (d.type == DisplayData::Type::Image) {
                auto texture = textures && slot.source ? textures(*slot.source, d.path) : nullptr;
                if (!texture) {
                    runtime::trace("skeleton " + _armature->name() + ": no texture " + d.path + " for slot " +
                                   slot.data->name);
                    continue;
                }
                auto image = display::Image::create(texture);
                // The pivot is stored as a fraction of the texture, so 0.5 on a width of 100
                // becomes 50.
                image->setPivotX(d.pivotX * texture->width());
                image->setPivotY(d.pivotY * texture->height());
                object = image;
            } else if (d.type == DisplayData::Type::Armature && slot.children[k]) {
                auto nested = create(slot.children[k], textures);
                view.nested[k] = nested.get();
                object = nested;
            } else {
                continue;
            }
            object->setName(slot.data->name);
            // Hidden until updateDisplays() picks it; otherwise all of a slot's pictures would
            // show together.
            object->setVisible(false);
            if (blend) object->setBlendMode(mode);
            view.objects[k] = object;
            addChild(object);
        }
    }
}

void ArmatureDisplay::advanceTime(double seconds) {
    if (disposed()) return;
    // This also advances the nested armatures, so their displays only need to copy the pose and
    // must not be advanced again.
    _armature->advanceTime(seconds);
    updateDisplays();
}

void ArmatureDisplay::updateDisplays() {
    // Disposal empties the views that the loop indexes by slot, so a disposed display has to stop
    // here.
    if (disposed() || _shownPose == _armature->poseVersion()) return;
    _shownPose = _armature->poseVersion();
    auto& slots = _armature->slots();
    const auto& bones = _armature->bones();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        SlotView& view = _views[i];
        for (size_t k = 0; k < view.objects.size(); ++k) {
            display::DisplayObject* o = view.objects[k].get();
            if (!o) continue;
            // An index of -1 matches no child and hides the whole slot. Hidden children keep their
            // old placement and are placed anew once shown.
            bool shown = static_cast<int>(k) == slot.displayIndex;
            o->setVisible(shown);
            if (!shown) continue;
            place(*o, slot.displayMatrix(bones[slot.data->bone]));
            const ColorTransform& c = slot.color;
            // The offset is on a scale of 255, the multiplier on a scale of 1: 1 with an offset of
            // -51 gives 0.8.
            o->setAlpha(std::clamp(c.aM + c.aO / 255, 0.0, 1.0));
            if (view.nested[k]) {
                // A nested display gets the slot's place and alpha but not its tint.
                view.nested[k]->updateDisplays();
            } else {
                // A tint can only multiply; offsets are folded in as they would show on white.
                static_cast<display::Image*>(o)->setColor(channel(c.rM, c.rO) << 16 |
                                                          channel(c.gM, c.gO) << 8 | channel(c.bM, c.bO));
            }
        }
    }
}

void ArmatureDisplay::render(render::Painter& painter) {
    // Catches poses made since the last advance, such as by play(), which poses without telling
    // the display.
    updateDisplays();
    DisplayObjectContainer::render(painter);
}

display::Rectangle ArmatureDisplay::getBounds(const display::DisplayObject* targetSpace) const {
    display::Rectangle r;
    bool first = true;
    for (const auto& c : children()) {
        if (!c->visible()) continue;
        display::Rectangle b = c->getBounds(targetSpace);
        // The first visible child's box is taken as it is, so the default rectangle never enters
        // the union. With no visible child the base object's bounds are used.
        r = first ? b : r.united(b);
        first = false;
    }
    return first ? DisplayObject::getBounds(targetSpace) : r;
}

void ArmatureDisplay::dispose() {
    if (disposed()) return;
    DisplayObjectContainer::dispose();
    // Cleared after the base class has finished, which also drops the raw nested pointers together
    // with their owners.
    _views.clear();
}

}  // namespace platform::skeleton
