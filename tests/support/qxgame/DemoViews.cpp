/*
 * Gives a test a stage on which the demo's views can open, with their files loaded from the demo
 * assets. The constructor sets up the stage and view stack, queues the files, and blocks until
 * loading ends before it publishes the store through DataCore. From then on time moves only
 * through advance() and input comes through tap().
 */
#include "support/qxgame/DemoViews.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Touch.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"

namespace testing_support {

namespace fs = std::filesystem;
using qxgame::core::DataCore;

std::vector<std::string> DemoViews::documentNames() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::path(MUDRIK_DEMO_ASSETS) / "ui" / "view"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; sorting gives tests the same sequence on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

DemoViews::DemoViews(double stageWidth, const std::vector<std::string>& morePaths) {
    stage = std::make_shared<platform::display::Stage>(stageWidth, 550);
    root = std::make_shared<platform::display::Sprite>();
    platform::display::Stage::setCurrent(stage);
    stage->addChild(root);
    qxgame::core::SceneCore::init(root);
    store = std::make_shared<platform::assets::AssetStore>(MUDRIK_DEMO_ASSETS);
    std::vector<std::string> paths;
    for (auto& n : documentNames()) paths.push_back("ui/view/" + n + ".json");
    // An atlas needs both its picture and the XML that cuts it up, so the two are queued together.
    for (const char* atlas : {"ui/com", "ui/loadings", "ui/network"}) {
        paths.push_back(std::string(atlas) + ".png");
        paths.push_back(std::string(atlas) + ".xml");
    }
    for (auto& e : fs::directory_iterator(fs::path(MUDRIK_DEMO_ASSETS) / "data"))
        if (e.path().extension() == ".xml") paths.push_back("data/" + e.path().filename().string());
    paths.insert(paths.end(), morePaths.begin(), morePaths.end());
    store->enqueue(paths);
    bool done = false;
    // The callback reports progress, and 1 means finished: 0.5 leaves done false. It writes to a
    // local variable, so the wait has to happen in this constructor.
    store->loadQueue([&](double p) { done = p >= 1; });
    EXPECT_TRUE(platform::assets::pumpUntil([&] { return done; })) << "the demo's view assets did not load";
    // A separate failure for each file names its path, and the fixture is still built with what
    // did load.
    for (auto& e : store->errors()) ADD_FAILURE() << "demo asset: " << e.path;
    // Takes the place of the empty fake store that _scope installed, so lookups now reach the
    // loaded demo files.
    DataCore::otherAssets = std::make_shared<qxgame::core::StoreSource>(store);
}

DemoViews::~DemoViews() {
    // The juggler is shared by the process; purging it first keeps animations of these views from
    // running on after their stage is disposed or into the next test.
    platform::anim::Juggler::shared().purge();
    qxgame::core::SceneCore::_main = nullptr;
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
}

void DemoViews::advance(double seconds) {
    // Whole frames, so that the juggler and the clock never part.
    int frames = static_cast<int>(seconds * 60 + 0.5);
    // The count is rounded to the nearest frame: 0.1 s gives 6 frames, 0.01 s gives 1, and 0.005 s
    // gives none. The clock moves first, so animation callbacks read the time of their own frame.
    for (int i = 0; i < frames; ++i) {
        clock.advance(1.0 / 60);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
    }
}

// Press and release fall on the same point with no time between them, under touch id 0.
void DemoViews::tap(double x, double y) {
    stage->processTouch(0, platform::display::TouchPhase::BEGAN, x, y);
    stage->processTouch(0, platform::display::TouchPhase::ENDED, x, y);
}

}  // namespace testing_support
