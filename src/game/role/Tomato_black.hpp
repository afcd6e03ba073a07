#pragma once
// The black tomato boss: besides its own skills it throws ten tomatoes in every 901 steps.
#include "game/role/GameRole.hpp"

namespace game::role {

class Tomato_black : public GameRole {
    MUDRIK_BINDABLE(Tomato_black, "game.role.Tomato_black")
public:
    static void bind(platform::runtime::Binding<Tomato_black>& b) { b.inherit<GameRole>(); }

    Tomato_black(const std::string& roleTarget, int x, int y,
                 const std::shared_ptr<qxgame::display::World>& world, int fps = 24, double scale = 1,
                 int troop = -1, std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    int num = 0;  // steps of the throw cycle
    void onFrame() override;

private:
    void throwTomato();
};

}  // namespace game::role
