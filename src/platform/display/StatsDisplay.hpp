#pragma once
// A small box of figures for developers: frames drawn in the last second, draw calls of the
// last drawn frame and the memory the process holds, in megabytes.
#include <memory>
#include <string>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace platform::display {

class StatsDisplay : public Sprite {
public:
    static constexpr double WIDTH = 60, HEIGHT = 45;
    StatsDisplay();
    // After each drawn frame, with the clock in seconds.
    void update(int drawCalls, double now);
    const std::string& text() const { return _text->text(); }
    // Resident memory of this process in bytes; 0 where the system does not tell.
    static double memoryInUse();

private:
    std::shared_ptr<Quad> _background;
    std::shared_ptr<TextField> _text;
    double _since = -1;
    int _frames = 0, _fps = 0;
};

}  // namespace platform::display
