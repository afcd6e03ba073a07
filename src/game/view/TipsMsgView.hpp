#pragma once
// The toast player: shows the tip queue's texts one after another, starting at most one a
// second; each toast rises and fades on the root for 1.8 s. Its pace runs on the display
// clock, so it holds while the world is paused.
#include <memory>

#include "platform/display/Sprite.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class TipsMsgView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(TipsMsgView, "game.view.TipsMsgView")
public:
    TipsMsgView();
    static void bind(platform::runtime::Binding<TipsMsgView>& b);

    // Plays the next waiting text unless a toast started less than a second ago.
    void showMsg();

    bool isShowing = false;  // a toast started less than a second ago
    std::shared_ptr<platform::display::Sprite> _content;
};

}  // namespace game::view
