#pragma once
// Giving a dish to 小鱼饼: one cell holds the dish to give, taken out of the bag while held;
// the other grid lists the bag's dishes. A gift changes her favour and tells the world.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::data {
class GameBagData;
}

namespace game::view {

class GiveView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(GiveView, "game.view.GiveView")
public:
    explicit GiveView(platform::runtime::Value fn = platform::runtime::Value::null());
    static void bind(platform::runtime::Binding<GiveView>& b);

    void onInit() override;
    void dispose() override;
    void updateList();
    void setGiveProp(const std::string& propId, int32_t propNum = 1);
    void cancelProp(int index = 0);
    void resumeBagProp();
    void getFulfil();
    void closeWindow();

    std::vector<platform::runtime::Value> curGiveProp() const;
    std::vector<platform::runtime::Value> bagFood() const;

    int maxGrid = 1;
    platform::runtime::Value fn;
    std::vector<platform::runtime::Value> giveData;  // {id, num}

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Image> _closeBtn;
    std::shared_ptr<platform::display::Sprite> _content, _btn;
    std::shared_ptr<platform::ui::Label> _title1, _title2, _btnLabel, _tips;
    std::shared_ptr<platform::ui::List> _list, _bag;

private:
    void onTouch(platform::runtime::Event& e);
    void onListChange();
    void onBagChange();
    platform::display::DisplayObject* _pressed = nullptr;
    // The bag the held dishes came out of; a dish goes back only into that one, and only once.
    std::weak_ptr<data::GameBagData> _heldBag;
    bool _settled = false;  // returned by the close button, or given
};

}  // namespace game::view
