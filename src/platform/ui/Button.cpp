/*
 * Turns touches into button states, and states into a skin, a size and a TRIGGERED event. onTouch
 * follows one touch at a time and sets the state, which asks for a redraw; draw then picks the
 * skin for that state, settles the size and calls layoutContent. Button fills in contentSize and
 * layoutContent with a label and an optional icon. Its setters mostly store values and invalidate,
 * and the label control receives them during the next draw.
 */
#include "platform/ui/Button.hpp"

#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::ui {

using display::DisplayObject;
namespace TouchPhase = display::TouchPhase;

namespace {
// White leaves an image's colours as they are, so states other than DOWN and DISABLED show the
// skin untinted.
uint32_t tintFor(const std::string& state) {
    if (state == ButtonState::DOWN) return 0xBBBBBB;
    if (state == ButtonState::DISABLED) return 0x888888;
    return 0xFFFFFF;
}

void sizeSkin(DisplayObject& skin, double w, double h) {
    // A 9-slice keeps its corners: it is resized, not scaled.
    if (auto* image = dynamic_cast<display::Image*>(&skin); image && image->scale9Grid()) {
        // A scale left from earlier would multiply the new size, so it goes back to 1 first.
        image->setScaleX(1);
        image->setScaleY(1);
        image->readjustSize(w, h);
        return;
    }
    skin.setWidth(w);
    skin.setHeight(h);
}
}  // namespace

BasicButton::BasicButton() {
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void BasicButton::bind(runtime::Binding<BasicButton>& b) {
    b.inherit<Control>().readonly("currentState", [](BasicButton& x) { return x.currentState(); });
}

// DISABLED is laid over _state and not stored in it, so enabling the button again reveals whatever
// _state holds.
const std::string& BasicButton::currentState() const {
    return isEnabled() ? _state : ButtonState::DISABLED;
}

// Takes the natural size when the skin is handed over, because draw later stretches the skin
// itself. A 120 x 44 skin shown 200 wide still counts as 120 once the explicit width is unset.
BasicButton::Skin BasicButton::measured(std::shared_ptr<DisplayObject> skin) {
    Skin s;
    if (skin) {
        auto r = skin->bounds();
        s.width = r.width;
        s.height = r.height;
    }
    s.object = std::move(skin);
    return s;
}

void BasicButton::setDefaultSkin(std::shared_ptr<DisplayObject> skin) {
    _defaultSkin = skin;
    _default = measured(std::move(skin));
    invalidate(Invalidation::SKIN);
}

// Null removes the state's skin, and the state falls back to the default one.
void BasicButton::setSkinForState(const std::string& state, std::shared_ptr<DisplayObject> skin) {
    if (skin)
        _skins[state] = measured(std::move(skin));
    else
        _skins.erase(state);
    invalidate(Invalidation::SKIN);
}

std::shared_ptr<DisplayObject> BasicButton::skinForState(const std::string& state) const {
    auto it = _skins.find(state);
    return it == _skins.end() ? nullptr : it->second.object;
}

BasicButton::Skin BasicButton::currentSkin() const {
    auto it = _skins.find(currentState());
    return it != _skins.end() ? it->second : _default;
}

void BasicButton::setIsEnabled(bool on) {
    // Forgets the touch being followed, so lifting that finger after the button is enabled again
    // triggers nothing.
    if (!on) _touchId = -1, _state = ButtonState::UP;
    Control::setIsEnabled(on);
}

void BasicButton::setCurrentState(const std::string& state) {
    if (state == _state) return;
    _state = state;
    invalidate(Invalidation::STATE);
}

void BasicButton::draw(unsigned) {
    Skin skin = currentSkin();
    if (skin.object != _shown) {
        // The old skin may have been given to another parent meanwhile, and is then left alone.
        if (_shown && _shown->parent() == this) removeChild(_shown.get());
        _shown = skin.object;
        // Skins come and go with the state: a touch must not end up targeting one that left.
        if (_shown) _shown->setTouchable(false), addChildAt(_shown, 0);
    }
    // Tints only a default skin standing in for a state without its own. It runs on each draw, so
    // returning to UP sets the image back to white.
    if (_shown && _shown == _default.object && !_skins.count(currentState()))
        if (auto* image = dynamic_cast<display::Image*>(_shown.get()))
            image->setColor(tintFor(currentState()));
    double w = explicitWidth(), h = explicitHeight();
    if (isUnset(w) || isUnset(h)) {
        // An explicit side wins; an unset one comes from the skin, or from the content when there
        // is no skin. A 120 x 44 skin with width set to 200 gives 200 x 44, and a longer label
        // does not widen a skinned button.
        Size natural = _shown ? Size{skin.width, skin.height} : contentSize();
        if (isUnset(w)) w = natural.width;
        if (isUnset(h)) h = natural.height;
    }
    if (_shown) {
        _shown->setX(0);
        _shown->setY(0);
        sizeSkin(*_shown, w, h);
    }
    setActualSize(w, h);
    layoutContent(w, h);
}

DisplayObject* BasicButton::hitTest(display::Point local) {
    // The box must have its current size before the point is tested against it. Children get the
    // first chance, then the whole box answers for the button, gaps in its skin included.
    validate();
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return insideBox(local) ? this : nullptr;
}

void BasicButton::render(render::Painter& painter) {
    // The stage tells only the new target about hovers, so a hover ends when no hovering
    // touch is on the button any more.
    if (_state == ButtonState::HOVER) {
        // Stays false when the button is off the stage, which ends the hover as well.
        bool hovered = false;
        if (auto* s = stage())
            for (auto& t : s->touches())
                if (t.phase == TouchPhase::HOVER && t.isTouching(this)) hovered = true;
        if (!hovered) setCurrentState(ButtonState::UP);
    }
    Control::render(painter);
}

void BasicButton::trigger() {
    dispatchEventWith(display::DisplayEvent::TRIGGERED, true);
}

void BasicButton::onTouch(runtime::Event& ev) {
    auto& e = static_cast<display::TouchEvent&>(ev);
    if (!isEnabled()) return;
    // A touch that begins wins over one we never saw end (we may have left the stage meanwhile).
    if (const auto* t = e.getTouch(this, TouchPhase::BEGAN)) {
        TouchClaims::began(t->id);
        _touchId = t->id;
        setCurrentState(ButtonState::DOWN);
        return;
    }
    // With no press being followed only hovers matter; moves and ends of other touches are
    // ignored.
    if (_touchId < 0) {
        if (e.getTouch(this, TouchPhase::HOVER)) setCurrentState(ButtonState::HOVER);
        return;
    }
    const auto* t = e.getTouch(this, {}, _touchId);
    if (!t) return;
    // Another object has taken this touch over, so the press is dropped without triggering.
    if (TouchClaims::claimedByOther(t->id, this)) {
        _touchId = -1;
        setCurrentState(ButtonState::UP);
        return;
    }
    // Sliding off shows UP but keeps following the touch, so sliding back shows DOWN again. Only a
    // release inside the box triggers.
    auto local = globalToLocal({t->globalX, t->globalY});
    bool over = insideBox(local);
    if (t->phase == TouchPhase::MOVED) {
        setCurrentState(over ? ButtonState::DOWN : ButtonState::UP);
    } else if (t->phase == TouchPhase::ENDED) {
        // The press is cleared before trigger, so a listener that disables or removes the button
        // finds it already at rest.
        _touchId = -1;
        setCurrentState(ButtonState::UP);
        if (over) trigger();
    }
}

Button::Button(std::string label) : _label(std::move(label)) {
    theme().styleButton(*this);
}

void Button::bind(runtime::Binding<Button>& b) {
    b.inherit<BasicButton>().property(
        "label", [](Button& x) { return x.label(); },
        [](Button& x, std::string l) { x.setLabel(std::move(l)); });
}

void Button::setLabel(std::string label) {
    if (label == _label) return;
    _label = std::move(label);
    invalidate(Invalidation::DATA);
}

void Button::setLabelFormat(display::TextFormat format) {
    _format = std::move(format);
    invalidate(Invalidation::STYLES);
}

void Button::setLabelOffset(double x, double y) {
    _offsetX = x;
    _offsetY = y;
    invalidate(Invalidation::LAYOUT);
}

// The icon is added above the label here; layoutContent moves it below.
void Button::setIcon(std::shared_ptr<DisplayObject> icon) {
    if (icon == _icon) return;
    if (_icon && _icon->parent() == this) removeChild(_icon.get());
    _icon = std::move(icon);
    if (_icon) {
        _icon->setTouchable(false);
        addChild(_icon);
    }
    invalidate(Invalidation::LAYOUT);
}

void Button::initialize() {
    _labelControl = Label::create(_label);
    _labelControl->setTouchable(false);
    addChild(_labelControl);
}

Size Button::contentSize() {
    _labelControl->setText(_label);
    _labelControl->setTextFormat(_format);
    // layoutContent gave the label the button's full size, so that is unset to measure the text
    // alone.
    _labelControl->setSize(UNSET, UNSET);
    Size s{_labelControl->actualWidth(), _labelControl->actualHeight()};
    if (_icon) {
        auto r = _icon->bounds();
        // Icon and label overlap and do not sit side by side, so the larger measure counts: an 80
        // x 24 label with a 32 x 32 icon needs 80 x 32.
        s.width = std::max(s.width, r.width);
        s.height = std::max(s.height, r.height);
    }
    return s;
}

void Button::layoutContent(double width, double height) {
    if (_icon) {
        auto r = _icon->bounds();
        // Moves the icon by the gap between where its bounds start and where they should, which
        // allows for a pivot. At x 5 with bounds from -11 and 32 wide, a 120 wide button gives 5 +
        // 44 + 11 = 60, and the bounds start at 44. Repeating it changes nothing.
        _icon->setX(_icon->x() + (width - r.width) / 2 - r.x);
        _icon->setY(_icon->y() + (height - r.height) / 2 - r.y);
        // Taking the label's index puts the icon just beneath it, still above the skin at 0.
        if (getChildIndex(_labelControl.get()) < getChildIndex(_icon.get()))
            setChildIndex(_icon.get(), getChildIndex(_labelControl.get()));
    }
    // Set here too, since draw skips contentSize when there is a skin or both sides are explicit.
    _labelControl->setText(_label);
    _labelControl->setTextFormat(_format);
    _labelControl->setSize(width, height);
    _labelControl->setX(_offsetX);
    _labelControl->setY(_offsetY);
    _labelControl->setVisible(!_label.empty());
}

}  // namespace platform::ui
