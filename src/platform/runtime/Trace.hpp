#pragma once
// The debug output: one line per call, to stderr unless a sink is installed (tests capture it).
#include <functional>
#include <string>
#include <string_view>

namespace platform::runtime {

void trace(std::string_view line);
// The line head + tail, joined without a new string once warm: for lines that may come every step.
void trace(std::string_view head, std::string_view tail);
using TraceSink = std::function<void(std::string_view)>;
// Installs a sink and returns the previous one; an empty sink restores stderr.
TraceSink setTraceSink(TraceSink sink);

}  // namespace platform::runtime
