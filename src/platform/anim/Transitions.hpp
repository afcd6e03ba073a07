#pragma once
// Easing curves by name: ratio 0..1 in, progress out (0 at the start, 1 at the end).
#include <string_view>

namespace platform::anim {

using Transition = double (*)(double ratio);

// "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", and the same four forms of
// "...Back", "...Elastic" and "...Bounce". Null for an unknown name.
Transition findTransition(std::string_view name);
// As findTransition, but an unknown name is a programming error and throws.
Transition transition(std::string_view name);

}  // namespace platform::anim
