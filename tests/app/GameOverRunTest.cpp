#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Mudrik.hpp"
#include "platform/runtime/Json.hpp"
#include "support/platform/Support.hpp"

using platform::runtime::Json;
using testing_support::TempDir;

namespace {

// The game started headless in the background, its output going to a file, so that a test can
// watch the save it writes while it plays.
class BackgroundGame {
public:
    BackgroundGame(const TempDir& dir, const std::string& input, const std::vector<std::string>& args)
        : _storage(dir.path() / "store"), _log(dir.path() / "out.txt") {
        std::filesystem::create_directories(_storage);
        auto inputFile = dir.path() / "input.txt";
        testing_support::writeText(inputFile, input);
        std::vector<std::string> all = {MUDRIK_BINARY,     "--headless", "--fixed-step",    "--storage",
                                        _storage.string(), "--input",    inputFile.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        _pid = ::fork();
        if (_pid == 0) {
            int fd = ::open(_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~BackgroundGame() { stop(); }
    // The save as last written, null before the first; false once the game has ended.
    bool running() {
        if (_pid <= 0) return false;
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) _pid = -1;
        return _pid > 0;
    }
    Json save() const {
        auto file = _storage / (std::string(app::Mudrik::SAVE_ID) + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return nullptr;
        // The store writes a temporary file and renames it over the old one: a read sees a whole save.
        return Json::parse(testing_support::readText(file), nullptr, false);
    }
    std::string output() const { return testing_support::readText(_log); }
    void stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

private:
    std::filesystem::path _storage, _log;
    pid_t _pid = -1;
};

}  // namespace

// On forest1 the hero walks up to the tofu and stays there until he falls. A tap on the game-over
// dialog's "继续探险" every 10 frames lands once the view is open (taps before it fall on the world)
// and revives him: the map loads again, and the save written with it spends one of the three free
// revives, counts one game over and keeps the first-revive flag. The game is stopped at that save,
// before the tofu can fell him a second time.
TEST(GameOverRun, ATapOnContinueRevivesTheHeroAndTheReloadSavesIt) {
    TempDir dir;
    // The revive button's centre: the 800-wide dialog is centred on the 978-wide stage.
    const int x = (978 - 800) / 2 + 160 + 270 + 80, y = 110 + 216 + 28;
    std::string input = "5 key down 68\n40 key up 68\n";
    for (int f = 60; f < 6000; f += 10)
        input += std::to_string(f) + " touch began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                 std::to_string(f + 1) + " touch ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
    // A player who has had the game-over lesson: its veil would take the taps on the dialog first.
    std::filesystem::create_directories(dir.path() / "store");
    testing_support::writeText(dir.path() / "store" / (std::string(app::Mudrik::SAVE_ID) + ".json"),
                               R"({"noviceMarkTag": ["010"]})");
    BackgroundGame game(dir, input, {"--frames", "6000", "--seed", "1", "--map", "forest1.tmx"});

    Json saved;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (std::chrono::steady_clock::now() < deadline) {
        Json s = game.save();
        if (s.is_object() && s.value("gameOverCount", 0) >= 1) {
            saved = s;
            break;
        }
        if (!game.running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    game.stop();
    std::string out = game.output();
    ASSERT_TRUE(saved.is_object()) << "no save after a revive\n" << out;
    EXPECT_EQ(saved.value("gameOverCount", 0), 1) << saved.dump();
    EXPECT_EQ(saved.value("rebornNum", 0), 2) << saved.dump();
    EXPECT_EQ(saved.value("saveMap", ""), "forest1.tmx");
    ASSERT_TRUE(saved.contains("poltEvents")) << saved.dump();
    auto& flags = saved["poltEvents"];
    EXPECT_NE(std::find(flags.begin(), flags.end(), "第一次复活"), flags.end()) << flags.dump();
    // Revived on the spot: the forest was loaded twice, the campsite never.
    size_t loads = 0;
    for (size_t at = out.find("load map: tmx/forest1.tmx"); at != std::string::npos;
         at = out.find("load map: tmx/forest1.tmx", at + 1))
        ++loads;
    EXPECT_GE(loads, 2u) << out;
    EXPECT_EQ(out.find("load map: tmx/campsite.tmx"), std::string::npos) << out;
    EXPECT_EQ(out.find("视图类未定义"), std::string::npos) << out;
}
