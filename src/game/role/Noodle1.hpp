#pragma once
// The noodle boss: once the story has switched its AI on ("第一次开启AI") it jets every 601
// steps at a fifth of its power, armoured for 3 s, after a shouted warning.
#include "game/role/GameRole.hpp"

namespace game::other {
class GameMessage;
}

namespace game::role {

class Noodle1 : public GameRole {
    MUDRIK_BINDABLE(Noodle1, "game.role.Noodle1")
public:
    Noodle1(const std::string& roleTarget, int x, int y, const std::shared_ptr<qxgame::display::World>& world,
            int fps = 24, double scale = 1, int troop = -1,
            std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<Noodle1>& b) { b.inherit<GameRole>(); }

    int _orgPower = 0;  // power at initialisation
    int skillnum = 0;
    std::weak_ptr<other::GameMessage> bubble;

    void onInit() override;
    void onFrame() override;
    const Point& getPoltPos() override;

private:
    int _powerBack = 0;  // steps until the jet's power cut ends
    Point _poltPos;
};

}  // namespace game::role
