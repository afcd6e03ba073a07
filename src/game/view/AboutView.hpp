#pragma once
// The credits page: the credits picture scrolls up through a window under the page's top, with
// an optional link picture below it, and a back button. On one channel a disclaimer follows.
#include <memory>
#include <string>

#include "platform/anim/Tween.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class AboutView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(AboutView, "game.view.AboutView")
public:
    static constexpr double WINDOW_TOP = 130, CREDITS_TOP = 150;
    static constexpr double SCROLL_DELAY = 2, SCROLL_TIME = 20, RESTART_DELAY = 3, DISCLAIMER_DELAY = 1;

    static void bind(platform::runtime::Binding<AboutView>& b);
    void onInit() override;
    void onExit();
    // The disclaimer the channel "play" shows after the page closes.
    static std::string disclaimer();

    // The window clips what scrolls: the credits picture and, below it, the link.
    std::shared_ptr<platform::display::Sprite> window, scroll;
    std::shared_ptr<platform::display::Image> bottom, txt, link;
    std::shared_ptr<platform::ui::Button> back;
    std::shared_ptr<platform::anim::Tween> scrollTween;
};

}  // namespace game::view
