#pragma once
// A card of the store page's prop and ingredient tabs: the prop's picture and name, the pack
// size and the price in diamonds. One touch piece, "btn", pivoted at its centre.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutItem.hpp"

namespace game::view::item {

class PropStoreItem : public qxgame::display::LayoutItem {
    MUDRIK_BINDABLE(PropStoreItem, "game.view.item.PropStoreItem")
public:
    static constexpr double WIDTH = 138, HEIGHT = 176.1;
    PropStoreItem();
    static void bind(platform::runtime::Binding<PropStoreItem>& b);
    void setData(const platform::runtime::Value& data) override;

    std::shared_ptr<platform::display::Sprite> _btn;
    std::shared_ptr<platform::display::Image> _frame, _img, _diamond;
    std::shared_ptr<platform::ui::Label> _name, _num, _moneyLabel;

private:
    bool _built = false;
};

}  // namespace game::view::item
