#pragma once
// The game's speech bubble: waits for the player's J instead of fading on its own, on the
// "com" bubble picture, its tail offset mirrored with it.
#include <memory>
#include <string>

#include "qxgame/display/Dialog.hpp"

namespace game::other {

class GameMessage : public qxgame::display::Dialog {
    MUDRIK_BINDABLE(GameMessage, "game.other.GameMessage")
public:
    using Dialog::Dialog;
    static std::shared_ptr<GameMessage> create(const std::string& message);
    static void bind(platform::runtime::Binding<GameMessage>& b) { b.inherit<Dialog>(); }
    void setScaleX(double v) override;

protected:
    void onCreateSkin(const std::string& message, double wz, double hz) override;
};

}  // namespace game::other
