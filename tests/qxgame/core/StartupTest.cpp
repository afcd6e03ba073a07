/*
 * Starts the core as a host would and checks the events, the state and the options that come out
 * of it. Starter hands initRenderCore a callback that registers listeners and notes what is
 * already set up at that point. The tests on a project file pump the main thread until loading
 * reports its end or an error, and then read the recorded events. The rule for the stage size is
 * tested apart, without a start.
 */
#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/utils/SuperTextureAtlas.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;
using qxgame::event::GameCoreEvent;

namespace {
// Keeps the events it hears as text. Load progress is stored with its value, as in load_number=1,
// so order and progress can be compared in one list.
class Starter : public CoreStarup {
public:
    explicit Starter(platform::runtime::EventDispatcher& n) : native(n) {}
    platform::runtime::EventDispatcher& native;  // outlives the core, as the host does
    std::vector<std::string> events;
    bool pictureBeforeMain = false, bubbles = false;
    void start(const std::string& config, const RenderCoreOptions& options = {}) {
        initRenderCore(
            config,
            [this] {
                // Asked inside the callback, since later it could no longer be told whether both
                // were there in time.
                pictureBeforeMain = restoreTextureUtils && core()->baseDisplay == this;
                // The listener copies the pointer e, because the loop variable is gone when an
                // event arrives, while the static name it points to remains.
                for (auto* e : {&GameCoreEvent::FILELOADED, &GameCoreEvent::GAME_CORE_INIT_COMPLETE,
                                &GameCoreEvent::LOAD_NUMBER})
                    core()->addEventListener(*e, [this, e](platform::runtime::Event& ev) {
                        if (*e == GameCoreEvent::LOAD_NUMBER) bubbles = ev.bubbles;
                        events.push_back(*e == GameCoreEvent::LOAD_NUMBER
                                             ? *e + "=" + platform::runtime::toString(ev.data)
                                             : *e);
                    });
            },
            550, native, 1280, 720, true, false, nullptr, options);
    }
};

struct Startup : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    // Clears what a start leaves in static state, so that the next test does not meet old scripts,
    // animations, asset sources or the application folder.
    ~Startup() override {
        qxgame::script::Script::shutdown();
        platform::anim::Juggler::shared().purge();
        DataCore::assetsMap = nullptr;
        DataCore::mapAssets = nullptr;
        platform::files::Folders::application().clear();
    }
};
}  // namespace

TEST(LogicalStageTest, HeightIsAlways550) {
    struct Case {
        double w, h;
        int lw, lh;
    } cases[] = {{1920, 1080, 977, 550}, {1024, 768, 733, 550}, {600, 600, 550, 550}, {0, 0, 800, 550}};
    for (auto c : cases) {
        // The width follows the window's shape and is cut to a whole number: 1920 * 550 / 1080 =
        // 977.8 gives 977. A window without size gets 800 by 550.
        auto s = logicalStage(c.w, c.h, 550);
        EXPECT_EQ(s.width, c.lw) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.lh);
    }
}

TEST_F(Startup, EventsInOrderOnTheProjectFile) {
    platform::files::Folders::application() = std::string(MUDRIK_FIXTURES) + "/startup/good";
    platform::runtime::EventDispatcher native;
    Starter s(native);
    s.start("project.xml");
    // Progress 1 is the last event expected, so waiting for it makes the recorded list complete.
    ASSERT_TRUE(platform::assets::pumpUntil(
        [&] { return std::find(s.events.begin(), s.events.end(), "load_number=1") != s.events.end(); }));
    auto it = std::find(s.events.begin(), s.events.end(), GameCoreEvent::FILELOADED);
    ASSERT_NE(it, s.events.end());
    // The three events come directly one after another, with no other progress in between.
    EXPECT_EQ(*(it + 1), GameCoreEvent::GAME_CORE_INIT_COMPLETE);
    EXPECT_EQ(*(it + 2), "load_number=1");
    EXPECT_EQ(s.events.back(), "load_number=1");
    EXPECT_TRUE(s.bubbles);
    EXPECT_TRUE(s.pictureBeforeMain);
    EXPECT_EQ(DataCore::config->getMainMap(), "campsite.tmx");
    ASSERT_TRUE(DataCore::fightData);
    EXPECT_TRUE(DataCore::fightData->hasData("gqq1"));
}

TEST_F(Startup, MissingListedFileShowsTheErrorAndStops) {
    platform::files::Folders::application() = std::string(MUDRIK_FIXTURES) + "/startup/bad";
    std::string shown;
    platform::runtime::EventDispatcher native;
    Starter s(native);
    s.start("project.xml");
    // Set before the main thread is pumped, so that it is in place when the error is shown.
    DataCore::showErrorText = [&](const std::string& t) { shown = t; };
    EXPECT_TRUE(platform::assets::pumpUntil([&] { return !shown.empty(); }));
    EXPECT_NE(shown.find("Load Error:"), std::string::npos);
    EXPECT_NE(shown.find("data/missing.xml"), std::string::npos);
    // The failed start stays unfinished: the completion event must not follow the error.
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), GameCoreEvent::GAME_CORE_INIT_COMPLETE), 0);
}

TEST_F(Startup, RenderCoreOptionsTakeEffect) {
    struct Case {
        const char* name;
        RenderCoreOptions options;
        bool stats, splitter, multitouch;
    } cases[] = {
        {"defaults", {}, false, false, true},
        {"debug", {true, "auto", true, "auto", 4}, true, false, true},
        {"software, one finger", {false, "auto", false, "software", 0}, false, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is static; without this a row could pass on the value an earlier row left.
        qxgame::utils::SuperTextureAtlas::support = false;
        platform::runtime::EventDispatcher native;
        Starter s(native);
        s.start("", c.options);
        auto& stage = *s.core()->stage();
        EXPECT_EQ(s.core()->stats() != nullptr, c.stats);
        if (c.stats) {
            EXPECT_EQ(s.core()->stats()->parent(), &stage);
            // The display sits flush with the right edge of the stage.
            EXPECT_EQ(s.core()->stats()->x(), stage.stageWidth() - platform::display::StatsDisplay::WIDTH);
            EXPECT_NE(s.core()->stats()->text().find("MEM"), std::string::npos);
        }
        // Of the three rows, only the one with software rendering expects the splitter to be on.
        EXPECT_EQ(qxgame::utils::SuperTextureAtlas::support, c.splitter);
        EXPECT_EQ(stage.multitouchEnabled, c.multitouch);
        EXPECT_EQ(s.core()->renderMode, c.options.runMode);
        EXPECT_EQ(s.core()->antiAliasing, c.options.antiAliasing);
        s.core()->showStats(false);
        EXPECT_FALSE(s.core()->stats());
        // The rows share one juggler, so nothing from this core may stay in it for the next.
        platform::anim::Juggler::shared().purge();
    }
    qxgame::utils::SuperTextureAtlas::support = false;
}
