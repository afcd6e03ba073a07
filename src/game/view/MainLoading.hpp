#pragma once
// The black cover from the game's start until the first world stands; that world's
// replaceScene takes it down.
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class MainLoading : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(MainLoading, "game.view.MainLoading")
public:
    static void bind(platform::runtime::Binding<MainLoading>& b);
    void onInit() override;
};

}  // namespace game::view
