#pragma once
// One cell of the HUD's buff row (32 x 32): the buff's icon from the atlas "gqq_state_icon",
// one animation frame further at each refresh, blinking while less than 10 s are left and for
// as long as a permanent buff lasts. Rows are {icon, name, buff} as GameRole::getBuffs gives.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "qxgame/display/BaseItem.hpp"

namespace game::view::item {

class BuffItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(BuffItem, "game.view.item.BuffItem")
public:
    static constexpr double SIZE = 32;
    static void bind(platform::runtime::Binding<BuffItem>& b);
    void setData(const platform::runtime::Value& data) override;

    platform::display::Image* image() const { return _img.get(); }
    int frameIndex() const { return _frame; }

protected:
    void initialize() override;

private:
    void build();
    std::shared_ptr<platform::display::Image> _img;
    std::string _icon;  // the key the frames were looked up for
    std::vector<std::shared_ptr<platform::display::Texture>> _frames;
    int _frame = -1;
    double _blink = -0.01;  // the alpha's change per refresh while blinking
};

}  // namespace game::view::item
