#include <gtest/gtest.h>

#include <algorithm>

#include "game/actor/GameActor.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/world/Tower3World.hpp"
#include "game/world/Tower4World.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using platform::anim::Juggler;
using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;

namespace {

// Records the loose files handed over at the start of a queue instead of reading them.
class RecordingBundle : public qxgame::core::WDAssetsManager {
public:
    using WDAssetsManager::WDAssetsManager;
    std::vector<std::string> loose;
    // Names pile up over several queues, so a test that compares two queues has to clear `loose`
    // between them.
    bool enqueue(const std::string& name, std::vector<std::string> resources, int) override {
        if (name == LOOSE_FILES) loose.insert(loose.end(), resources.begin(), resources.end());
        return true;
    }
};

class StandInView : public qxgame::display::DisplayObjectContainer {};

struct TowerWorldsTest : ::testing::Test {
    testing_support::ActorWorld w{"game/world/warps.tmx"};
    testing_support::TempDir dir;
    // Declared after `dir` and so destroyed before it: the directory outlives the game built on
    // its path.
    std::unique_ptr<testing_support::GameScope> game;
    std::shared_ptr<RecordingBundle> bundle;
    std::shared_ptr<qxgame::core::WDAssetsManager> oldBundle;
    std::shared_ptr<game::world::GameWorld> world;
    std::vector<std::shared_ptr<StandInView>> views;

    TowerWorldsTest() {
        game = std::make_unique<testing_support::GameScope>(dir.path());
        // The scroll fragments beside the one the shared table has.
        auto table = game->data.assets->xml["props"]->document_element();
        // Adds ids 6032 to 6035; with 6031 already there, all five fragments exist. `table` is a
        // handle on the shared document, and the rows must be in it before the conversion below
        // reads it.
        for (int i = 2; i <= 5; ++i) {
            auto row = table.append_child("item");
            row.append_attribute("id") = ("603" + std::to_string(i)).c_str();
            row.append_attribute("name") = ("食谱碎片" + std::to_string(i)).c_str();
            row.append_attribute("type") = "6";
        }
        game::utils::DataConversion::conversionPropsData(table);
        game->data.initData();
        game->init();
        // The game's tables join the map sheets, so the one asset set installed on the next line
        // serves both. A table already in `w.sheets` under the same key is replaced.
        for (auto& [k, v] : game->data.assets->xml) w.sheets->xml[k] = v;
        DataCore::otherAssets = w.sheets;
        bundle = std::make_shared<RecordingBundle>(dir.path(), false);
        oldBundle = std::exchange(DataCore::assetsBundle, bundle);
        qxgame::core::SceneCore::init(w.root);
        game::world::registerWorldClasses();
        qxgame::script::Script::init(Value::object());
    }
    ~TowerWorldsTest() override {
        // The factories made by standInView capture this fixture, so they must leave the global
        // registry before it is gone.
        for (auto* v : {"game.view.EndingView", "game.view.JigsawPuzzle"}) ClassRegistry::global().remove(v);
        qxgame::script::Script::shutdown();
        Juggler::shared().purge();
        qxgame::core::SceneCore::init(nullptr);
        DataCore::assetsBundle = oldBundle;
    }
    void standInView(const std::string& cls) {
        // `views` keeps a share of each view, so a test can inspect it whatever the scene does
        // with it, and its size tells how often the class was created.
        ClassRegistry::global().add(cls, [this](Args) {
            views.push_back(std::make_shared<StandInView>());
            return std::static_pointer_cast<HostObject>(views.back());
        });
    }
    // The world as its map names it, on the stage.
    void open(const std::string& cls) {
        Value args[] = {Value("warps")};
        world = ClassRegistry::global().create<game::world::GameWorld>(cls, args);
        ASSERT_TRUE(world) << cls;
        w.world = world;
        qxgame::core::GameCore::currentWorld(world);
        w.start();
    }
    std::shared_ptr<game::actor::GameActor> object(const std::string& name, double x) {
        auto a = std::make_shared<game::actor::GameActor>("nothing");
        a->setX(x);
        a->setY(500);
        a->setName(name);
        world->map()->addActor(a);
        return a;
    }
    void advance(double seconds) {
        // Moves in whole frames of 1/60 s and rounds up. Waits aimed at a deadline carry a margin:
        // 1.05 s is about 63 frames, just past a one-second delay.
        for (double t = 0; t < seconds; t += 1.0 / 60) Juggler::shared().advanceTime(1.0 / 60);
    }
    static int flagCount(const std::string& flag) {
        int n = 0;
        // Each comparison adds 0 or 1, so a flag posted twice shows up as 2 and not merely as
        // present.
        for (auto& v : PoltCore::getEvents().arrayRef()) n += platform::runtime::toString(v) == flag;
        return n;
    }
    static void run(const std::string& code) { qxgame::script::Script::execute(code); }
};

}  // namespace

TEST_F(TowerWorldsTest, Tower4QueuesTheEndingPictureOnlyBeforeTheFirstRoundEnded) {
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "round ended" : "first round");
        bundle->loose.clear();
        w.sheets->addXmlFile("game/world/warps.tmx");  // a map leaving the level unloads its file
        // The flag stays set for the rest of the test, which is why the case without it has to run
        // first.
        if (ended) PoltCore::addEvent("已结束一轮");
        open("game.world.Tower4World");
        bundle->loadQueue([](double) {});
        bool queued = std::count(bundle->loose.begin(), bundle->loose.end(), "ending_img.png") == 1;
        EXPECT_EQ(queued, !ended);
        world->removeFromParent();
        world->dispose();
    }
}

TEST_F(TowerWorldsTest, Tower4GameoverPushesTheEndingAtOnceAndModal) {
    standInView("game.view.EndingView");
    open("game.world.Tower4World");
    run("world.gameover()");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0]->stage()) << "no transition to wait for";
    EXPECT_DOUBLE_EQ(views[0]->alpha(), 1);
    // Without the view class nothing opens and nothing breaks.
    ClassRegistry::global().remove("game.view.EndingView");
    run("world.gameover()");
    EXPECT_EQ(views.size(), 1u);
}

TEST_F(TowerWorldsTest, Tower4MonsterMoveShowsTheObjectAndWalksItRight) {
    open("game.world.Tower4World");
    auto egg = object("egg1", 300);
    egg->setShow(false);
    run("world.monsterMove('egg1'); world.monsterMove('nosuch')");
    EXPECT_TRUE(egg->show);
    advance(0.5);
    EXPECT_GT(egg->x(), 300);
    EXPECT_LT(egg->x(), 500);
    // At 0.5 s the walk is still under way between 300 and 500; by 1.1 s it has ended exactly on
    // 500.
    advance(0.6);
    EXPECT_DOUBLE_EQ(egg->x(), 500);
}

TEST_F(TowerWorldsTest, Tower3ReopensTheJigsawOnEveryEntryUntilItIsSolved) {
    struct Case {
        std::vector<const char*> flags;
        bool opens;
    } cases[] = {
        {{}, false},
        {{"显示碎片"}, true},
        {{"显示碎片", "完成拼图"}, false},
    };
    standInView("game.view.JigsawPuzzle");
    for (auto& c : cases) {
        SCOPED_TRACE(c.flags.size());
        views.clear();
        w.sheets->addXmlFile("game/world/warps.tmx");
        // Each case starts from an empty flag list, so nothing but its own flags decides whether
        // the view opens.
        DataCore::updateValue("poltEvents", Value::array());
        for (auto* f : c.flags) PoltCore::addEvent(f);
        open("game.world.Tower3World");
        EXPECT_TRUE(views.empty()) << "the jigsaw waits a second";
        advance(1.05);
        EXPECT_EQ(views.size(), c.opens ? 1u : 0u);
        advance(1);  // the fade brings it in
        if (c.opens) {
            EXPECT_TRUE(views[0]->stage());
        }
        world->removeFromParent();
        world->dispose();
    }
}

TEST_F(TowerWorldsTest, Tower3TakesTheFragmentsOnlyOnTheFirstJigsaw) {
    standInView("game.view.JigsawPuzzle");
    open("game.world.Tower3World");
    auto& bag = game::data::Game::bagData;
    auto gain = [] {
        return platform::runtime::toBoolean(qxgame::script::Script::execute("return world.hasGain;"));
    };
    // Two of each let the first opening take a full set and still leave hasGain true. If the
    // second opening took another set, none would remain and hasGain would turn false.
    for (auto* id : {"6031", "6032", "6033", "6034"}) bag->addProp(id, 2);
    EXPECT_FALSE(gain()) << "one fragment missing";
    bag->addProp("6035", 2);
    EXPECT_TRUE(gain());

    run("world.openView()");
    EXPECT_EQ(flagCount("显示碎片"), 1);
    EXPECT_TRUE(gain()) << "one of each taken, one of each left";
    run("world.openView()");
    EXPECT_TRUE(gain()) << "the second opening takes nothing";
    EXPECT_EQ(flagCount("显示碎片"), 1);
    advance(1.05);
    // Both openings create a view after their delay, even the one that takes nothing. Entry adds
    // none, as no flag was set when the world opened.
    EXPECT_EQ(views.size(), 2u);
}

TEST_F(TowerWorldsTest, Tower3SummonsTheMooncakeOutOfTheFogAndItsAiWaitsForTheStory) {
    open("game.world.Tower3World");
    auto boss = w.addHero(800, 500, false);
    boss->platform::display::DisplayObject::setName("boss_mooncake");
    boss->ai = false;
    boss->setAlpha(0);
    boss->troopid = 1;
    auto door = object("a", 1000);

    // The argument is the state the door gets, not whether it is locked: false stops it from being
    // asked, true allows it again.
    run("world.lockDoor(false)");
    EXPECT_FALSE(door->isCanAsk);
    run("world.callMooncake()");
    EXPECT_EQ(flagCount("召唤月饼"), 1);
    // The reveal falls between 2.9 s and 3.1 s after the call. By then alpha is 1 and troopid has
    // gone from 1 to 0, but `ai` stays off until onAI is called.
    advance(2.9);
    EXPECT_DOUBLE_EQ(boss->alpha(), 0) << "still in the fog";
    advance(0.2);
    EXPECT_DOUBLE_EQ(boss->alpha(), 1);
    EXPECT_EQ(boss->troopid, 0);
    EXPECT_FALSE(boss->ai);
    run("world.onAI(); world.lockDoor(true)");
    EXPECT_TRUE(boss->ai);
    EXPECT_TRUE(door->isCanAsk);
}
