#pragma once
// One headless, fixed-step run of the game binary on the demo, with an input script and a
// storage folder of its own, and the save it left.
#include <string>
#include <vector>

#include "platform/runtime/Json.hpp"
#include "support/Support.hpp"

namespace testing_support {

struct GameRun {
    int status = -1;
    std::string out;
    platform::runtime::Json save;  // null when the run left no save
};

// Runs with --headless --fixed-step --storage, --input (when input is not empty) and args.
GameRun runGame(const TempDir& dir, const std::string& input, const std::vector<std::string>& args);

}  // namespace testing_support
