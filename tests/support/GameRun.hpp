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
// The same run from a given save: the tree is written under the game's save id in the storage
// folder first, so the game starts on it as on a player's own.
// A save whose bag holds one of the tool and has it equipped ("_useEquipId"): the game's hero
// strikes with J only with something equipped.
platform::runtime::Json saveWithTool(const std::string& id);
GameRun runGameFromSave(const TempDir& dir, const platform::runtime::Json& save, const std::string& input,
                        const std::vector<std::string>& args);

}  // namespace testing_support
