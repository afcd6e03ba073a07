#pragma once
// The whole program in the test's process: a headless host, the document class with the
// game's start-up on the bundled demo, the fake native extension and a storage folder of its
// own, driven frame by frame on a manual clock. Statics the run leaves behind are reset.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Host.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/platform/Support.hpp"

namespace app {
class Mudrik;
class GameMain;
}  // namespace app

namespace testing_support {

class BootRun {
public:
    BootRun();
    ~BootRun();
    TempDir dir;
    FakeExtensionScope sdk;
    ManualClockScope clock;
    platform::runtime::Host host;
    std::unique_ptr<app::Mudrik> mudrik;

    std::filesystem::path storage() const { return dir / "store"; }
    std::filesystem::path uuidFile() const;
    // Opens the host and makes the document class; false (with a failure) when no offscreen GL.
    bool start();
    app::GameMain& main() const;
    // Runs native frames (1/30 s each, as the "low" render type does) until done() holds.
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 2000);
    void frames(int n);
    // Waits for the campsite's title, gives the name it asks for when the save has none, and taps
    // its Play button where it stands on the screen; whether Play was pressed.
    bool tapPlay();
    // The current world's map name, "" without one.
    static std::string worldName();
};

}  // namespace testing_support
