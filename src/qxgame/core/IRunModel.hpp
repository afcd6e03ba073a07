#pragma once
// Game-mode hooks a world may hold; a true answer takes the event over. No mode of this game
// fills the slot, so every hook is skipped in play.
#include <cstdint>
#include <string>

#include "platform/runtime/Value.hpp"

namespace platform::display {
class DisplayObject;
}
namespace qxgame::display {
class World;
class BaseRole;
class EffectDisplay;
}  // namespace qxgame::display

namespace qxgame::core {

class IRunModel {
public:
    virtual ~IRunModel() = default;
    virtual void message(display::World&, const platform::runtime::Value&) {}
    virtual bool onDown(uint32_t) { return false; }
    virtual bool onUp(uint32_t) { return false; }
    virtual bool onFrame() { return false; }
    virtual bool onFrameOver() { return false; }
    virtual bool onKillRole(display::BaseRole&) { return false; }
    virtual void onAddChild(platform::display::DisplayObject&) {}
    virtual bool onRoleFrame(display::BaseRole&) { return false; }
    virtual bool onEffectPasing(const platform::runtime::Value&) { return false; }
    virtual bool onEffectFrame(display::EffectDisplay&) { return false; }
    virtual bool onMiss(display::BaseRole&) { return false; }
    virtual bool onHurt(display::BaseRole&, int) { return false; }
    virtual void onCDChange(display::BaseRole&, const std::string&) {}
};

}  // namespace qxgame::core
