#pragma once
// A modal message: a backdrop over the whole stage that swallows touches, and a centred
// panel with a title, the message and a row of buttons. A button closes the alert:
// "close" is dispatched with the button's index as data, then the alert leaves and is
// disposed.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutGroup.hpp"

namespace platform::ui {

class Alert : public Control {
    MUDRIK_BINDABLE(Alert, "platform.ui.Alert")
public:
    Alert(std::string message, std::string title, std::vector<std::string> buttons);
    static void bind(runtime::Binding<Alert>& b);
    // On top of the parent (the current stage when null); null (and the text in the log)
    // when there is nowhere to show it.
    static std::shared_ptr<Alert> show(const std::string& message, const std::string& title,
                                       std::vector<std::string> buttons = {"确定"},
                                       display::DisplayObjectContainer* parent = nullptr);

    const std::string& message() const { return _message; }
    const std::string& title() const { return _title; }
    Label* titleLabel();
    Label* messageLabel();
    int numButtons() const { return static_cast<int>(_labels.size()); }
    Button* button(int i);
    // What the theme may change before the alert first shows.
    display::TextFormat titleFormat, messageFormat, buttonFormat;
    std::shared_ptr<display::DisplayObject> panelSkin;
    double messageWidth = 360;
    uint32_t backdropColor = 0x000000;
    double backdropAlpha = 0.4;

protected:
    void initialize() override;
    void draw(unsigned flags) override;

private:
    void close(int index);
    std::string _message, _title;
    std::vector<std::string> _labels;
    std::shared_ptr<display::Quad> _backdrop;
    std::shared_ptr<LayoutGroup> _panel, _row;
    std::shared_ptr<Label> _titleLabel, _messageLabel;
    std::vector<std::shared_ptr<Button>> _buttons;
    bool _closing = false;
};

// The framework's one-button alert.
std::shared_ptr<Alert> showAlert(const std::string& message, const std::string& title);

}  // namespace platform::ui
