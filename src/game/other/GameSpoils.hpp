#pragma once
// The game's loot: its prop's own picture, and it cannot be taken in its first 60 steps (a hero
// who touches it earlier knocks it away).
#include "qxgame/display/Spoils.hpp"

namespace game::other {

class GameSpoils : public qxgame::display::Spoils {
    MUDRIK_BINDABLE(GameSpoils, "game.other.GameSpoils")
public:
    using Spoils::Spoils;
    static void bind(platform::runtime::Binding<GameSpoils>& b);

    int time = 60;  // steps until it can be taken

    void onInit() override;
    void create(std::shared_ptr<platform::display::Texture> texture) override;
    void onFrame() override;
    // The atlas and picture name the prop's icon comes from.
    static std::pair<std::string, std::string> iconOf(const std::string& id, const std::string& icon);
};

}  // namespace game::other
