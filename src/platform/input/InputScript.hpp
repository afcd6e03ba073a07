#pragma once
// Key and touch events replayed at given frames, one a line:
//   FRAME key down CODE | FRAME key up CODE | FRAME touch began|moved|ended X Y
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvents.hpp"

namespace platform::input {

struct ScriptedInput {
    int64_t frame = 0;
    bool isKey = true;
    bool down = true;  // keys
    uint32_t keyCode = 0;
    TouchPhase phase = TouchPhase::Began;  // touches
    double x = 0, y = 0;
};

// Nothing and a message naming the line when a line cannot be read.
bool parseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error);

}  // namespace platform::input
