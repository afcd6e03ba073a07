#pragma once
// The prologue: a comic of three pages whose panels slide or fade in one after another. Each
// page shows the hint "点击继续" once its panels are in; a tap on the hint turns the page, and
// the tap after the last page closes the comic, marks it seen ("已出现过序章"), frees its atlas
// "MH" and, a second later, opens the first novice guide. A story that set "跳过剧情" skips it.
#include <memory>

#include "platform/display/TextField.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace platform::runtime {
class Event;
}

namespace game::view {

class PrologueView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(PrologueView, "game.view.PrologueView")
public:
    // Pages are drawn smaller on stages narrower than this.
    static constexpr double NARROW_STAGE = 825;
    static constexpr double NARROW_SCALE = 0.9;
    static constexpr double GUIDE_DELAY = 1;

    static void bind(platform::runtime::Binding<PrologueView>& b);
    void onInit() override;
    void dispose() override;

    std::shared_ptr<platform::display::TextField> start;  // the hint; only it takes taps
    int c = 0;                                            // page-turning taps so far
    std::shared_ptr<platform::ui::LayoutGroup> _layout1, _layout2, _layout3;

private:
    void onAddLayout1();
    void onAddLayout2();
    void onAddLayout3();
    void onExit(platform::runtime::Event& e);
    void showHintAfter(double seconds);
    void hideHint();
    void close();
};

}  // namespace game::view
