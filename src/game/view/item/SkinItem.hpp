#pragma once
// One card of the wardrobe: the skin's picture, name and bonus, and, on the selected card, the
// button that chooses an owned skin or buys one (or says how it is obtained).
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/display/LayoutItem.hpp"

namespace game::view::item {

class SkinItem : public qxgame::display::LayoutItem {
    MUDRIK_BINDABLE(SkinItem, "game.view.item.SkinItem")
public:
    static constexpr double WIDTH = 249, HEIGHT = 500;
    SkinItem();
    static void bind(platform::runtime::Binding<SkinItem>& b);
    void setData(const platform::runtime::Value& data) override;
    void setIsSelected(bool selected) override;
    void onChoose();
    void onBuy();

    std::shared_ptr<platform::display::Image> box, img, cover, mark, diamond, bar;
    std::shared_ptr<platform::display::TextField> nameText, effectText, priceText, buyText, chooseText;
    std::shared_ptr<platform::ui::Button> buyBtn, chooseBtn;

private:
    void largeLabel(bool on);
};

}  // namespace game::view::item
