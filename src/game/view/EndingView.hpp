#pragma once
// The ending: the screen fades to black, then to the ending picture, with its own music. From
// 13 s on, a tap brings down the result panel (play time and the revive counter); its continue
// button "next" returns to the title screen at the campsite and marks the round as played.
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace game::view {

class EndingView : public qxgame::display::TouchDisplayObject {
    MUDRIK_BINDABLE(EndingView, "game.view.EndingView")
public:
    static constexpr double FADE_TIME = 5;
    static constexpr double TOUCH_AFTER = 13;

    static void bind(platform::runtime::Binding<EndingView>& b);
    void onInit() override;
    // Builds the result panel and lets it fall into place.
    void showWin();
    // The touch handler: the first ended touch shows the panel, then only "next" acts.
    void endding(platform::display::TouchEvent& e);
    void onTouch(platform::display::TouchEvent& e) override { endding(e); }

    // Whole hours (no upper limit) and the minutes left of a play time in seconds, which is
    // first cut to a 32-bit integer.
    struct PlayTime {
        int32_t hours = 0, minutes = 0;
    };
    static PlayTime playTime(double seconds);

    bool _isShowWin = false;
    std::shared_ptr<platform::display::Sprite> winPanel;

private:
    void leave();
};

}  // namespace game::view
