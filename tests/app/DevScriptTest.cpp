#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "support/platform/Support.hpp"

using testing_support::TempDir;

namespace {

int runShell(const std::string& command, std::string& out) {
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// `./dev run` from another folder: the game's relative paths are that folder's, and a run with
// no display says that it goes headless and how to stop it.
TEST(DevScript, RunTakesRelativePathsFromTheCallersFolder) {
    TempDir dir;
    auto dev = std::filesystem::path(MUDRIK_DEMO_ASSETS).parent_path().parent_path() / "dev";
    std::string out;
    int rc =
        runShell("cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY MUDRIK_RUN_BINARY='" +
                     MUDRIK_BINARY + "' '" + dev.string() +
                     "' run -- --fixed-step --frames 60 --screenshot shot.png --storage store",
                 out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("running headless; stop with Ctrl+C, or pass --frames N"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png")) << out;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "store")) << out;
}
