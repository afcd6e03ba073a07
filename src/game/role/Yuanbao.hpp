#pragma once
// The gold ingot bonus monster: flies by its AI, hates the hero from the start and strikes at
// most once in 301 steps, only with the hero within 50 px.
#include "game/role/FlyRole.hpp"

namespace game::role {

class Yuanbao : public FlyRole {
    MUDRIK_BINDABLE(Yuanbao, "game.role.Yuanbao")
public:
    Yuanbao(const std::string& roleTarget, int x, int y, const std::shared_ptr<qxgame::display::World>& world,
            int fps = 24, double scale = 1, int troop = -1,
            std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<Yuanbao>& b) { b.inherit<FlyRole>(); }
    int _attackCount = 0;  // steps since its last attack
    void onInit() override;
    void onFrame() override;
};

}  // namespace game::role
