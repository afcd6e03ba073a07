#pragma once
// One text field with the toolkit's sizing: the size asked for, else the text's.
#include <memory>
#include <string>

#include "platform/display/TextField.hpp"
#include "platform/ui/Control.hpp"

namespace platform::ui {

class Label : public Control {
    MUDRIK_BINDABLE(Label, "platform.ui.Label")
public:
    explicit Label(std::string text = "");
    static std::shared_ptr<Label> create(std::string text = "") {
        return std::make_shared<Label>(std::move(text));
    }
    static void bind(runtime::Binding<Label>& b);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const display::TextFormat& textFormat() const { return _format; }
    void setTextFormat(display::TextFormat format);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    bool isHtmlText() const { return _html; }
    void setIsHtmlText(bool on);
    // The field that draws the text (made on the first validation).
    display::TextField* textField() {
        validate();
        return _field.get();
    }

protected:
    void initialize() override;
    void draw(unsigned flags) override;

private:
    std::string _text;
    display::TextFormat _format;
    bool _wordWrap = false, _html = false;
    std::shared_ptr<display::TextField> _field;
};

}  // namespace platform::ui
