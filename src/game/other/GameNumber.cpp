#include "game/other/GameNumber.hpp"

namespace game::other {

void GameNumber::onInit() {
    NumberFeedback::onInit();
    if (fontSprite) fontSprite->setScale(crit ? 2.5 : 1.7);
}

}  // namespace game::other
