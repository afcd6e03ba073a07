#pragma once
// The sign-in's reward: the reward pop-up's document shown as a reveal (a turning light and
// twinkling stars around the prop's picture) without banner or name plate. Closing it shows the
// board's hint layer again, which by then holds the words for the next day.
#include <memory>
#include <string>
#include <vector>

#include "game/view/RevealGlow.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace qxgame::display {
class World;
}

namespace game::view {

class ShowSIgnRewardView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(ShowSIgnRewardView, "game.view.ShowSIgnRewardView")
public:
    // data: {id (prop id as text), showType}.
    explicit ShowSIgnRewardView(platform::runtime::Value data = platform::runtime::Value::object());
    static void bind(platform::runtime::Binding<ShowSIgnRewardView>& b);

    void onInit() override;
    void onFrame() override;  // from the world's update list, also while the world is paused
    void closeWindow();
    void onTouch(platform::runtime::Event& e);

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _btn, _shareBtn;
    std::shared_ptr<platform::ui::Label> _title, _msg, _btnLabel, _shareLabel;
    std::shared_ptr<platform::display::Image> _img;

    bool isTouch = true;  // false during the reveal's first second
    std::shared_ptr<platform::display::Image> light, revealImage;
    double scaleNum = 0.015;
    using Star = RevealStar;
    std::vector<Star> starList;

private:
    void reveal();
    std::string id() const;
    platform::runtime::Value _data;
    std::weak_ptr<qxgame::display::World> _updateWorld;  // whose update list steps the reveal
};

}  // namespace game::view
