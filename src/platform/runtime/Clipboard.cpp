/*
 * Keeps text both in the process and, when a video driver is running, in SDL's clipboard; reading
 * tries SDL's first and falls back to the in-process copy when that gives nothing.
 */
#include "platform/runtime/Clipboard.hpp"

#include <SDL.h>

namespace platform::runtime::clipboard {

namespace {
std::string& copy() {
    static std::string text;
    return text;
}

bool hasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != nullptr;
}
}  // namespace

void setText(const std::string& text) {
    copy() = text;
    if (hasVideo()) SDL_SetClipboardText(text.c_str());
}

std::string text() {
    if (hasVideo() && SDL_HasClipboardText()) {
        if (char* t = SDL_GetClipboardText()) {
            // SDL hands over the buffer, which must be freed with SDL_free.
            std::string out = t;
            SDL_free(t);
            if (!out.empty()) return out;
        }
    }
    return copy();
}

}  // namespace platform::runtime::clipboard
