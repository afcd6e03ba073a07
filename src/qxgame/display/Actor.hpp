#pragma once
// A map object or NPC: a sprite-sheet movie with frame bodies, a plot list, a talk range and
// a saved position.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "qxgame/display/ActorPolt.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/MovieDisplay.hpp"

namespace qxgame::display {

class BaseRole;

class Actor : public MovieDisplay {
    MUDRIK_BINDABLE(Actor, "qxgame.display.Actor")
public:
    // Classes the level builds sheet and skeletal actors with when the data names none.
    static inline std::string defaultSpriteClass;
    static inline std::string defaultDragonClass;

    explicit Actor(const std::string& target = "", int fps = 24) : MovieDisplay(target, fps) {}
    ~Actor() override;
    static void bind(platform::runtime::Binding<Actor>& b);
    bool isActorBody() const override { return true; }

    // Read by the world's talk tip; change it through setShow.
    bool show = true;
    void setShow(bool on);
    void setVisible(bool v) override;

    void onInit() override;
    void onFrame() override;
    void draw(bool force = false) override;

    std::shared_ptr<pugi::xml_document> getPoltAtName(const std::string& name) const {
        return _polts.getPoltAtName(name);
    }
    virtual std::string getEventPolt() const;
    // The plot to play now; null below alpha 0.9 or without a plot list.
    virtual std::shared_ptr<pugi::xml_document> polt() const;
    virtual void setPolt(const platform::runtime::Value& envelope) { _polts.set(envelope, getName()); }
    virtual bool hasPolt() const { return _polts.has(); }
    const PoltList& poltList() const { return _polts; }
    virtual void onPoltEvent() {}
    // Whether the role stands within 100 x 64 of the bottom centre of the bounds.
    virtual bool cheakCanMessage(BaseRole& role);

    void updateBody(int entryIndex);
    using BodyDisplayObject::isCanHit;
    void isCanHit(bool on);
    // With a point, saves it; without, saves the own whole position when it changed.
    void lockPoint(std::optional<Point> point = std::nullopt);
    bool isLockPoint() const;
    std::string getPointLockName() const;
    const std::shared_ptr<platform::display::DisplayObject>& nameUiText() const { return _nameUiText; }
    int bodyFrame() const { return _bodyFrame; }
    void dispose() override;

protected:
    PoltList _polts;
    std::shared_ptr<platform::display::DisplayObject> _nameUiText;
    int _bodyFrame = -1;
    int _lockX = 0, _lockY = 0;
    std::vector<pugi::xml_node> _entries;

private:
    // Each entry's hit outline as last parsed, with its text: a frame shown again reuses it.
    struct HitOutline {
        int8_t hasPoint = -1;  // whether the entry has one at all; -1 until asked
        bool parsed = false;
        std::string text;
        std::vector<Vec2> points;
    };
    std::vector<HitOutline> _outlines;
};

// Registers the actor, movie, event and switch classes that map data may name.
void registerActorClasses();

}  // namespace qxgame::display
