#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Stage.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/BaseRole.hpp"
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
}  // namespace

// The forest's monster runs on its own AI file: with the hero standing in its reach, it
// attacks and its hits land.
TEST(TofuAttack, TheForestMonsterHurtsAHeroInItsReach) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    testing_support::ManualClockScope clock;
    platform::runtime::Random::seed(1);  // the monster's choices repeat
    platform::files::Folders::application() = MUDRIK_DEMO_ASSETS;
    qxgame::display::registerDisplayClasses();
    ScriptCore::install();
    qxgame::ai::AiHeart::install();
    platform::runtime::EventDispatcher native;
    Starter s(native);
    s.start();
    ASSERT_TRUE(platform::assets::pumpUntil([&] {
        platform::anim::Juggler::shared().advanceTime(0.01);
        return s.ready;
    }));
    platform::display::Stage::setCurrent(s.core()->stage());  // culling measures against it
    s.core()->initTMXMap("", std::string("forest1.tmx"), std::nullopt, std::vector<std::string>{"gqq1"});
    ASSERT_TRUE(platform::assets::pumpUntil([&] {
        platform::anim::Juggler::shared().advanceTime(0.01);
        auto w = GameCore::currentWorld();
        return w && w->targetName() == "forest1" && w->role();
    }));
    auto world = GameCore::currentWorld();
    auto hero = world->role();
    std::shared_ptr<qxgame::display::BaseRole> tofu;
    for (auto& r : world->roles())
        if (r != hero && r->targetName() == "tofu1") tofu = r;
    ASSERT_TRUE(tofu);
    hero->ai = false;
    int start = hero->hp();
    ASSERT_GT(start, 0);
    platform::runtime::Event frame("enterFrame");
    int steps = 0;
    for (; steps < 600 && hero->hp() >= start; ++steps) {
        // Keep the hero where the monster can reach him: just in front of it.
        if (std::abs(hero->x() - tofu->x()) > 90) {
            double x = tofu->x() + (tofu->x() > hero->x() ? -60 : 60);
            if (hero->body()) hero->body()->setPosition({x, hero->y()});
            hero->setX(x);
        }
        clock.advance(1.0 / 60);
        world->onFrameUpdate(&frame);
    }
    EXPECT_LT(hero->hp(), start) << "after " << steps << " steps";

    GameCore::currentWorld(nullptr);
    GameCore::initScript = nullptr;
    ScriptCore::scriptCore = nullptr;
    qxgame::script::Script::shutdown();
    platform::anim::Juggler::shared().purge();
    DataCore::assetsMap = nullptr;
    DataCore::mapAssets = nullptr;
    platform::files::Folders::application().clear();
    platform::display::Stage::setCurrent(nullptr);
    s.core()->stage()->dispose();
}
