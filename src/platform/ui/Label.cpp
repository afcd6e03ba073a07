/*
 * Keeps the text, format and switches as plain values and copies them into one text field on each
 * draw, then takes the field's size as its own. Setters compare first, so repeating a value causes
 * no redraw.
 */
#include "platform/ui/Label.hpp"

#include "platform/ui/Theme.hpp"

namespace platform::ui {

Label::Label(std::string text) : _text(std::move(text)) {
    // Runs before the field exists; a caller's later setter calls replace whatever was set here.
    theme().styleLabel(*this);
}

void Label::bind(runtime::Binding<Label>& b) {
    b.inherit<Control>()
        .property(
            "text", [](Label& l) { return l.text(); },
            [](Label& l, std::string t) { l.setText(std::move(t)); })
        .property("wordWrap", &Label::wordWrap, &Label::setWordWrap)
        .property("isHtmlText", &Label::isHtmlText, &Label::setIsHtmlText);
}

void Label::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    invalidate(Invalidation::DATA);
}

namespace {
bool sameFormat(const display::TextFormat& a, const display::TextFormat& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.bold == b.bold &&
           a.horizontalAlign == b.horizontalAlign && a.verticalAlign == b.verticalAlign;
}
}  // namespace

void Label::setTextFormat(display::TextFormat format) {
    if (sameFormat(format, _format)) return;
    _format = std::move(format);
    invalidate(Invalidation::STYLES);
}

void Label::setWordWrap(bool on) {
    if (on == _wordWrap) return;
    _wordWrap = on;
    invalidate(Invalidation::STYLES);
}

void Label::setIsHtmlText(bool on) {
    if (on == _html) return;
    _html = on;
    invalidate(Invalidation::STYLES);
}

void Label::initialize() {
    _field = display::TextField::create(0, 0, _text, _format);
    // The field must not become the touch target in place of the control around it.
    _field->setTouchable(false);
    addChild(_field);
}

// The flags are ignored: every value is copied again on each draw.
void Label::draw(unsigned) {
    _field->setText(_text);
    _field->setFormat(_format);
    _field->setWordWrap(_wordWrap);
    _field->setIsHtmlText(_html);
    const double w = explicitWidth(), h = explicitHeight();
    // Only the sides nobody asked for follow the text: with width 200 and no height the mode is
    // "vertical", so the text sets the height.
    if (!isUnset(w) && !isUnset(h))
        _field->setAutoSize("none");
    else if (!isUnset(w))
        _field->setAutoSize("vertical");
    else if (!isUnset(h))
        _field->setAutoSize("horizontal");
    else
        _field->setAutoSize("bothDirections");
    if (!isUnset(w)) _field->setWidth(w);
    if (!isUnset(h)) _field->setHeight(h);
    // Read last, once text, format and sizing mode are all in place.
    setActualSize(_field->width(), _field->height());
}

}  // namespace platform::ui
