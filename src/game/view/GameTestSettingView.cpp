/*
 * Publishes the three slider fields under their own names and, once the base class has
 * initialised, hands the object to the layout builder to be filled.
 */
#include "game/view/GameTestSettingView.hpp"

#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

void GameTestSettingView::bind(platform::runtime::Binding<GameTestSettingView>& b) {
    b.inherit<DisplayObjectContainer>();
    b.property("_jump", &GameTestSettingView::_jump);
    b.property("_speedX", &GameTestSettingView::_speedX).property("_speedY", &GameTestSettingView::_speedY);
}

void GameTestSettingView::onInit() {
    DisplayObjectContainer::onInit();
    qxgame::display::habits::build("role_setting", *this, {});
}

}  // namespace game::view
