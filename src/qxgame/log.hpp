#pragma once
// The framework's log line: "[GameCore] " then each value's text followed by a blank.
#include <string>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"

namespace qxgame {

namespace detail {
inline std::string logText(const platform::runtime::Value& v) {
    return platform::runtime::toString(v);
}
}  // namespace detail

template <class... T>
void log(const T&... values) {
    std::string line = "[GameCore] ";
    ((line += detail::logText(platform::runtime::Value(values)), line += ' '), ...);
    platform::runtime::trace(line);
}

}  // namespace qxgame
