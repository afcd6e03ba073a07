/*
 * Declares a house, a campfire and a play button that plug into the display classes by overriding
 * their callbacks: the first two decide whether they can be asked, the last reacts to a touch.
 */
#pragma once
// Map objects of the camp: the house with its watching eye, the campfire that cooks, and the
// title screen's play button.
#include <functional>
#include <memory>

#include "qxgame/display/Actor.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace game::actor {

class House : public qxgame::display::Actor {
    MUDRIK_BINDABLE(House, "game.actor.House")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<House>& b) { b.inherit<Actor>(); }
    void onInit() override;
    void onFrame() override;
    const Point& getPoltPos() override;
    bool hasPolt() const override;
    const std::shared_ptr<qxgame::display::Actor>& eye() const { return _eye; }
    void dispose() override;

private:
    // Empty when the house has no target name or parent layer, and again after dispose.
    std::shared_ptr<qxgame::display::Actor> _eye;
    // Holds the point that getPoltPos returns by reference; the next call overwrites it.
    Point _at;
};

class Campfire : public qxgame::display::Actor {
    MUDRIK_BINDABLE(Campfire, "game.actor.Campfire")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Campfire>& b);
    bool isCanAsk = true;
    bool hasPolt() const override;
    void onPoltEvent() override;
};

class StartPlay : public qxgame::display::TouchDisplayObject {
    MUDRIK_BINDABLE(StartPlay, "game.actor.StartPlay")
public:
    StartPlay() = default;
    static void bind(platform::runtime::Binding<StartPlay>& b) { b.inherit<TouchDisplayObject>(); }
    // May stay empty: onTouchEnd tests it before calling.
    std::function<void()> call;
    void onInit() override;
    void onTouchEnd(const platform::display::Touch& t) override;
};

}  // namespace game::actor
