#pragma once
// A map object or NPC: a story list, a talk range and a saved position.
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {

class BaseRole;

class Actor : public BodyDisplayObject {
    MUDRIK_BINDABLE(Actor, "qxgame.display.Actor")
public:
    static inline std::string defaultSpriteClass;
    static inline std::string defaultDragonClass;
    static void bind(platform::runtime::Binding<Actor>& b) { b.inherit<BodyDisplayObject>(); }
    bool isActorBody() const override { return true; }

    bool show = true;
    platform::runtime::Value polt;  // the story envelope; null without a story
    virtual void setPolt(const platform::runtime::Value& envelope) { polt = envelope; }
    virtual bool hasPolt() const { return !polt.isNullish(); }
    // Whether the role stands within this actor's talk range.
    virtual bool cheakCanMessage(BaseRole&) { return false; }
};

// A rectangle of the map that warps the hero or starts a story when a role's body enters it.
class EventDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(EventDisplay, "qxgame.display.EventDisplay")
public:
    static void bind(platform::runtime::Binding<EventDisplay>& b) { b.inherit<BodyDisplayObject>(); }
    virtual void onEvent(BaseRole&) {}
    double rectWidth = 0, rectHeight = 0;
};

// A dropped item that the hero picks up.
class Spoils : public BodyDisplayObject {
    MUDRIK_BINDABLE(Spoils, "qxgame.display.Spoils")
public:
    static void bind(platform::runtime::Binding<Spoils>& b) { b.inherit<BodyDisplayObject>(); }
    bool isPickUp = false;
    virtual void pickUp(BaseRole&) {}
    // What the loot memory keeps of it when the world goes.
    virtual platform::runtime::Value memoryRecord() const { return platform::runtime::Value::object(); }
};

// A skill or hit effect on the level's role layer.
class EffectDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(EffectDisplay, "qxgame.display.EffectDisplay")
public:
    static void bind(platform::runtime::Binding<EffectDisplay>& b) { b.inherit<BodyDisplayObject>(); }
    int pid = 0;
    std::weak_ptr<BaseRole> role;
};

}  // namespace qxgame::display
