#pragma once
// Small seams for the toolkit's tests: a stage to touch, taps and drags on it.
#include <memory>

#include "platform/display/Stage.hpp"

namespace ui_support {

inline std::shared_ptr<platform::display::Stage> makeStage(double w = 976, double h = 550) {
    return std::make_shared<platform::display::Stage>(w, h);
}

inline void tap(platform::display::Stage& s, double x, double y, int id = 0) {
    s.processTouch(id, platform::display::TouchPhase::BEGAN, x, y);
    s.processTouch(id, platform::display::TouchPhase::ENDED, x, y);
}

// Began, then `steps` moves of (dx, dy) each, then ended where the last move left it.
inline void drag(platform::display::Stage& s, double x, double y, double dx, double dy, int steps = 5,
                 int id = 0) {
    s.processTouch(id, platform::display::TouchPhase::BEGAN, x, y);
    for (int i = 1; i <= steps; ++i)
        s.processTouch(id, platform::display::TouchPhase::MOVED, x + dx * i, y + dy * i);
    s.processTouch(id, platform::display::TouchPhase::ENDED, x + dx * steps, y + dy * steps);
}

}  // namespace ui_support
