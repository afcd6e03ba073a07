#pragma once
// The pushable box, and the base of the placeable props: a dynamic body under gravity that a
// push slides to a stop, its position saved while it rests on the event rectangle of its name.
#include "qxgame/display/EventActor.hpp"

namespace game::actor {

class Box : public qxgame::display::EventActor {
    MUDRIK_BINDABLE(Box, "game.actor.Box")
public:
    explicit Box(const std::string& target = "", int fps = 24) : EventActor(target, fps) {}
    static void bind(platform::runtime::Binding<Box>& b) { b.inherit<EventActor>(); }
    void onInit() override;
    void onFrame() override;
    // Takes a fifth off the sideways speed.
    virtual void boxMove();
    platform::physics::Material createMaterial() override { return {0, 1, 1, 1}; }
    void createBody(const std::vector<qxgame::display::Vec2>& vertices,
                    std::optional<qxgame::display::BodyType> type = std::nullopt) override;
};

}  // namespace game::actor
