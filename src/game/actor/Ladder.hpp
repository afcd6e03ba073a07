#pragma once
// A ladder marker: no saved position or story of its own, only a sensor from its picture's hit
// points that the hero climbs by and a role placed on it starts from.
#include "qxgame/display/Actor.hpp"

namespace game::actor {

class Ladder : public qxgame::display::Actor {
    MUDRIK_BINDABLE(Ladder, "game.actor.Ladder")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Ladder>& b) { b.inherit<Actor>(); }
    // No saved position and no story: only the display's own set-up and the frames' hit points.
    void onInit() override;
    void createBody(const std::vector<qxgame::display::Vec2>& vertices,
                    std::optional<qxgame::display::BodyType> type = std::nullopt) override;
};

}  // namespace game::actor
