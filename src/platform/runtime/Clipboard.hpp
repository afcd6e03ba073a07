#pragma once
// The system clipboard's text. SDL's clipboard where the video driver has one; an in-process
// copy always, so that a run without a video driver (and its tests) still reads back a copy.
#include <string>

namespace platform::runtime::clipboard {

void setText(const std::string& text);
std::string text();

}  // namespace platform::runtime::clipboard
