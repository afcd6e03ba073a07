#include "platform/ui/Theme.hpp"

#include "platform/display/Quad.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"

namespace platform::ui {

namespace {
std::shared_ptr<Theme>& installed() {
    static std::shared_ptr<Theme> t = std::make_shared<Theme>();
    return t;
}

display::TextFormat mobileFormat(double size, uint32_t color) {
    display::TextFormat f;
    f.font = "黑体";
    f.size = size;
    f.color = color;
    return f;
}
}  // namespace

Theme& theme() {
    return *installed();
}

void setTheme(std::shared_ptr<Theme> theme) {
    installed() = theme ? std::move(theme) : std::make_shared<Theme>();
}

void MobileTheme::styleLabel(Label& label) {
    auto f = mobileFormat(20, 0x4A4137);
    f.horizontalAlign = "left";
    f.verticalAlign = "top";
    label.setTextFormat(f);
}

void MobileTheme::styleButton(Button& button) {
    button.setDefaultSkin(display::Quad::create(120, 48, 0x3C7FD1));
    button.setSkinForState(ButtonState::DOWN, display::Quad::create(120, 48, 0x2A5C9C));
    button.setSkinForState(ButtonState::DISABLED, display::Quad::create(120, 48, 0x8A9099));
    button.setLabelFormat(mobileFormat(20, 0xFFFFFF));
}

void MobileTheme::styleTextInput(TextInput&) {}
void MobileTheme::styleSlider(Slider&) {}
void MobileTheme::styleAlert(Alert&) {}

}  // namespace platform::ui
