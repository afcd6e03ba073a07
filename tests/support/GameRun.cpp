/*
 * Runs the program headless on a storage folder inside a temporary directory and collects its
 * status, its output and the save it leaves. A run from a prepared save writes that file first and
 * then goes through runGame, so both functions must use the same "store" folder.
 */
#include "support/GameRun.hpp"

#include <filesystem>

#include "app/Mudrik.hpp"

namespace testing_support {

GameRun runGame(const TempDir& dir, const std::string& input, const std::vector<std::string>& args) {
    GameRun run;
    auto storage = dir.path() / "store";
    std::filesystem::create_directories(storage);
    std::vector<std::string> all = {"--headless", "--fixed-step", "--storage", storage.string()};
    // With empty input the program gets no --input option at all, rather than an empty file.
    if (!input.empty()) {
        auto file = dir.path() / "input.txt";
        writeText(file, input);
        all.insert(all.end(), {"--input", file.string()});
    }
    all.insert(all.end(), args.begin(), args.end());
    run.status = runProgram(all, run.out);
    // With no .json file the save keeps its initial value; with several, the last one visited
    // wins, in unspecified order.
    for (auto& e : std::filesystem::directory_iterator(storage))
        if (e.path().extension() == ".json") run.save = platform::runtime::Json::parse(readText(e.path()));
    return run;
}

platform::runtime::Json saveWithTool(const std::string& id) {
    using platform::runtime::Json;
    // The same id goes into the material list and _useEquipId, so the equipped tool is one the
    // save also holds.
    Json tool = {{"id", id}, {"num", 1}, {"extendData", nullptr}};
    return Json{{"props",
                 {{"material", Json::array({tool})},
                  {"consumables", Json::array()},
                  {"crest", Json::array()},
                  {"task", Json::array()}}},
                {"_useEquipId", id}};
}

GameRun runGameFromSave(const TempDir& dir, const platform::runtime::Json& save, const std::string& input,
                        const std::vector<std::string>& args) {
    auto storage = dir.path() / "store";
    std::filesystem::create_directories(storage);
    writeText(storage / (std::string(app::Mudrik::SAVE_ID) + ".json"), save.dump());
    return runGame(dir, input, args);
}

}  // namespace testing_support
