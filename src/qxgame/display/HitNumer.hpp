#pragma once
// The hero's combo counter, shown in front of the world: the count of hits in a row followed
// by "h". It pops up on each hit, stays for a second, fades, and once faded ends the run.
#include <memory>

#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class BaseRole;

class HitNumer : public DisplayObjectContainer {
    MUDRIK_BINDABLE(HitNumer, "qxgame.display.HitNumer")
public:
    static constexpr int DISPLAY_TIME = 60;  // logic steps the counter stays after a hit
    static void bind(platform::runtime::Binding<HitNumer>& b) { b.inherit<DisplayObjectContainer>(); }

    std::weak_ptr<BaseRole> role;
    const std::shared_ptr<platform::display::TextField>& text() const { return _text; }
    int lastCount() const { return _lastCount; }
    int displayTime() const { return _displayTime; }

    void onInit() override;
    void onFrame() override;

private:
    std::shared_ptr<platform::display::TextField> _text;
    int _lastCount = 0;
    int _displayTime = 0;  // keeps falling below 0 while idle
};

}  // namespace qxgame::display
