#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Host.hpp"

namespace app {

struct Options {
    platform::runtime::HostOptions host;
    std::filesystem::path assets;   // the content folder
    std::filesystem::path storage;  // empty: the default storage folder
    std::string map;                // empty: the campsite, as every run starts
    std::optional<uint64_t> seed;   // none: seeded from the clock
    int64_t loseContextAt = -1;     // frame at which to drop the GPU context and make a new one
    bool traceHero = false;         // one line a frame with the hero's place and action
    bool help = false;
};

extern const char* const USAGE;

// False and a one-line message when an argument or a named file cannot be used.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

}  // namespace app
