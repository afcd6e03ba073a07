#pragma once
// The look controls start with: every control asks the theme in its constructor, so what a
// view sets afterwards wins. Without an installed theme controls are bare (no skins, the
// text format's defaults), which is what logic tests see.
#include <memory>

namespace platform::ui {

class Label;
class Button;
class TextInput;
class Slider;
class List;
class Alert;

class Theme {
public:
    virtual ~Theme() = default;
    virtual void styleLabel(Label&) {}
    virtual void styleButton(Button&) {}
    virtual void styleTextInput(TextInput&) {}
    virtual void styleSlider(Slider&) {}
    virtual void styleList(List&) {}
    virtual void styleAlert(Alert&) {}
};

// The stock mobile look: flat coloured skins and the Chinese face at phone sizes.
class MobileTheme : public Theme {
public:
    void styleLabel(Label& label) override;
    void styleButton(Button& button) override;
    void styleTextInput(TextInput& input) override;
    void styleSlider(Slider& slider) override;
    void styleAlert(Alert& alert) override;
};

Theme& theme();
// Null goes back to the bare theme.
void setTheme(std::shared_ptr<Theme> theme);

}  // namespace platform::ui
