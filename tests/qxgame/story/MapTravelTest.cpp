#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/files/Files.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/Dialog.hpp"
#include "qxgame/display/PoltSelect.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/script/Script.hpp"
#include "support/FakeAssets.hpp"
#include "support/Support.hpp"

using namespace qxgame::core;

namespace {
class Starter : public CoreStarup {
public:
    explicit Starter(platform::runtime::EventDispatcher& n) : native(n) {}
    platform::runtime::EventDispatcher& native;
    bool ready = false;
    void start() {
        initRenderCore(
            "project.xml",
            [this] {
                core()->addEventListener(qxgame::event::GameCoreEvent::GAME_CORE_INIT_COMPLETE,
                                         [this](platform::runtime::Event&) { ready = true; });
            },
            550, native, 1280, 720, true, false);
    }
};

struct MapTravel : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    ~MapTravel() override {
        GameCore::currentWorld(nullptr);
        GameCore::initScript = nullptr;
        ScriptCore::scriptCore = nullptr;
        qxgame::script::Script::shutdown();
        platform::anim::Juggler::shared().purge();
        DataCore::assetsMap = nullptr;
        DataCore::mapAssets = nullptr;
        platform::files::Folders::application().clear();
    }
    static bool inWorld(const std::string& map) {
        return platform::assets::pumpUntil([&] {
            platform::anim::Juggler::shared().advanceTime(0.01);
            auto w = GameCore::currentWorld();
            return w && w->targetName() == map;
        });
    }
};
}  // namespace

TEST_F(MapTravel, GoMapEntersAtTheMapLeftAndRecordsTheTrip) {
    platform::files::Folders::application() = MUDRIK_DEMO_ASSETS;
    qxgame::display::registerDisplayClasses();
    ScriptCore::install();
    platform::runtime::EventDispatcher native;
    Starter s(native);
    s.start();
    ASSERT_TRUE(platform::assets::pumpUntil([&] {
        platform::anim::Juggler::shared().advanceTime(0.01);
        return s.ready;
    }));
    s.core()->initTMXMap("", std::string("campsite.tmx"), std::string("campsite_house"),
                         std::vector<std::string>{});
    ASSERT_TRUE(inWorld("campsite"));

    qxgame::script::Script::execute("goMap('forest1');");
    ASSERT_TRUE(inWorld("forest1"));
    EXPECT_EQ(GameCore::currentWorld()->mapTargetNpcName(), "campsite");
    EXPECT_EQ(DataCore::getString("go_map_forest1"), "end");
    EXPECT_EQ(DataCore::getString("saveMap"), "forest1.tmx");
    EXPECT_EQ(DataCore::getString("saveMapTarget"), "campsite");

    qxgame::script::Script::execute("goMap('campsite', 'campsite_house');");
    ASSERT_TRUE(inWorld("campsite"));
    EXPECT_EQ(GameCore::currentWorld()->mapTargetNpcName(), "campsite_house");
    s.core()->stage()->dispose();
}

TEST_F(MapTravel, TheCampsiteHouseTalksAndRemembersTheTalk) {
    platform::files::Folders::application() = MUDRIK_DEMO_ASSETS;
    qxgame::display::registerDisplayClasses();
    ScriptCore::install();
    platform::runtime::EventDispatcher native;
    Starter s(native);
    s.start();
    ASSERT_TRUE(platform::assets::pumpUntil([&] {
        platform::anim::Juggler::shared().advanceTime(0.01);
        return s.ready;
    }));
    s.core()->initTMXMap("", std::string("campsite.tmx"), std::string("campsite_house"),
                         std::vector<std::string>{});
    ASSERT_TRUE(inWorld("campsite"));
    auto world = GameCore::currentWorld();
    auto house = world->getActorFormName("campsite_house");
    ASSERT_TRUE(house);
    ASSERT_TRUE(house->getPoltAtName("语录"));

    std::vector<std::string> said;
    std::shared_ptr<qxgame::display::PoltSelect> menu;
    auto keepDialog = PoltSystem::defaultDialogClass;
    auto keepSelect = PoltSystem::defaultPoltSelectClass;
    PoltSystem::defaultDialogClass = [&](const std::string& t) {
        said.push_back(t);
        return qxgame::display::Dialog::create(t);
    };
    PoltSystem::defaultPoltSelectClass = [&](pugi::xml_node x, std::function<void(pugi::xml_node)> back) {
        said.push_back(std::string("? ") + x.attribute("message").value());
        return menu = std::make_shared<qxgame::display::PoltSelect>(x, std::move(back));
    };
    auto& runner = *world->poltSystem;
    runner.polt(*house, false);
    runner.onFrame();
    for (int i = 0; i < 500 && runner.isRuning; ++i) {
        if (menu) {
            auto m = menu;
            menu = nullptr;
            m->onDown(74);  // the first option
        } else if (auto d = runner.currentDialog) {
            d->quick();
            d->quick();
            for (int k = 0; k < 30 && runner.currentDialog == d; ++k) d->onFrame();
        }
    }
    PoltSystem::defaultDialogClass = keepDialog;
    PoltSystem::defaultPoltSelectClass = keepSelect;
    EXPECT_FALSE(runner.isRuning);
    EXPECT_EQ(said, (std::vector<std::string>{"欢迎来到营地！", "? 要听听森林的事吗？",
                                              "森林在右边，小心豆腐怪。"}));
    EXPECT_TRUE(PoltCore::hasEvent("demo_talked"));
    s.core()->stage()->dispose();
}
