#pragma once
// The base of the HUD over every world: a five-line log, hooks for gold and the hero's
// attributes, and a bridge from touch phases to native keys.
#include <deque>
#include <string>

#include "platform/display/TextField.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace qxgame::display {

class WorldState : public KeyDisplayObject {
    MUDRIK_BINDABLE(WorldState, "qxgame.display.WorldState")
public:
    static void bind(platform::runtime::Binding<WorldState>& b);
    virtual void onGoldUpdate(platform::runtime::Event&) {}
    // "began" presses the key on the native stage, "ended" releases it.
    void onKey(uint32_t key, const std::string& phase);
    virtual void onRoleStateUpdate(data::RoleAttributeData&) {}
    void pushLog(const std::string& text);
    void onFrame() override {}
    void onSUpdate() override;
    std::string logText() const;  // what updateTextLog puts into its field
    void updateTextLog(platform::display::TextField& field) const { field.setText(logText()); }
    void onInit() override;
    const std::deque<std::string>& logs() const { return _logs; }

private:
    std::deque<std::string> _logs;
    int _seconds = 0;
};

}  // namespace qxgame::display
