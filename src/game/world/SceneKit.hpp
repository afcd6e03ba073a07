#pragma once
// What the story-scene worlds do to their map: lookups that name a missing object once in the
// log, the usual switches, and the tweens, delayed calls and particle effects of their scenes.
// Everything a scene starts belongs to the world: cancel() at teardown stops it all, so nothing
// pending reaches the next map.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Binding.hpp"

namespace platform::anim {
class Tween;
}
namespace platform::display {
class DisplayObject;
}
namespace platform::runtime {
class Bindable;
}
namespace qxgame::display {
class Actor;
class BaseRole;
class EventDisplay;
}  // namespace qxgame::display

namespace game::world {

class GameWorld;

class SceneKit {
public:
    explicit SceneKit(GameWorld& world) : _world(&world) {}
    SceneKit(const SceneKit&) = delete;
    SceneKit& operator=(const SceneKit&) = delete;

    // The map's objects by name; a missing one is logged once and gives null.
    std::shared_ptr<qxgame::display::Actor> actor(const std::string& name);
    std::shared_ptr<qxgame::display::EventDisplay> event(const std::string& name);
    std::shared_ptr<qxgame::display::BaseRole> role(const std::string& name);
    // Objects the map may leave out: null without a log line.
    std::shared_ptr<qxgame::display::EventDisplay> optionalEvent(const std::string& name) const;

    // Switches by name; a missing object changes nothing.
    void show(const std::string& actorName, bool on);
    void available(const std::string& eventName, bool on);
    // The talk switch `isCanAsk` of any object that has one; none when the object has no such switch.
    static std::optional<bool> canAsk(qxgame::display::Actor& a);
    static void canAsk(qxgame::display::Actor& a, bool on);
    void canAsk(const std::string& actorName, bool on);
    static void chatty(qxgame::display::Actor& a, bool on);  // `isShowMsg`
    // Sets the rectangle's story to its started one, so that touching it plays that.
    void startEvent(const std::string& eventName);
    // A skeletal animation of the object; objects without a skeleton have none to play.
    static void play(qxgame::display::Actor& a, const std::string& animation);
    void play(const std::string& actorName, const std::string& animation);
    static void flip(platform::display::DisplayObject& d);

    // Player control: the world's `auto`.
    void control(bool on);
    void focus(const std::shared_ptr<platform::display::DisplayObject>& d);
    void focusBack();
    static void sound(const std::string& name);
    // Story text of a map object played in place: no NPC, no walk.
    void playStory(qxgame::display::Actor& a);
    void playStory(qxgame::display::EventDisplay& e);

    // A tween of the scene (linear unless an easing is named), taken off the clock at teardown.
    std::shared_ptr<platform::anim::Tween> tween(const std::shared_ptr<platform::runtime::Bindable>& target,
                                                 double seconds, std::string_view transition = "linear");
    // One leg of a chain: its tween's end values are set from the object when the leg starts, and
    // `then` runs when it ends, before the next leg starts.
    struct Leg {
        double seconds;
        std::function<void(platform::anim::Tween&, platform::display::DisplayObject&)> to;
        std::function<void()> then = nullptr;
        std::string_view transition = "linear";
    };
    void chain(const std::shared_ptr<platform::display::DisplayObject>& target, std::vector<Leg> legs);
    // fn after the delay, unless the world has gone by then.
    void after(double seconds, std::function<void()> fn);
    // The particle definition `name` with the texture "fog", its emitter at (x, y) in the world, for
    // the given seconds; a missing definition or texture is logged and skipped.
    void particles(const std::string& name, double x, double y, double seconds);

    // Stops every scene of the world. Called once from the world's dispose.
    void cancel();

private:
    struct Chain;
    void runLeg(const std::shared_ptr<Chain>& c, size_t i);
    void missing(std::string_view kind, const std::string& name);
    GameWorld* _world;
    std::set<std::string> _logged;
    std::vector<std::weak_ptr<platform::anim::Animatable>> _running;
};

// Degrees of the scene descriptions in the radians of the display tree.
constexpr double degrees(double d) {
    return d * 3.14159265358979323846 / 180;
}

// A script command without arguments or result.
template <class W>
std::function<platform::runtime::Value(W&, platform::runtime::Args)> command(void (W::*op)()) {
    return [op](W& w, platform::runtime::Args) {
        (w.*op)();
        return platform::runtime::Value();
    };
}

// A script argument as text (empty when not given), or the default when not given.
std::string textArg(platform::runtime::Args a, size_t i);
double numberArg(platform::runtime::Args a, size_t i, double def);
bool boolArg(platform::runtime::Args a, size_t i, bool def);

}  // namespace game::world
