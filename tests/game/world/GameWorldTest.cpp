#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/actor/GameActor.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/TimeData.hpp"
#include "game/world/GameWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/ActorDoubles.hpp"
#include "support/qxgame/RoleWorld.hpp"

using game::data::Game;
using game::world::GameWorld;
using platform::anim::Juggler;
using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;

namespace {

// A hero whose air and invulnerable states the test sets.
class Hero : public testing_support::TestHero {
public:
    // Attributes are given at construction, so the hero has them before open adds him to the world
    // and builds him.
    Hero() { attribute = testing_support::RoleWorld::attributes(); }
    bool air = false, god = false;
    bool isJump() const override { return air; }
    bool isGod() const override { return god; }
};

// A bonus monster as the role classes would build it: the role id and where it was placed.
class Bonus : public qxgame::display::BaseRole {
public:
    // Takes the same three arguments, in the same order, as the factory passes on: role id, x, y.
    Bonus(std::string id, double x, double y) : roleId(std::move(id)) {
        setX(x);
        setY(y);
    }
    std::string roleId;
};

// A story runner that counts the steps it was told were over.
class CountingRunner : public qxgame::core::PoltSystem {
public:
    using PoltSystem::PoltSystem;
    int over = 0;
    // The base method isn't called, so a finished step is only counted and the story does not move
    // on.
    void messageOver() override { ++over; }
};

// A view that only stands there.
class StandInView : public qxgame::display::DisplayObjectContainer {
public:
    // The arguments the world passed when it asked the registry for the view, in order.
    std::vector<Value> args;
};

struct Kills : game::data::KillBook {
    std::vector<std::string> added;
    // Joins id and count into one string, so a single list comparison covers order, ids and
    // amounts: tofu1 with 3 becomes tofu1x3.
    void add(const std::string& id, int32_t n) override { added.push_back(id + "x" + std::to_string(n)); }
};

// Four classes cover the bonus kinds. The tests compare role ids and not classes, as one class may
// be asked for a numbered variant such as turkey2.
const char* kBonusClasses[] = {"game.role.Durian", "game.role.Yuanbao", "game.role.Turkey",
                               "game.role.Xianyu"};

// A seed under which the first draws of the random source meet the test's need.
uint64_t seedWhere(const std::function<bool(platform::runtime::Random&)>& wanted) {
    // Tries seeds in turn, each on a generator of its own, so the shared source is untouched until
    // the test seeds it with the result. An exact roll such as 2501 turns up about once in 10,000
    // seeds, far inside the limit of five million. If none fits, the failure is recorded and 0 is
    // returned, so the test goes on but is already failed.
    for (uint64_t s = 1; s < 5'000'000; ++s) {
        platform::runtime::Random r;
        r.seed_(s);
        if (wanted(r)) return s;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

// Gives a whole number from 0 to 9999, the scale on which a chance of 25 percent is 2500.
int roll(platform::runtime::Random& r) {
    return static_cast<int>(r.next() * 10000);
}

struct GameWorldTest : ::testing::Test {
    testing_support::ActorWorld w{"game/world/warps.tmx"};
    // Declared before game, so it is destroyed after it: the scope's directory outlives the scope.
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::GameScope> game;
    std::shared_ptr<GameWorld> world;
    std::shared_ptr<Hero> hero;
    // Filled by the factories the constructor registers. Tests clear it before each case, since it
    // otherwise gathers every spawn of the fixture's life.
    std::vector<std::string> built;  // bonus monsters by role id
    std::vector<std::shared_ptr<StandInView>> views;
    double now = 1e12;

    GameWorldTest() {
        game = std::make_unique<testing_support::GameScope>(dir.path());
        game->init();
        // The map's sheets and the game's tables have to be in one asset set, because DataCore is
        // given a single one. On an equal key the game's table wins.
        for (auto& [k, v] : game->data.assets->xml) w.sheets->xml[k] = v;
        DataCore::otherAssets = w.sheets;
        // The clock reads the member on each call, so a test moves the device time by assigning to
        // now.
        game::data::TimeData::deviceNowMs = [this] { return now; };
        qxgame::core::SceneCore::init(w.root);
        game::world::registerWorldClasses();
        for (auto* cls : kBonusClasses)
            ClassRegistry::global().add(cls, [this](Args a) {
                built.push_back(platform::runtime::toString(platform::runtime::arg(a, 0)));
                return std::static_pointer_cast<HostObject>(
                    std::make_shared<Bonus>(platform::runtime::toString(platform::runtime::arg(a, 0)),
                                            platform::runtime::toNumber(platform::runtime::arg(a, 1)),
                                            platform::runtime::toNumber(platform::runtime::arg(a, 2))));
            });
    }
    ~GameWorldTest() override {
        // These factories and the clock hold a pointer to this fixture, so none may stay behind in
        // the global state once it is gone.
        for (auto* cls : kBonusClasses) ClassRegistry::global().remove(cls);
        for (auto* v : {"game.view.OverView", "game.view.PurchaseView"}) ClassRegistry::global().remove(v);
        game::data::TimeData::deviceNowMs = nullptr;
        qxgame::script::Script::shutdown();
        // The juggler is shared by the whole process; tweens left in it would go on in the next
        // test and act on objects of this one.
        Juggler::shared().purge();
        qxgame::core::SceneCore::init(nullptr);
    }
    // Call it before the action that opens the view: a class that isn't registered opens nothing.
    // The destructor removes only the two view names listed there, so another name has to be added
    // to that list.
    void standInView(const std::string& cls) {
        ClassRegistry::global().add(cls, [this](Args a) {
            auto v = std::make_shared<StandInView>();
            v->args.assign(a.begin(), a.end());
            views.push_back(v);
            return std::static_pointer_cast<HostObject>(v);
        });
    }
    // The world on the stage with the hero, before its first step.
    template <class W = GameWorld>
    void open() {
        // The world is made current before the start, and the hero is given his world before he is
        // added and built. He becomes the world's role last, when he is complete.
        world = std::make_shared<W>("warps");
        w.world = world;
        GameCore::currentWorld(world);
        w.start();
        hero = std::make_shared<Hero>();
        hero->world = world;
        hero->setX(640);
        hero->setY(500);
        world->addRole(hero);
        hero->build();
        world->role(hero);
    }
    std::shared_ptr<testing_support::TestHero> monster(bool ai) {
        auto m = w.addHero(800, 500, false);
        // The bonus spawns ask for a companion with AI, so this flag decides whether the monster
        // counts as one.
        m->ai = ai;
        m->troopid = 2;
        return m;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock, the tweens and the world advance by the same 1/60 s, so n steps mean n/60
            // s for all three.
            w.clock.advance(1.0 / 60);
            Juggler::shared().advanceTime(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            world->onFrameUpdate(&e);
        }
    }
};

// A limited map: its world sets the flag in its own init.
class LimitedWorld : public GameWorld {
public:
    using GameWorld::GameWorld;
    void onInit() override {
        // The base init runs first and the flag is set after it, so the base can't overwrite it.
        GameWorld::onInit();
        isLimitProp = true;
    }
};

}  // namespace

TEST_F(GameWorldTest, TheDurianComesOnlyWhenItsRollIsWithinTheChance) {
    // The roll wins while r is at most the chance times 100: at 25, 2500 still spawns and 2501
    // does not. The last two cases use r = 0, which would win, so only the absent or AI-less
    // companion can be what stops them.
    struct Case {
        const char* why;
        int r;
        bool withMonster, monsterAi;
        bool spawned;
    } cases[] = {
        {"r 2500 at chance 25", 2500, true, true, true},
        {"r 2501 at chance 25", 2501, true, true, false},
        {"the hero alone", 0, false, true, false},
        {"a companion without AI", 0, true, false, false},
    };
    open();
    for (auto& c : cases) {
        built.clear();
        std::shared_ptr<testing_support::TestHero> m;
        if (c.withMonster) m = monster(c.monsterAi);
        size_t roles = world->getRoleList().size();
        // Seeded after the monster was added and right before the call, so the first draw
        // showDurian makes is the wanted one.
        platform::runtime::Random::seed(seedWhere([&](auto& r) { return roll(r) == c.r; }));
        world->showDurian();
        EXPECT_EQ(built.size(), c.spawned ? 1u : 0u) << c.why;
        EXPECT_EQ(world->getRoleList().size(), roles + (c.spawned ? 1 : 0)) << c.why;
        if (c.spawned) {
            auto& d = world->getRoleList().back();
            EXPECT_EQ(d->getName(), "durian");
            EXPECT_DOUBLE_EQ(d->x(), m->x()) << "placed at the companion";
            EXPECT_EQ(d->parent()->getChildIndex(d.get()), 0) << "at the back of its layer";
        }
        // The next case starts from the hero alone.
        for (auto& r : std::vector(world->getRoleList()))
            if (r != hero) world->removeRole(*r);
        // One step a case makes four in all, about 0.07 s, well short of the 0.3 s after which the
        // world spawns bonus monsters by itself.
        steps(1);
    }
}

TEST_F(GameWorldTest, TheDurianTimerResetsOnANewDayAndWaitsFiveMinutesAfterAVideo) {
    open();
    now = 1.7e12;
    // Taken after now is set, as the date follows from the device time.
    std::string today = game::data::TimeData::today();
    auto param = [](const std::string& date, double cd, double count) {
        DataCore::updateValue(
            "durianVideoParam",
            Value::object({{"date", Value(date)}, {"cd", Value(cd)}, {"count", Value(count)}}));
    };
    // With cd at 0 the wait is long over, so the count of ten alone refuses.
    param(today, 0, 10);
    EXPECT_FALSE(world->checkDurianShowTime()) << "ten videos today";
    // The count is ten here too, so the old date must be noticed before the count is judged. The
    // record is then rewritten with today's date and a count of 0.
    param("2000,1,1", 0, 10);
    EXPECT_TRUE(world->checkDurianShowTime()) << "a new day";
    Value fresh = DataCore::getObject("durianVideoParam");
    EXPECT_EQ(platform::runtime::toString(fresh.get("date")), today);
    EXPECT_EQ(platform::runtime::toNumber(fresh.get("count")), 0);
    // The wait is 5 * 60 * 1000 = 300000 ms. One millisecond less is refused and the exact value
    // is accepted; a count of 3 keeps the daily limit out of it.
    param(today, now - 299999, 3);
    EXPECT_FALSE(world->checkDurianShowTime());
    param(today, now - 300000, 3);
    EXPECT_TRUE(world->checkDurianShowTime());
}

TEST_F(GameWorldTest, FestivalFlagsChooseTheBonusMonstersOfTheRound) {
    // The durian needs no flag, the first flag adds two monsters in this order, and the xianyu
    // needs both of the other flags: one of them alone adds nothing.
    struct Case {
        bool limited;
        std::vector<std::string> flags;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {}, {"durian"}},
        {false, {"新年活动"}, {"durian", "yuanbao", "turkey2"}},
        {false, {"初一开始"}, {"durian"}},
        {false, {"初一开始", "已经吃鸡"}, {"durian", "xianyu3"}},
        {true, {"新年活动", "初一开始", "已经吃鸡"}, {}},  // a limited map, whatever the flags
    };
    // Every roll wins: r below 2000 for the first four attempts, each followed by its companion.
    uint64_t seed = seedWhere([](auto& r) {
        for (int i = 0; i < 4; ++i) {
            if (roll(r) >= 2000) return false;
            // Each attempt uses two draws, so the second is skipped here to keep the next roll in
            // step with the world's.
            r.next();
        }
        return true;
    });
    for (auto& c : cases) {
        if (world) {
            // The world of the last case leaves the stage and is disposed before open replaces it,
            // so it takes no part in the next round.
            world->removeFromParent();
            world->dispose();
        }
        // Events are kept in DataCore and not in the world, so the last case's flags would carry
        // over without this.
        DataCore::updateValue("poltEvents", Value::array());
        for (auto& f : c.flags) qxgame::core::PoltCore::addEvent(f);
        built.clear();
        if (c.limited)
            open<LimitedWorld>();
        else
            open();
        monster(true);
        // Seeded last, so nothing drawn while opening the map or adding the monster uses up the
        // winning rolls.
        platform::runtime::Random::seed(seed);
        // 17 steps are 0.283 s and 19 are 0.317 s. No check is made at step 18, which lands on 0.3
        // s, where rounding would decide.
        steps(17);  // under 0.3 s
        EXPECT_FALSE(world->isReady());
        EXPECT_TRUE(built.empty());
        steps(2);
        EXPECT_TRUE(world->isReady());
        EXPECT_EQ(built, c.expected) << c.flags.size() << (c.limited ? " limited" : "");
    }
    built.clear();
    // A chance of 100 rules out a lost roll, as r is at most 9999 and the limit 10000.
    world->showMonster("dragon", 100);
    EXPECT_TRUE(built.empty()) << "no such kind";
}

TEST_F(GameWorldTest, TalkingRemovesTheBubbleAndTalksOnlyWhenAllowed) {
    open();
    auto runner = std::make_unique<testing_support::RecordingRunner>(world.get());
    // The world owns the runner after the move; this plain pointer is good only as long as
    // poltSystem isn't replaced.
    auto* rec = runner.get();
    world->poltSystem = std::move(runner);
    // The floating bubble may show only without a story, with auto on and with none on screen.
    struct Show {
        bool story, autoOn, bubble, expected;
    } shows[] = {{false, true, false, true},
                 {true, true, false, false},
                 {false, false, false, false},
                 {false, true, true, false}};
    for (auto& s : shows) {
        world->poltSystem->isRuning = s.story;
        world->autoOn(s.autoOn);
        world->vmessage = s.bubble ? std::make_shared<platform::display::Sprite>() : nullptr;
        EXPECT_EQ(world->isCanShow(), s.expected) << s.story << s.autoOn << s.bubble;
    }
    world->poltSystem->isRuning = false;
    world->autoOn(true);
    world->vmessage = nullptr;
    world->pushVMessage("你好", 100, 200);
    ASSERT_TRUE(world->vmessage);
    EXPECT_EQ(world->vmessage->parent(), world.get());
    EXPECT_DOUBLE_EQ(world->vmessage->x(), 100);

    // Invulnerable, not allowed to talk or in a story: only the bubble goes.
    world->ask();
    EXPECT_FALSE(world->vmessage);
    hero->god = true;
    EXPECT_FALSE(world->getCanMessageNpc());
    hero->god = false;
    world->canMessage = false;
    EXPECT_FALSE(world->getCanMessageNpc());
    EXPECT_TRUE(rec->played.empty());
}

TEST_F(GameWorldTest, KeyUSwitchesTheToolOnlyOnTheGroundAndUnlocked) {
    open();
    Game::bagData->addProp("2001");
    Game::bagData->addProp("2002");
    // Two tools are in the bag, so a switch always has another one to go to. One is put to use
    // before the hook is set, so that change isn't counted as a refresh.
    Game::equipData->useEquip("2001");
    int refreshed = 0;
    game::data::hooks().updateEQ = [&] { ++refreshed; };
    struct Case {
        bool air, locked, story, autoOn;
        bool switches;
    } cases[] = {
        {true, false, false, true, false},
        {false, true, false, true, false},
        {false, false, true, true, true},    // a story does not stop it
        {false, false, false, false, true},  // nor auto off
    };
    for (auto& c : cases) {
        hero->air = c.air;
        hero->isLock(c.locked);
        world->poltSystem->isRuning = c.story;
        world->autoOn(c.autoOn);
        // Kept as a copy, since the current id changes under it when the key works.
        std::string before = Game::equipData->curEquipId();
        world->onDown(85);
        world->onUp(85);
        EXPECT_EQ(Game::equipData->curEquipId() != before, c.switches) << c.air << c.locked << c.story;
    }
    // Two of the four cases switch, and each switch calls the hook once; the refused presses must
    // not call it.
    EXPECT_EQ(refreshed, 2) << "the equipment hook refreshes the HUD";
}

TEST_F(GameWorldTest, ScriptCommandsReachTheWorld) {
    standInView("game.view.PurchaseView");
    auto kills = std::make_shared<Kills>();
    Game::killData = kills;
    qxgame::script::Script::init(Value::object());
    open();
    // The concrete pointer is kept for its counter, as the world sees the runner only as a
    // PoltSystem.
    auto runner = std::make_unique<CountingRunner>(world.get());
    auto* counting = runner.get();
    world->poltSystem = std::move(runner);
    auto run = [](const std::string& code) { qxgame::script::Script::execute(code); };
    auto available = [&](const char* name) { return world->getEventFormName(name)->available(); };

    // The unknown name stands in the middle on purpose: it is skipped, and the name after it is
    // still handled.
    run("world.disableEvents('nearLeft', 'nosuch', 'farLeft')");
    EXPECT_FALSE(available("nearLeft"));
    EXPECT_FALSE(available("farLeft"));
    EXPECT_TRUE(available("square"));
    run("world.disableAllEvents()");
    EXPECT_FALSE(available("square"));
    run("world.openEvents('farLeft')");
    EXPECT_TRUE(available("farLeft"));
    run("world.openAllEvents()");
    for (auto& e : world->map()->eventDisplays()) EXPECT_TRUE(e->available()) << e->getName();

    // An empty id records nothing, and a call without a count adds 1.
    run("world.addKillCount(''); world.addKillCount('tofu1'); world.addKillCount('tofu1', 3)");
    EXPECT_EQ(kills->added, (std::vector<std::string>{"tofu1x1", "tofu1x3"}));
    run("world.completeTask('611001')");
    EXPECT_EQ(game->tasks->completed, (std::vector<std::string>{"611001"}));
    // Adding the same flag twice leaves two entries; the list does not drop duplicates.
    run("world.addEvent('见过精灵'); world.addEvent('见过精灵')");
    EXPECT_EQ(DataCore::getObject("poltEvents").arrayRef().size(), 2u);

    // The purchase dialog: the story goes on only once it has left the stage.
    run("world.buy('2001')");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(platform::runtime::toString(views[0]->args.at(0)), "2001");
    EXPECT_EQ(platform::runtime::toInt32(views[0]->args.at(1)), 1);
    steps(40);  // the fade brings it in
    EXPECT_TRUE(views[0]->stage());
    EXPECT_EQ(counting->over, 0);
    views[0]->removeFromParent();
    EXPECT_EQ(counting->over, 1);
    // The view goes on the stage and off it a second time, which must not end another story step:
    // the world listens for the first removal only.
    w.root->addChild(views[0]);
    views[0]->removeFromParent();
    EXPECT_EQ(counting->over, 1) << "once";
    // A view not registered opens nothing.
    run("world.openCookingView()");
    EXPECT_EQ(views.size(), 1u);
}

TEST_F(GameWorldTest, TaskMarksFollowTheListOnceReady) {
    open();
    // Marks are matched by name, so each actor is named before it joins the map.
    auto make = [&](const std::string& name, double x) {
        auto a = std::make_shared<game::actor::GameActor>("nothing");
        a->setX(x);
        a->setY(500);
        a->setName(name);
        world->map()->addActor(a);
        return a;
    };
    auto cook = make("cook", 300);
    auto fisher = make("fisher", 400);
    world->taskTagList = Value::object({{"cook", Value("canReceive")}});
    steps(1);
    EXPECT_EQ(cook->taskState, "") << "not before the world is ready";
    // 21 steps in all are 0.35 s, past the 0.3 s at which the world becomes ready.
    steps(20);
    EXPECT_EQ(cook->taskState, "canReceive");
    EXPECT_EQ(fisher->taskState, "");
    // The new list replaces the old one and no longer names the cook, so his mark is cleared and
    // not left standing.
    world->taskTagList = Value::object({{"fisher", Value("submit")}});
    steps(1);
    EXPECT_EQ(cook->taskState, "");
    EXPECT_EQ(fisher->taskState, "submit");
}
