#pragma once
// The travelling businessman's shop: a page of the store frame with a grid of goods for gold or
// diamonds. Ingredients show once the bag has had them; goods that can be owned once show as
// sold while owned. With a fixed list of prop ids it sells exactly those props' goods.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class ProfiteersView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(ProfiteersView, "game.view.ProfiteersView")
public:
    using Goods = std::vector<platform::runtime::Value>;  // good records

    // fixedPropList: an array of prop ids, or null for the normal shop.
    explicit ProfiteersView(const platform::runtime::Value& fixedPropList = platform::runtime::Value::null());
    static void bind(platform::runtime::Binding<ProfiteersView>& b);

    void onInit() override;

    // The goods to show now; they become the current list.
    const Goods& propData();
    // One good record per table row, in table order.
    static Goods allData();
    struct Found {
        platform::runtime::Value goodsData;  // null when absent
        int index = -1;
    };
    Found getCommodityData(const std::string& id) const;
    const Goods& goods() const { return _goods; }

    std::optional<std::vector<std::string>> fixedPropList;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _refreshBtn;
    std::shared_ptr<platform::ui::List> _list;
    std::shared_ptr<platform::ui::Label> _timerLabel, _refreshLabel, _refreshNum;
    std::shared_ptr<platform::display::Image> _refreshDiamond;

private:
    void onChange();
    void afterPurchase(const std::string& id);
    Goods _goods;
};

}  // namespace game::view
