#pragma once
// A debug panel with three sliders for the hero's jump and speed. Nothing opens it; the HUD
// only keeps a field of its type.
#include <memory>

#include "platform/ui/Slider.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class GameTestSettingView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(GameTestSettingView, "game.view.GameTestSettingView")
public:
    static void bind(platform::runtime::Binding<GameTestSettingView>& b);
    // Builds the panel "role_setting" (300 x 150) onto itself.
    void onInit() override;

    std::shared_ptr<platform::ui::Slider> _jump, _speedX, _speedY;
};

}  // namespace game::view
