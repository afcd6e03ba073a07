#pragma once
// The eggplant boss: a triple strike after every 16 hits it takes, a charge every 401 steps
// with a shouted warning 50 steps before, and below 40 % fast and armoured for good.
#include "game/role/GameRole.hpp"

namespace game::other {
class GameMessage;
}

namespace game::role {

class Eggplant : public GameRole {
    MUDRIK_BINDABLE(Eggplant, "game.role.Eggplant")
public:
    Eggplant(const std::string& roleTarget, int x, int y,
             const std::shared_ptr<qxgame::display::World>& world, int fps = 24, double scale = 1,
             int troop = -1, std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<Eggplant>& b) { b.inherit<GameRole>(); }

    int behit = 0;  // hits taken
    int chong = 0;  // charge counter
    std::weak_ptr<other::GameMessage> bubble;

    void onFrame() override;
    void onBeHit(qxgame::data::BeHitData& record) override;
};

}  // namespace game::role
