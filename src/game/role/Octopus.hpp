#pragma once
// The octopus boss: wakes when the hero comes near from the right or passes it, fires two
// bubbles every 201 steps once below 90 % of its hit points, and puts on armour for 3 s after
// every 7th hit it takes.
#include "game/role/GameRole.hpp"

namespace game::role {

class Octopus : public GameRole {
    MUDRIK_BINDABLE(Octopus, "game.role.Octopus")
public:
    Octopus(const std::string& roleTarget, int x, int y, const std::shared_ptr<qxgame::display::World>& world,
            int fps = 24, double scale = 1, int troop = -1,
            std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<Octopus>& b) { b.inherit<GameRole>(); }

    int hitnum = 0;  // hits taken since the last armour
    int ups = 0;     // volley counter
    int num = 0;     // bubbles fired
    std::weak_ptr<qxgame::display::BaseRole> target;

    void onInit() override;
    void onFrame() override;
    void onBeHit(qxgame::data::BeHitData& record) override;
    void pu();
    void newpu();
};

}  // namespace game::role
