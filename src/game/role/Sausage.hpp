#pragma once
// The race rival: once the race world sets runai it runs right at full health, waits at gaps
// until the hero comes near or gets ahead (and after its first jump never waits again), taunts
// the hero, and at the map's end leaves with the story flag "比赛失败". In a milk map it is a
// story role on the hero's side.
#include "game/role/GameRole.hpp"

namespace game::role {

class Sausage : public GameRole {
    MUDRIK_BINDABLE(Sausage, "game.role.Sausage")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Sausage>& b) {
        b.inherit<GameRole>();
        b.property("runai", &Sausage::runai);
    }

    bool runai = false;  // the race is on
    bool _runing = false;
    bool _isEvent = false;

    void onInit() override;
    bool isGod() const override { return false; }
    void onFrame() override;
    void hurt(int damage) override;
    void action(const std::string& name) override;

private:
    void say(const std::string& text);
};

}  // namespace game::role
