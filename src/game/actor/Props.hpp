#pragma once
// Using a prop from the bag, and the props the hero can place: the rice-ball bomb, the bread
// bridge, the trampoline and the stinky-tofu stepping stone.
#include <memory>
#include <string>

#include "game/actor/Box.hpp"

namespace pugi {
class xml_node;
}
namespace platform::anim {
class Animatable;
}

namespace game::actor {

class ActorBuilder {
public:
    // Applies a usable prop's row at once, or places the actor class a placeable row names.
    static void create(pugi::xml_node row);
};

class Bomb : public Box {
    MUDRIK_BINDABLE(Bomb, "game.actor.Bomb")
public:
    explicit Bomb(const std::string& target = "common_sprites", int fps = 24) : Box(target, fps) {}
    static void bind(platform::runtime::Binding<Bomb>& b);
    int hurt = 50;
    void onInit() override;
    void attack();
    void dispose() override;
    bool fuseBurning() const { return _fuse != nullptr; }

private:
    void explode();
    std::shared_ptr<platform::anim::Animatable> _fuse;
};

class Bread : public Box {
    MUDRIK_BINDABLE(Bread, "game.actor.Bread")
public:
    explicit Bread(const std::string& target = "common_sprites", int fps = 24) : Box(target, fps) {}
    static void bind(platform::runtime::Binding<Bread>& b) { b.inherit<Box>(); }
    void onInit() override;
};

class JumpBox : public Box {
    MUDRIK_BINDABLE(JumpBox, "game.actor.JumpBox")
public:
    explicit JumpBox(const std::string& target = "common_sprites", int fps = 24) : Box(target, fps) {}
    static void bind(platform::runtime::Binding<JumpBox>& b) { b.inherit<Box>(); }
    void onInit() override;
    void onFrame() override;

private:
    double _scaleX = 1, _scaleY = 1;
};

class Tofu : public Box {
    MUDRIK_BINDABLE(Tofu, "game.actor.Tofu")
public:
    explicit Tofu(const std::string& target = "common_sprites", int fps = 24) : Box(target, fps) {}
    static void bind(platform::runtime::Binding<Tofu>& b) { b.inherit<Box>(); }
    void onInit() override;
    platform::physics::Material createMaterial() override { return {0, 1, 0.5, 1}; }
};

// A box that rolls: one circle of radius 47 that turns, braked a fifth each step.
class Snowball : public Box {
    MUDRIK_BINDABLE(Snowball, "game.actor.Snowball")
public:
    using Box::Box;
    static void bind(platform::runtime::Binding<Snowball>& b) { b.inherit<Box>(); }
    void onInit() override;
    void createBody(const std::vector<qxgame::display::Vec2>& vertices,
                    std::optional<qxgame::display::BodyType> type = std::nullopt) override;
    platform::physics::Material createMaterial() override { return {0, 1, 1, 1}; }
    void onFrame() override;
};

// A boulder the hero moves only with the impetus buff, or once a script allows it.
class Stone : public Box {
    MUDRIK_BINDABLE(Stone, "game.actor.Stone")
public:
    using Box::Box;
    static void bind(platform::runtime::Binding<Stone>& b);
    bool isStopMove = false;
    bool hasMove = false;
    void onInit() override;
    void onFrame() override;
};

}  // namespace game::actor
