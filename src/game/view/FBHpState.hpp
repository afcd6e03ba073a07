#pragma once
// The monster HP bar of the HUD: the name and head of the last role the hero (or a bomb) hit,
// and its hit points, for 180 HUD steps after the latest hit. The role is held weakly: a role
// that leaves the world hides the bar at once.
#include <cstdint>
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {
class BaseRole;
}

namespace game::view {

class FBHpState : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(FBHpState, "game.view.FBHpState")
public:
    static constexpr int32_t SHOW_STEPS = 180;
    static void bind(platform::runtime::Binding<FBHpState>& b);

    void onInit() override;
    // One HUD step. Not the world object's step: the bar lives on the HUD, outside any world.
    void onFrame() override;
    std::shared_ptr<qxgame::display::BaseRole> role() const { return _role.lock(); }
    void role(const std::shared_ptr<qxgame::display::BaseRole>& r);

    int32_t showTime() const { return _showTime; }
    platform::display::Image* fill() const { return _fill.get(); }
    platform::display::Image* head() const { return _head.get(); }
    platform::display::TextField* nameText() const { return _name.get(); }

private:
    static constexpr double SCALE_X = 0.85, SCALE_Y = 0.75;
    static constexpr double TOP = 42;  // below the package button, which shares the top strip
    void moveBar(double dx);
    std::weak_ptr<qxgame::display::BaseRole> _role;
    int32_t _showTime = 0;
    double _barX = 0;                                 // the bar's left edge without the wide-head shift
    std::shared_ptr<platform::display::Sprite> _bar;  // frame, background, fill and name
    std::shared_ptr<platform::display::Image> _frame, _bg, _fill, _head;
    std::shared_ptr<platform::display::TextField> _name, _shadow;
};

}  // namespace game::view
