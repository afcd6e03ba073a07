/*
 * Covers the whole stage with one black quad, sized once in onInit, when the stage's width and
 * height are asked for.
 */
#include "game/view/MainLoading.hpp"

#include "platform/display/Quad.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;

void MainLoading::bind(runtime::Binding<MainLoading>& b) {
    b.inherit<DisplayObjectContainer>();
}

void MainLoading::onInit() {
    DisplayObjectContainer::onInit();
    namespace habits = qxgame::display::habits;
    addChild(display::Quad::create(habits::stageWidth(this), habits::stageHeight(this), 0x000000));
}

}  // namespace game::view
