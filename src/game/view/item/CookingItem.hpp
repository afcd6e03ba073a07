#pragma once
// A cell of the cooking view's recipe strip (85 x 76): the recipe's picture when learned, a
// question mark otherwise. Drawn as one flattened picture.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/BaseItem.hpp"
#include "qxgame/display/BindSpriteImage.hpp"

namespace game::view::item {

class CookingItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(CookingItem, "game.view.item.CookingItem")
public:
    static constexpr double WIDTH = 85, HEIGHT = 76;
    CookingItem();
    static void bind(platform::runtime::Binding<CookingItem>& b);
    void setData(const platform::runtime::Value& data) override;
    void setIsSelected(bool selected) override;

    double imgScale = 0.85;
    std::shared_ptr<qxgame::display::BindSpriteImage> bindSprite;
    std::shared_ptr<platform::display::Image> _bg, _img, _lockIcon, _tick;
    std::shared_ptr<platform::ui::Label> _num;
    const std::string& background() const { return _bgName; }

private:
    void setBackground(const std::string& name);
    bool _built = false;
    std::string _bgName;
};

}  // namespace game::view::item
