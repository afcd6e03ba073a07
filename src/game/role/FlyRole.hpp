#pragma once
// The flying monster: no gravity; W climbs (a burst when it takes off from the ground), S sinks,
// A and D fly sideways, all with eased speeds, and its own keys never lift it more than 200 px
// above where it started.
#include "game/role/GameRole.hpp"

namespace game::role {

class FlyRole : public GameRole {
    MUDRIK_BINDABLE(FlyRole, "game.role.FlyRole")
public:
    FlyRole(const std::string& roleTarget, int x, int y, const std::shared_ptr<qxgame::display::World>& world,
            int fps = 24, double scale = 1, int troop = -1,
            std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<FlyRole>& b) { b.inherit<GameRole>(); }

    double _mx = 0, _my = 0;  // px a step, eased toward the wanted speeds
    double _initY = 0;

    void onInit() override;
    void onMove() override;
    void action(const std::string& name) override;
};

}  // namespace game::role
