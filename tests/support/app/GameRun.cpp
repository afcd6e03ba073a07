/*
 * Runs the game binary as a separate process and reads back its exit status, output and save. A
 * save given by the test is written into the store folder first, then runGame adds the input file
 * and arguments, runs the program and parses the JSON file left there. The title helpers work out
 * where Play stands from the demo's own map and put a tap before the test's input. heroTrace,
 * firstFrame and dump turn the output into hero positions, and placedObject gives map boxes to
 * compare them with.
 */
#include "support/app/GameRun.hpp"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "app/Mudrik.hpp"

namespace testing_support {

GameRun runGame(const TempDir& dir, const std::string& input, const std::vector<std::string>& args) {
    GameRun run;
    auto storage = dir.path() / "store";
    // The folder must exist even if the run writes nothing, since directory_iterator throws on a
    // missing one.
    std::filesystem::create_directories(storage);
    std::vector<std::string> all = {"--headless", "--fixed-step", "--storage", storage.string()};
    if (!input.empty()) {
        // The input file lies beside the store folder, not in it, so the storage holds what the
        // run itself reads and writes.
        auto file = dir.path() / "input.txt";
        writeText(file, input);
        all.insert(all.end(), {"--input", file.string()});
    }
    all.insert(all.end(), args.begin(), args.end());
    run.status = runProgram(all, run.out);
    // Looks at the top level of the storage and not into subfolders. A save that the test put
    // there is found too, so a run that writes none gives back the one it started from.
    for (auto& e : std::filesystem::directory_iterator(storage))
        if (e.path().extension() == ".json") run.save = platform::runtime::Json::parse(readText(e.path()));
    return run;
}

platform::runtime::Json saveWithTool(const std::string& id) {
    using platform::runtime::Json;
    Json tool = {{"id", id}, {"num", 1}, {"extendData", nullptr}};
    return Json{{"props",
                 {{"material", Json::array({tool})},
                  {"consumables", Json::array()},
                  {"crest", Json::array()},
                  {"task", Json::array()}}},
                {"_useEquipId", id}};
}

ScreenPoint playButton() {
    const double zoom = 1.05, stageHeight = 550;
    std::string demo = MUDRIK_DEMO_ASSETS;
    pugi::xml_document tmx;
    EXPECT_TRUE(tmx.load_file((demo + "/tmx/campsite.tmx").c_str()));
    auto extend = platform::runtime::Json::parse(
        tmx.select_node("//property[@name='extend']").node().attribute("value").value());
    for (auto& npc : extend["npc"])
        if (npc.value("instanceName", "") == "campsite_house")
            return {npc.value("x", 0.0) * zoom, (stageHeight / 2 + 100) * zoom};
    ADD_FAILURE() << "no campsite_house in the campsite";
    return {};
}

// For the default frames and the point (105, 393.75) this gives "8 touch began 105 393.75" and "9
// touch ended 105 393.75", each ended by a newline so that more input can follow directly.
std::string tapPlay(int began, int ended) {
    auto at = playButton();
    std::ostringstream s;
    s << began << " touch began " << at.x << ' ' << at.y << '\n'
      << ended << " touch ended " << at.x << ' ' << at.y << '\n';
    return s.str();
}

// Works on its own copy, so the caller's tree stays as it was. Flags already in the list are kept,
// and an existing role_name is not replaced.
platform::runtime::Json seenPrologue(platform::runtime::Json save) {
    auto& flags = save["poltEvents"];
    if (!flags.is_array()) flags = platform::runtime::Json::array();
    flags.push_back("已出现过序章");
    // Named at the first start, before the prologue: the campsite asks no name again.
    if (!save.contains("role_name")) save["role_name"] = "阿丘";
    return save;
}

void writeSave(const std::filesystem::path& storage, const platform::runtime::Json& save) {
    std::filesystem::create_directories(storage);
    writeText(storage / (std::string(app::Mudrik::SAVE_ID) + ".json"), save.dump());
}

// The input goes after the tap with its frame numbers unchanged, so a test has to number its lines
// with the tap on frames 8 and 9 in mind.
GameRun runPastTitle(const TempDir& dir, const std::string& input, const std::vector<std::string>& args,
                     const platform::runtime::Json& save) {
    return runGameFromSave(dir, seenPrologue(save), tapPlay() + input, args);
}

std::vector<std::string> pastTitle(const std::filesystem::path& storage, const std::string& input) {
    writeSave(storage, seenPrologue());
    auto file = storage / "title-input.txt";
    writeText(file, tapPlay() + input);
    return {"--input", file.string()};
}

GameRun runGameFromSave(const TempDir& dir, const platform::runtime::Json& save, const std::string& input,
                        const std::vector<std::string>& args) {
    writeSave(dir.path() / "store", save);
    return runGame(dir, input, args);
}

// Picks the hero lines out of mixed output: "hero 12 340.5 210 run" gives frame 12, x 340.5, y 210
// and action "run". A line without three readable numbers is skipped; one without an action is
// kept with an empty one.
std::vector<HeroFrame> heroTrace(const std::string& out) {
    std::vector<HeroFrame> trace;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("hero ", 0) != 0) continue;
        std::istringstream fields(line.substr(5));
        HeroFrame f;
        if (fields >> f.frame >> f.x >> f.y) {
            fields >> f.action;
            trace.push_back(f);
        }
    }
    return trace;
}

// The pointer leads into the given vector, so the trace must outlive it and stay unchanged while
// it is used.
const HeroFrame* firstFrame(const std::vector<HeroFrame>& trace,
                            const std::function<bool(const HeroFrame&)>& test) {
    for (auto& f : trace)
        if (test(f)) return &f;
    return nullptr;
}

std::string dump(const std::vector<HeroFrame>& trace, int64_t from, int64_t to) {
    std::ostringstream s;
    for (auto& f : trace)
        if (f.frame >= from && f.frame <= to)
            s << f.frame << ' ' << f.x << ' ' << f.y << ' ' << f.action << '\n';
    return s.str();
}

// The box is in map units, without the zoom that playButton applies. Its corner is the object's
// spot plus the atlas root's px and py, and its size is that of the atlas's first frame: x = 300
// with px = -40 and width 80 gives left 260 and centre 300.
Placed placedObject(const std::string& map, const std::string& instance) {
    std::string demo = MUDRIK_DEMO_ASSETS;
    pugi::xml_document tmx;
    EXPECT_TRUE(tmx.load_file((demo + "/tmx/" + map).c_str())) << map;
    auto extend = platform::runtime::Json::parse(
        tmx.select_node("//property[@name='extend']").node().attribute("value").value());
    for (auto& npc : extend["npc"]) {
        if (npc.value("instanceName", "") != instance) continue;
        pugi::xml_document atlas;
        EXPECT_TRUE(atlas.load_file((demo + "/" + npc.value("path", "")).c_str()));
        auto root = atlas.document_element();
        auto frame = root.first_child();
        return {npc.value("x", 0.0) + root.attribute("px").as_double(),
                npc.value("y", 0.0) + root.attribute("py").as_double(), frame.attribute("width").as_double(),
                frame.attribute("height").as_double()};
    }
    ADD_FAILURE() << "no " << instance << " in " << map;
    return {};
}

}  // namespace testing_support
