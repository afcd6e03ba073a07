#pragma once
// The golden tofu boss (not the skill of that name): once below half its hit points it calls
// for guards, slows down and spends 401 steps summoning four tofu, ignoring hits meanwhile.
#include "game/role/FlyRole.hpp"

namespace game::role {

class Tufu_gold : public FlyRole {
    MUDRIK_BINDABLE(Tufu_gold, "game.role.Tufu_gold")
public:
    Tufu_gold(const std::string& roleTarget, int x, int y,
              const std::shared_ptr<qxgame::display::World>& world, int fps = 24, double scale = 1,
              int troop = -1, std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<Tufu_gold>& b) { b.inherit<FlyRole>(); }

    int change = 0;  // 0: normal; 1 to 401: summoning
    int skill = 0;   // 1 once the summon has come

    void onFrame() override;
    void onBeHit(qxgame::data::BeHitData& record) override;

private:
    void summon();  // one tofu at its feet; none, with a line, without the tofu's description
};

}  // namespace game::role
