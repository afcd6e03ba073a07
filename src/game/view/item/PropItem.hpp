#pragma once
// A cell of the bag grid (85 x 85), also used by the warehouse and the giving view: a held stack
// with its picture, count and in-use tick, a free cell, or a locked one (the first of which can
// be bought). Drawn as one flattened picture, redrawn a frame after its row changes.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/BaseItem.hpp"
#include "qxgame/display/BindSpriteImage.hpp"

namespace game::view::item {

class PropItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(PropItem, "game.view.item.PropItem")
public:
    static constexpr double SIZE = 85;
    PropItem();
    static void bind(platform::runtime::Binding<PropItem>& b);
    void setData(const platform::runtime::Value& data) override;

    double imgScale = 0.85;
    std::shared_ptr<qxgame::display::BindSpriteImage> bindSprite;
    std::shared_ptr<platform::display::Image> _bg, _img, _lockIcon, _tick;
    std::shared_ptr<platform::ui::Label> _num;
    // The background picture's name, set only when it changes.
    const std::string& background() const { return _bgName; }

private:
    void setBackground(const std::string& name);
    void redrawSoon();
    bool _built = false;
    std::string _bgName;
};

}  // namespace game::view::item
