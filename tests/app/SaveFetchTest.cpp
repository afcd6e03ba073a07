#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "support/app/GameRun.hpp"
#include "support/platform/FakeServer.hpp"

using namespace testing_support;

namespace {

// A device that has its uuid while the save lacks one, and a game server whose first answer to
// the save fetch fails: the program offers retry and ignore.
struct SaveFetch : ::testing::Test {
    TempDir dir;
    FakeServer server;
    std::mutex mutex;
    int fetches = 0;

    SaveFetch() {
        server.http.Post("/mudrik/userdata.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            if (req.get_param_value("func") != "GET") return;
            if (fetches++ == 0) {
                res.status = 503;
                return;
            }
            res.set_content(R"({"code":200,"data":"{\"role_name\":\"阿甘\"}"})", "text/plain");
        });
        ::setenv("MUDRIK_SERVER_ADDRESS", server.start().c_str(), 1);
        writeText(uuidFile(), "u-1");
    }
    ~SaveFetch() override { ::unsetenv("MUDRIK_SERVER_ADDRESS"); }
    std::filesystem::path uuidFile() const { return dir / "store/documents/com.tavelmoor.plomvane/uuid"; }
    // Taps at (x, y) every 30 frames for a while: once the error view stands, a tap reaches it.
    static std::string taps(int x, int y) {
        std::string s;
        for (int f = 30; f <= 300; f += 30)
            s += std::to_string(f) + " touch began " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                 std::to_string(f + 1) + " touch ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return s;
    }
};

// The buttons stand side by side below the text, their tops at four fifths of the 550-high
// stage, centred 100 to either side of the middle of its 978 width.
constexpr int RETRY_X = 489 - 100, IGNORE_X = 489 + 100, BUTTON_Y = 440 + 12;

}  // namespace

TEST_F(SaveFetch, RetryBringsTheServersSaveIn) {
    auto run = runGame(dir, taps(RETRY_X, BUTTON_Y), {"--frames", "400"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(fetches, 2);
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(run.save.value("role_name", ""), "阿甘");
    EXPECT_TRUE(std::filesystem::exists(uuidFile()));
    EXPECT_NE(run.out.find("load map: tmx/campsite.tmx"), std::string::npos) << run.out;
}

TEST_F(SaveFetch, IgnoreDropsTheUuidAndOpensTheCampsite) {
    auto run = runGame(dir, taps(IGNORE_X, BUTTON_Y), {"--frames", "400"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(std::filesystem::exists(uuidFile()));
    EXPECT_NE(run.out.find("load map: tmx/campsite.tmx"), std::string::npos) << run.out;
    ASSERT_TRUE(run.save.is_object());
    EXPECT_FALSE(run.save.contains("role_name"));
}
