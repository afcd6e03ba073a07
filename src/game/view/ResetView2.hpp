#pragma once
// The second confirmation: confirming wipes the save but keeps what the player paid for, then
// reloads the campsite, which greets the player as new.
#include "game/view/ResetView.hpp"

namespace game::view {

class ResetView2 : public ResetView {
    MUDRIK_BINDABLE(ResetView2, "game.view.ResetView2")
public:
    static void bind(platform::runtime::Binding<ResetView2>& b);
    // The wipe itself, without the view.
    static void resetAll();

protected:
    std::string question() const override { return "ResetSureAgain"; }
    void onSure() override;
};

}  // namespace game::view
