/*
 * Keeps one shared theme for the program and implements the style methods of the mobile one. The
 * base class styles nothing, so a MobileTheme has to be installed with setTheme() before its skins
 * and formats appear. Each style call makes its own quads and formats instead of handing out
 * stored ones.
 */
#include "platform/ui/Theme.hpp"

#include "platform/display/Quad.hpp"
#include "platform/ui/Alert.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextInput.hpp"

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

// The reference holds only until the next setTheme(), which may release the object behind it.
Theme& theme() {
    return *installed();
}

// The slot is never left null, so theme() can dereference it without a check.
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

void MobileTheme::styleTextInput(TextInput& input) {
    auto f = mobileFormat(20, 0x525552);
    f.horizontalAlign = "left";
    input.setTextFormat(f);
    // The same format is used again, so the prompt differs from the typed text in colour alone.
    f.color = 0xA0A0A0;
    input.setPromptFormat(f);
    input.setBackgroundSkin(display::Quad::create(160, 32, 0xFFFFFF));
}

void MobileTheme::styleSlider(Slider& slider) {
    slider.setTrackSkin(display::Quad::create(200, 6, 0xB8C4D0));
    slider.setThumbSkin(display::Quad::create(28, 28, 0x3C7FD1));
}

void MobileTheme::styleAlert(Alert& alert) {
    alert.titleFormat = mobileFormat(24, 0x333333);
    alert.titleFormat.bold = true;
    alert.messageFormat = mobileFormat(20, 0x4A4137);
    alert.buttonFormat = mobileFormat(20, 0xFFFFFF);
}

}  // namespace platform::ui
