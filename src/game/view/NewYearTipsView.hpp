#pragma once
// The new-year notice: the event's picture over a dim backdrop. Shown, it marks the notice as
// seen this season; closed (backdrop or button), it tells the campsite to move on.
#include <memory>

#include "qxgame/display/DisplayObjectContainer.hpp"

namespace platform::display {
class Image;
class Quad;
class TouchEvent;
}  // namespace platform::display

namespace platform::ui {
class Button;
}

namespace game::view {

class NewYearTipsView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(NewYearTipsView, "game.view.NewYearTipsView")
public:
    NewYearTipsView() = default;
    static void bind(platform::runtime::Binding<NewYearTipsView>& b);

    void onInit() override;
    void onTouchClose(platform::display::TouchEvent& e);
    void onClose();

    const std::shared_ptr<platform::display::Quad>& backdrop() const { return _bg; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return _close; }

private:
    std::shared_ptr<platform::display::Quad> _bg;
    std::shared_ptr<platform::display::Image> _picture;
    std::shared_ptr<platform::ui::Button> _close;
};

}  // namespace game::view
