#pragma once
// One headless, fixed-step run of the game binary on the demo, with an input script and a
// storage folder of its own, and the save it left.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Json.hpp"
#include "support/platform/Support.hpp"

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

// ---- the title: every start shows it at the campsite, and Play moves on ----
struct ScreenPoint {
    double x = 0, y = 0;
};
// Where the title's Play button stands on the 978 x 550 screen of a headless run: under the
// campsite's house, at half the stage height plus 100, with the camera at the map's top left
// (the house stands near its left edge) and the game's zoom of 1.05.
ScreenPoint playButton();
// Input lines that tap Play on the frames given. The campsite is up before the first frame; the
// world's fade cover over it, which takes touches, is gone after its ten steps (five frames).
std::string tapPlay(int began = 8, int ended = 9);
// The tree with the story flag of a player who has seen the prologue, so that Play goes straight
// on to the campsite, and a name when it has none (such a player was named at the first start).
platform::runtime::Json seenPrologue(platform::runtime::Json save = platform::runtime::Json::object());
// Writes the tree where a run with --storage dir reads its save.
void writeSave(const std::filesystem::path& storage, const platform::runtime::Json& save);
// A run from seenPrologue(save) that taps Play first, then plays the input.
GameRun runPastTitle(const TempDir& dir, const std::string& input, const std::vector<std::string>& args,
                     const platform::runtime::Json& save = platform::runtime::Json::object());

// For runs started by hand with --storage storage: writes seenPrologue() there and an input file
// that taps Play before the input, and gives the arguments that play it.
std::vector<std::string> pastTitle(const std::filesystem::path& storage, const std::string& input = "");

// One frame of a run with --trace-hero: where the hero stood after it and what it showed.
struct HeroFrame {
    int64_t frame = 0;
    double x = 0, y = 0;
    std::string action;
};
std::vector<HeroFrame> heroTrace(const std::string& out);
// The first traced frame that passes the test, or nullptr.
const HeroFrame* firstFrame(const std::vector<HeroFrame>& trace,
                            const std::function<bool(const HeroFrame&)>& test);
// The traced frames from..to, one a line, for failure messages.
std::string dump(const std::vector<HeroFrame>& trace, int64_t from, int64_t to);

// A demo map's object as placed: the box of its picture around its spot.
struct Placed {
    double left = 0, top = 0, width = 0, height = 0;
    double centre() const { return left + width / 2; }
};
Placed placedObject(const std::string& map, const std::string& instance);

}  // namespace testing_support
