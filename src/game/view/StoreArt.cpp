/*
 * Wraps the shop's picture lookup and prepares the button and labels of a store card, so that a
 * missing picture or label does not stop the card from being built.
 */
#include "game/view/StoreArt.hpp"

#include "game/view/ShopHabits.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view::store {

std::shared_ptr<platform::display::Texture> texture(const std::string& atlas, const std::string& name,
                                                    const std::string& user) {
    return shop::picture(atlas, name, user);
}

std::shared_ptr<platform::display::Image> picture(const std::string& atlas, const std::string& name,
                                                  const std::string& user) {
    auto t = texture(atlas, name, user);
    auto image = platform::display::Image::create(t ? t : platform::display::Texture::fromColor(1, 1, 0));
    if (!t) image->readjustSize(0, 0);
    return image;
}

void cardButton(platform::display::Sprite& btn, const platform::display::DisplayObject& frame) {
    btn.setName("btn");
    qxgame::display::habits::asButton(&btn);
    // Position and pivot move by the same amount, so the button stays in place: a frame at x 10,
    // 80 wide, adds 50 to the position and sets the pivot to 50. A second call would add the
    // offset again.
    double cx = frame.x() + frame.width() / 2, cy = frame.y() + frame.height() / 2;
    btn.setPivotX(cx);
    btn.setPivotY(cy);
    btn.setX(btn.x() + cx);
    btn.setY(btn.y() + cy);
}

void cardLabel(platform::ui::Label* label, double size, uint32_t color) {
    if (!label) return;
    qxgame::display::habits::labelStyle(label, size, color);
    auto f = label->textFormat();
    f.horizontalAlign = "center";
    label->setTextFormat(f);
}

}  // namespace game::view::store
