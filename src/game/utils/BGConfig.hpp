#pragma once
// The parallax background sets that a map names in its "bg" attribute: three picture layers,
// back to front, and the music.
#include <string>

#include "platform/runtime/Value.hpp"

namespace game::utils {

struct BGConfig {
    // Each an array of layer records {align, name, move, moveY, scale} and one {type: "sound", name}.
    static const platform::runtime::Value& glacier();
    static const platform::runtime::Value& desert();
    static const platform::runtime::Value& volcano();
    static const platform::runtime::Value& cave();
    static const platform::runtime::Value& forest();
    // The set of that name; null for a name that is none of the five.
    static platform::runtime::Value get(const std::string& name);
    // All five by name, the form the map loader looks "bg" up in.
    static platform::runtime::Value table();
};

}  // namespace game::utils
