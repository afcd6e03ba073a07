#pragma once
// Input as the program sees it: key codes in the program's numbering (letters as their
// upper-case character codes, so A is 65), touches with phases.
#include <cstdint>
#include <string>

#include "platform/runtime/EventDispatcher.hpp"

namespace platform::input {

namespace KeyCode {
constexpr uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, ESCAPE = 27,
                   SPACE = 32;
constexpr uint32_t LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
constexpr uint32_t A = 65, D = 68, I = 73, J = 74, K = 75, O = 79, P = 80, S = 83, U = 85, W = 87;
constexpr uint32_t BACK = 16777238;  // the phone's back key
}  // namespace KeyCode

namespace EventType {
inline const std::string KEY_DOWN = "keyDown";
inline const std::string KEY_UP = "keyUp";
inline const std::string TOUCH = "touch";
inline const std::string ACTIVATE = "activate";
inline const std::string DEACTIVATE = "deactivate";
inline const std::string TEXT_INPUT = "textInput";
// A pointer released: the runtime's own click, raised after the touch that ended it.
inline const std::string CLICK = "click";
}  // namespace EventType

class KeyboardEvent : public runtime::Event {
public:
    KeyboardEvent(std::string type, uint32_t keyCode, uint32_t charCode = 0, bool bubbles = false)
        : Event(std::move(type), bubbles), keyCode(keyCode), charCode(charCode) {}
    uint32_t keyCode;
    uint32_t charCode;
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

enum class TouchPhase { Began, Moved, Ended, Hover };
const char* phaseName(TouchPhase p);  // "began", "moved", "ended", "hover"

// A raw pointer event in window pixels; the display layer maps it onto the stage.
class TouchInputEvent : public runtime::Event {
public:
    TouchInputEvent(int id, TouchPhase phase, double x, double y)
        : Event(EventType::TOUCH), id(id), phase(phase), x(x), y(y) {}
    int id;
    TouchPhase phase;
    double x, y;
};

class TextInputEvent : public runtime::Event {
public:
    explicit TextInputEvent(std::string text) : Event(EventType::TEXT_INPUT), text(std::move(text)) {}
    std::string text;
};

// SDL key symbol to the program's key code; 0 for keys the program has no code for.
uint32_t keyCodeFromSdl(int32_t sdlKey);

}  // namespace platform::input
