/*
 * Declares the map objects as subclasses of Actor and of the display library's switch and
 * moving-step classes, with their behaviour placed in overrides such as onInit, onFrame, onSwitch
 * and the touch handlers. Each class carries a registered script name and a static bind; where
 * bind only calls inherit, the class adds no script members of its own to those of its base. State
 * sits in the objects themselves and is mostly read through small accessors. Wood is also used
 * from outside: a bomb going off looks for walls on the map and breaks them.
 */
#pragma once
// Map objects the hero stands on, switches or admires: the toppling log, the rotor, crumbling
// steps, the lever, the pressure plate, the gate, the breakable wall, the bounce flower, the
// notice board and the glowing decorations.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/BaseSwitch.hpp"
#include "qxgame/display/MoveSteps.hpp"
#include "qxgame/display/MoveSwitch.hpp"
#include "qxgame/display/SwitchDisplay.hpp"

namespace game::actor {

using qxgame::display::Actor;
using qxgame::display::BaseRole;
using qxgame::display::Body;
using qxgame::display::BodyType;
using qxgame::display::Vec2;

class Bridge : public Actor {
    MUDRIK_BINDABLE(Bridge, "game.actor.Bridge")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Bridge>& b);
    std::string _dir = "right";
    const std::string& dir() const { return _dir; }
    // Stores the text exactly as given, with no check of the value and no immediate effect on the
    // log's rotation.
    void dir(const std::string& d) { _dir = d; }
    void onInit() override;
    void onFrame() override;
    void onTouchBegin(const platform::display::Touch& t) override;
    void onTouchMove(const platform::display::Touch& t) override;
    void onTouchEnd(const platform::display::Touch& t) override;
    void showMushroom();
    // An overload declared here hides the setRotation inherited from Actor, which is why the
    // using-declaration follows. Without it a call with a numeric angle would still compile, but
    // the angle would turn silently into the bool isLeft.
    void setRotation(bool isLeft = true, bool isTween = true);
    using Actor::setRotation;
    void markPoint();
    bool checkIsChange() const;
    std::string curTargetName() const;
    bool toppled() const { return _toppled; }
    bool mushroomsShown() const { return _mushrooms; }

private:
    bool _toppled = false, _mushrooms = false;
    platform::display::Point _start, _move;
};

class RotateActore : public qxgame::display::SwitchDisplay {
    MUDRIK_BINDABLE(RotateActore, "game.actor.RotateActore")
public:
    using SwitchDisplay::SwitchDisplay;
    static void bind(platform::runtime::Binding<RotateActore>& b);
    bool isRuning = false;
    void onInit() override;
    void onFrame() override;
    void onSwitch(bool open) override;
    // A default argument on a virtual method is chosen by the static type at the call, so this
    // nullopt applies to calls made through RotateActore, not to those made through a base
    // pointer.
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    void saveState();
    void isAutoRuning(bool on);
    void speed(double radiansPerSecond) { _speed = radiansPerSecond; }
    // Takes degrees but stores radians: 90 becomes about 1.571, the same as the default.
    // switchAngle() returns the stored radians, so passing its result back in here would shrink
    // the angle by a factor of about 57.
    void switchAng(double degrees) { _switchAng = degrees * M_PI / 180; }
    double speed() const { return _speed; }
    double targetAngle() const { return _target; }
    double switchAngle() const { return _switchAng; }
    const std::shared_ptr<Body>& blade() const { return _blade; }
    void dispose() override;

private:
    double _target = 0, _speed = 0.1, _switchAng = M_PI / 2;
    // Null until assigned. blade() hands out a reference to this very pointer, so a caller that
    // needs the body for longer than the current call should copy it.
    std::shared_ptr<Body> _blade;
};

class DisappearStep : public qxgame::display::MoveSteps {
    MUDRIK_BINDABLE(DisappearStep, "game.actor.DisappearStep")
public:
    using MoveSteps::MoveSteps;
    static void bind(platform::runtime::Binding<DisappearStep>& b);
    void hiddenTime(int seconds) { _hiddenTime = seconds; }
    void showTime(int seconds) { _showTime = seconds; }
    int hiddenTime() const { return _hiddenTime; }
    int showTime() const { return _showTime; }
    void onFrame() override;
    bool present() const { return _visible; }
    bool counting() const { return _counting; }

private:
    int _hiddenTime = 2, _showTime = 2, _count = 0;
    bool _visible = true, _counting = false;
};

// Differs from its parent only in its timings, 3 hidden and 0 shown instead of 2 and 2. They are
// set in the constructor body, after the parent's defaults, and the public setters can still
// change them later. Any change to DisappearStep::onFrame has to keep coping with a show time of
// 0.
class CloudStep : public DisappearStep {
    MUDRIK_BINDABLE(CloudStep, "game.actor.CloudStep")
public:
    explicit CloudStep(const std::string& target = "", int fps = 24) : DisappearStep(target, fps) {
        hiddenTime(3);
        showTime(0);
    }
    static void bind(platform::runtime::Binding<CloudStep>& b) { b.inherit<DisappearStep>(); }
};

class OneSwitchDisplay : public qxgame::display::BaseSwitch {
    MUDRIK_BINDABLE(OneSwitchDisplay, "game.actor.OneSwitchDisplay")
public:
    using BaseSwitch::BaseSwitch;
    static void bind(platform::runtime::Binding<OneSwitchDisplay>& b);
    void onInit() override;
    void onFrame() override;
    // A constant answer, so it depends on neither the switch's state nor its handle; the matching
    // work is in onPoltEvent.
    bool hasPolt() const override { return true; }
    void onPoltEvent() override;
    void setHandle(bool open);
    void setState(bool open);
    bool curState() const;
    std::string curTagName() const;
    const std::shared_ptr<Actor>& handle() const { return _handle; }
    void dispose() override;

private:
    // Starts out null, so callers of handle() must test it before use.
    std::shared_ptr<Actor> _handle;
};

class ScaleYSwitch : public qxgame::display::MoveSwitch {
    MUDRIK_BINDABLE(ScaleYSwitch, "game.actor.ScaleYSwitch")
public:
    using MoveSwitch::MoveSwitch;
    static void bind(platform::runtime::Binding<ScaleYSwitch>& b) { b.inherit<MoveSwitch>(); }
    void onInit() override;
    void onFrame() override;
};

class Fence : public qxgame::display::SwitchDisplay {
    MUDRIK_BINDABLE(Fence, "game.actor.Fence")
public:
    using SwitchDisplay::SwitchDisplay;
    static void bind(platform::runtime::Binding<Fence>& b);
    // Plain public values, both 0 until someone sets them; writing one moves nothing by itself.
    double on_y = 0, off_y = 0;
    void onInit() override;
    void onSwitch(bool open) override;
};

// Bomb::attack recognises walls by a dynamic cast to this type, so a subclass would be blasted as
// well.
class Wood : public qxgame::display::MoveSteps {
    MUDRIK_BINDABLE(Wood, "game.actor.Wood")
public:
    using MoveSteps::MoveSteps;
    static void bind(platform::runtime::Binding<Wood>& b);
    void onInit() override;
    // Bomb::attack calls this first and takes the wall off the map right afterwards, holding a
    // shared pointer throughout. The wall must therefore still be fit for a normal removal when
    // this returns.
    void boom();
    std::string getSaveName() const;
};

class LuminousActor : public Actor {
    MUDRIK_BINDABLE(LuminousActor, "game.actor.LuminousActor")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<LuminousActor>& b) { b.inherit<Actor>(); }
    void onInit() override;
};

class JumpSpriteHead : public LuminousActor {
    MUDRIK_BINDABLE(JumpSpriteHead, "game.actor.JumpSpriteHead")
public:
    using LuminousActor::LuminousActor;
    static void bind(platform::runtime::Binding<JumpSpriteHead>& b) { b.inherit<LuminousActor>(); }
    // Overrides the set-up of LuminousActor, which runs for this class only if the override calls
    // it.
    void onInit() override;
    void onFrame() override;

private:
    double _scaleX = 1, _scaleY = 1;
};

class LightSprite : public Actor {
    MUDRIK_BINDABLE(LightSprite, "game.actor.LightSprite")
public:
    explicit LightSprite(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<LightSprite>& b) { b.inherit<Actor>(); }
    void onInit() override;
    void onFrame() override;

private:
    double _spotX = 0, _spotY = 0, _r1 = 10, _r2 = 10, _a = 0;
};

// Behaves exactly like Actor; what it adds is a distinct type and a registered name by which it
// can be told apart. JumpSprite below is the same.
class Ice3 : public Actor {
    MUDRIK_BINDABLE(Ice3, "game.actor.Ice3")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Ice3>& b) { b.inherit<Actor>(); }
};

class JumpSprite : public Actor {
    MUDRIK_BINDABLE(JumpSprite, "game.actor.JumpSprite")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<JumpSprite>& b) { b.inherit<Actor>(); }
};

class Board : public Actor {
    MUDRIK_BINDABLE(Board, "game.actor.Board")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Board>& b) { b.inherit<Actor>(); }
    void onInit() override;
    void onTouchEnd(const platform::display::Touch& t) override;
    const std::shared_ptr<platform::display::TextField>& text() const { return _text; }
    const std::shared_ptr<platform::display::Image>& point() const { return _point; }

private:
    // Both members are null until assigned, and text() and point() pass that null on to the
    // caller.
    std::shared_ptr<platform::display::TextField> _text;
    std::shared_ptr<platform::display::Image> _point;
};

}  // namespace game::actor
