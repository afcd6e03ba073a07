#pragma once
// The warehouse: the warehouse's hundred cells beside the whole bag grid. A tapped bag stack is
// stored, a tapped warehouse stack taken out (stacks of more than one through the count picker);
// the first locked bag cell offers a slot. The world keeps running behind it.
#include <memory>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::data {
class GameWarehouseData;
}

namespace game::view {

class WarehouseView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(WarehouseView, "game.view.WarehouseView")
public:
    WarehouseView();
    static void bind(platform::runtime::Binding<WarehouseView>& b);

    void onInit() override;
    void updateList();
    void closeWindow();

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::ui::Label> _warehouseTitle, _bagTitle;
    std::shared_ptr<platform::ui::List> _warehouse, _bag;
    std::shared_ptr<platform::ui::Button> _closeBtn;
    std::shared_ptr<data::GameWarehouseData> warehouseData;

protected:
    void onTriggered(platform::runtime::Event& e) override;

private:
    void onBagChange();
    void onWarehouseChange();
    // The count picker over a stack, whose confirmation moves the chosen count and refreshes.
    void pick(const std::string& id, int32_t num, bool store);
};

}  // namespace game::view
