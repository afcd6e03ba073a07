#pragma once
// A good of the businessman's shop: the prop's picture, the count one purchase gives, the price
// with its currency and, on a once-only good already owned, the sold mark. A tap only reports
// the good to the grid: the cell never stays selected.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/BaseItem.hpp"

namespace game::view::item {

class ProfiteersItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(ProfiteersItem, "game.view.item.ProfiteersItem")
public:
    static constexpr double WIDTH = 95, HEIGHT = 110, DOC_X = 14;
    ProfiteersItem();
    static void bind(platform::runtime::Binding<ProfiteersItem>& b);
    void setData(const platform::runtime::Value& data) override;
    void setIsSelected(bool selected) override;

    double imgScale = 0.85;
    std::shared_ptr<platform::display::Image> _img, _currencyIcon, _nobody;
    std::shared_ptr<platform::ui::Label> _num, _price;

private:
    void draw(const platform::runtime::Value& good);
    bool _built = false;
    platform::display::Rectangle _square;  // the picture's place in the document
};

}  // namespace game::view::item
