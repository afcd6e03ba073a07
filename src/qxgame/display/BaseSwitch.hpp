#pragma once
// A switch bound by name to a switch target of the same level.
#include <memory>
#include <string>

#include "qxgame/display/SwitchDisplay.hpp"

namespace qxgame::display {

class BaseSwitch : public EventActor {
    MUDRIK_BINDABLE(BaseSwitch, "qxgame.display.BaseSwitch")
public:
    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<BaseSwitch>& b);

    void switchDisplay(const std::string& name);
    const std::string& switchDisplay() const { return _target; }
    // Looked up by name until found, then kept.
    std::shared_ptr<SwitchDisplay> getSwitchDisplay();
    bool isOpen() const { return _isOpen; }
    void isOpen(bool on) { _isOpen = on; }

protected:
    std::string _target;
    std::weak_ptr<SwitchDisplay> _found;
    bool _isOpen = false;
};

}  // namespace qxgame::display
