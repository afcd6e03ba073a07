#pragma once
// The game's damage number: the framework's, with larger digits.
#include "qxgame/display/NumberFeedback.hpp"

namespace game::other {

class GameNumber : public qxgame::display::NumberFeedback {
    MUDRIK_BINDABLE(GameNumber, "game.other.GameNumber")
public:
    using NumberFeedback::NumberFeedback;
    static void bind(platform::runtime::Binding<GameNumber>& b) { b.inherit<NumberFeedback>(); }
    void onInit() override;
};

}  // namespace game::other
