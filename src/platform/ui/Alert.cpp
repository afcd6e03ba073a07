/*
 * Shows a message panel over a dimming backdrop and reports which button ended it. show constructs
 * the alert and adds it to a parent; initialize then builds the backdrop, labels and buttons from
 * the stored texts and formats, and draw fits the backdrop and centres the panel. A pressed button
 * leads to close, which tells listeners before the alert leaves the tree.
 */
#include "platform/ui/Alert.hpp"

#include "platform/display/Stage.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::ui {

using display::DisplayObject;

Alert::Alert(std::string message, std::string title, std::vector<std::string> buttons)
    : _message(std::move(message)), _title(std::move(title)), _labels(std::move(buttons)) {
    titleFormat.size = 24;
    titleFormat.bold = true;
    titleFormat.color = messageFormat.color = 0x333333;
    messageFormat.size = 20;
    buttonFormat.size = 20;
    buttonFormat.color = 0xFFFFFF;
    panelSkin = display::Quad::create(10, 10, 0xFFFFFF);
    // Comes last so that the theme's choices replace the defaults set above.
    theme().styleAlert(*this);
}

void Alert::bind(runtime::Binding<Alert>& b) {
    b.inherit<Control>();
}

std::shared_ptr<Alert> Alert::show(const std::string& message, const std::string& title,
                                   std::vector<std::string> buttons,
                                   display::DisplayObjectContainer* parent) {
    if (!parent) parent = display::Stage::current();
    if (!parent) {
        runtime::trace("alert: " + title + ": " + message);
        return nullptr;
    }
    auto alert = std::make_shared<Alert>(message, title, std::move(buttons));
    parent->addChild(alert);
    return alert;
}

Label* Alert::titleLabel() {
    // initialize creates the label, so the pointer would still be null without validating first.
    validate();
    return _titleLabel.get();
}

Label* Alert::messageLabel() {
    validate();
    return _messageLabel.get();
}

Button* Alert::button(int i) {
    validate();
    // numButtons counts the labels; initialize makes one button for each, so the two lists agree
    // once validate has run. With two buttons, index 2 gives null.
    return i >= 0 && i < numButtons() ? _buttons[i].get() : nullptr;
}

// Reads the public formats, colours and widths once; changing those fields later does not alter
// the parts built here.
void Alert::initialize() {
    _backdrop = display::Quad::create(1, 1, backdropColor);
    _backdrop->setAlpha(backdropAlpha);
    addChild(_backdrop);

    auto column = std::make_shared<VerticalLayout>();
    column->gap = 16;
    column->padding.setAll(24);
    column->horizontalAlign = "center";
    _panel = LayoutGroup::create(column);
    if (panelSkin) _panel->setBackgroundSkin(panelSkin);
    _titleLabel = Label::create(_title);
    _titleLabel->setTextFormat(titleFormat);
    _titleLabel->setVisible(!_title.empty());
    _messageLabel = Label::create(_message);
    _messageLabel->setTextFormat(messageFormat);
    _messageLabel->setWordWrap(true);
    _messageLabel->setWidth(messageWidth);
    auto across = std::make_shared<HorizontalLayout>();
    across->gap = 12;
    _row = LayoutGroup::create(across);
    for (size_t i = 0; i < _labels.size(); ++i) {
        auto b = Button::create(_labels[i]);
        // Plain quads stand in only when the theme gave the button no skin of its own.
        if (!b->defaultSkin()) {
            b->setDefaultSkin(display::Quad::create(120, 44, 0x3C7FD1));
            b->setSkinForState(ButtonState::DOWN, display::Quad::create(120, 44, 0x2A5C9C));
        }
        b->setLabelFormat(buttonFormat);
        // The alert owns the button and the button its listener, so a shared pointer captured here
        // would close a cycle and keep the alert alive.
        std::weak_ptr<DisplayObject> weak = self();
        b->addEventListener(display::DisplayEvent::TRIGGERED, [weak, i](runtime::Event& e) {
            e.stopPropagation();
            if (auto a = weak.lock()) static_cast<Alert*>(a.get())->close(static_cast<int>(i));
        });
        _buttons.push_back(b);
        _row->addChild(b);
    }
    _panel->addChild(_titleLabel);
    _panel->addChild(_messageLabel);
    _panel->addChild(_row);
    addChild(_panel);
}

void Alert::draw(unsigned) {
    double w = explicitWidth(), h = explicitHeight();
    // Each unset side takes the stage's measure by itself, or 0 when the alert is on no stage.
    if (auto* s = stage(); s && (isUnset(w) || isUnset(h))) {
        if (isUnset(w)) w = s->stageWidth();
        if (isUnset(h)) h = s->stageHeight();
    }
    if (isUnset(w)) w = 0;
    if (isUnset(h)) h = 0;
    _backdrop->readjustSize(w, h);
    // The panel must be laid out before its size is read. Rounding keeps it on whole coordinates:
    // 801 wide with a 300 wide panel gives 250.5, so x is 251.
    _panel->validate();
    _panel->setX(std::round((w - _panel->actualWidth()) / 2));
    _panel->setY(std::round((h - _panel->actualHeight()) / 2));
    setActualSize(w, h);
}

void Alert::close(int index) {
    // Lets only the first call through, even if a CLOSE listener leads to another press.
    if (_closing) return;
    _closing = true;
    // Holds the alert until the function ends, as a listener or the removal may drop the last
    // other reference.
    auto keep = self();
    dispatchEventWith(ControlEvent::CLOSE, false, runtime::Value(index));
    removeFromParent(true);
}

std::shared_ptr<Alert> showAlert(const std::string& message, const std::string& title) {
    return Alert::show(message, title, {"确定"});
}

}  // namespace platform::ui
