#pragma once
// The cards of the store page's diamond tab (a recharge pack or a gift package) and, on the same
// layout, of its gold tab. Each card is one touch piece, "btn", pivoted at its centre.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutItem.hpp"

namespace game::view::item {

class DiamondStoreItem : public qxgame::display::LayoutItem {
    MUDRIK_BINDABLE(DiamondStoreItem, "game.view.item.DiamondStoreItem")
public:
    static constexpr double WIDTH = 230, HEIGHT = 293.5, SCALE = 0.6;
    DiamondStoreItem();
    static void bind(platform::runtime::Binding<DiamondStoreItem>& b);
    void setData(const platform::runtime::Value& data) override;

    std::shared_ptr<platform::display::Sprite> _btn;
    std::shared_ptr<platform::display::Image> _frame, _img, _moneyBg, _tag;
    std::shared_ptr<platform::ui::Label> _num, _msg, _moneyLabel;

protected:
    bool built() const { return _built; }
    // The row's picture of the "com" atlas, centred on the card and raised by 30 pixels.
    void drawImage(const std::string& name, const char* user);
    void setPicture(platform::display::Image& image, const std::string& name, const char* user);

private:
    bool _built = false;
};

}  // namespace game::view::item
