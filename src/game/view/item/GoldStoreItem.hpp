#pragma once
// A card of the store page's gold tab: so much gold for so many diamonds.
#include "game/view/item/DiamondStoreItem.hpp"

namespace game::view::item {

class GoldStoreItem : public DiamondStoreItem {
    MUDRIK_BINDABLE(GoldStoreItem, "game.view.item.GoldStoreItem")
public:
    GoldStoreItem();
    static void bind(platform::runtime::Binding<GoldStoreItem>& b) { b.inherit<DiamondStoreItem>(); }
    void setData(const platform::runtime::Value& data) override;

    std::shared_ptr<platform::display::Image> coinMark;  // on the price plate
};

}  // namespace game::view::item
