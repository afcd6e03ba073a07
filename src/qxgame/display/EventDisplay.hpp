#pragma once
// A rectangle of the map that warps the hero or starts a story when a role's body enters it.
// Its one-shot and availability states are the map's story states, so they outlive the world.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qxgame/display/ActorPolt.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::display {

class BaseRole;

class EventDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(EventDisplay, "qxgame.display.EventDisplay")
public:
    static void bind(platform::runtime::Binding<EventDisplay>& b);
    // The map change of a warp: the script agent's.
    static void agentGoMap(const std::string& map, const std::optional<std::string>& target);
    static inline std::function<void(const std::string&, const std::optional<std::string>&)> goMap =
        agentGoMap;

    explicit EventDisplay(const platform::runtime::Value& entry = platform::runtime::Value::null());

    void onInit() override;
    void onFrame() override;
    virtual void onEvent(BaseRole& role);
    bool isEventOver() const;
    void eventOver();
    void startEvent();
    std::shared_ptr<pugi::xml_document> getPoltAtName(const std::string& name) const {
        return _polts.getPoltAtName(name);
    }
    // For world scripts: the entry its state names, or the flagged one when the state is "默认".
    std::shared_ptr<pugi::xml_document> polt() const;
    bool hasPolt() const { return _polts.has(); }
    void setPolt(const platform::runtime::Value& envelope) { _polts.set(envelope, getName()); }
    std::string type() const;
    bool isOneEvent() const;
    bool available() const;
    void available(bool on);
    int graceSteps() const { return _grace; }
    void debug() override;

    // The extent of the sensor body (the entry's until the body exists), not of the display.
    double width() const override;
    double height() const override;

    std::string hitType = "role";
    double rectWidth = 0, rectHeight = 0;  // as the entry gives them

protected:
    std::string getEventPolt() const;
    PoltList _polts;
    int _grace = 3;

private:
    void warp(BaseRole& role);
    platform::display::Rectangle bodyBounds() const;
    bool _debugDrawn = false;
};

}  // namespace qxgame::display
