#pragma once
// A recipe cell of the bag book (90 x 115): a learned recipe's picture and name, or the question
// mark and "？？？". Drawn as one flattened picture: a frame after its row changes, at once when
// its selection does.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/BaseItem.hpp"
#include "qxgame/display/BindSpriteImage.hpp"

namespace game::view::item {

class MenuItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(MenuItem, "game.view.item.MenuItem")
public:
    static constexpr double WIDTH = 90, HEIGHT = 115;
    MenuItem();
    static void bind(platform::runtime::Binding<MenuItem>& b);
    void setData(const platform::runtime::Value& data) override;
    void setIsSelected(bool selected) override;

    double imgScale = 1;
    std::shared_ptr<qxgame::display::BindSpriteImage> bindSprite;
    std::shared_ptr<platform::display::Image> _bg, _img, _lock;
    std::shared_ptr<platform::ui::Label> _name;

private:
    bool _built = false;
    double _imgX = 0, _imgY = 0;  // the centre of the picture place
};

}  // namespace game::view::item
