/*
 * Translates SDL key symbols into the program's key codes and touch phases into their names, with
 * no state of its own.
 */
#include "platform/input/InputEvents.hpp"

#include <SDL.h>

namespace platform::input {

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Hover:
            return "hover";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new phase is not handled.
    return "";
}

uint32_t keyCodeFromSdl(int32_t k) {
    // SDL's letter symbols are the lower-case character codes, so SDLK_d, 100, becomes 100 - 97 +
    // 65 = 68. Digits keep their character codes, and F1 to F12 become 112 to 123.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint32_t>(k - SDLK_a + 'A');
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint32_t>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint32_t>(112 + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::BACKSPACE;
        case SDLK_TAB:
            return KeyCode::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::ALT;
        // Escape and the phone's back key share one code, so KeyCode::ESCAPE is never returned
        // here.
        case SDLK_ESCAPE:  // a desktop's back key
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_LEFT:
            return KeyCode::LEFT;
        case SDLK_UP:
            return KeyCode::UP;
        case SDLK_RIGHT:
            return KeyCode::RIGHT;
        case SDLK_DOWN:
            return KeyCode::DOWN;
        case SDLK_DELETE:
            return 46;
        default:
            return 0;
    }
}

}  // namespace platform::input
