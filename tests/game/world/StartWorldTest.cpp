#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/actor/MapObjects.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "game/view/NewYearTipsView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/world/StartWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/script/Script.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/qxgame/ActorDoubles.hpp"
#include "support/qxgame/RoleWorld.hpp"

using game::data::Game;
using game::world::StartWorld;
using platform::anim::Juggler;
using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::PoltCore;

namespace {

// The attributes are set on construction, so they are there before open() adds the hero to the
// world and builds it.
class Hero : public testing_support::TestHero {
public:
    Hero() { attribute = testing_support::RoleWorld::attributes(); }
};

// A pop-up of a later screen: it stands on the root and keeps what its opener handed it.
class StandInView : public qxgame::display::DisplayObjectContainer {
public:
    std::string cls;
    std::vector<Value> args;
    std::map<std::string, Value, std::less<>> fields;
    // Accepts whatever field name the opener sets and records it; a second write to the same name
    // replaces the first.
    bool setField(std::string_view name, const Value& v) override {
        fields[std::string(name)] = v;
        return true;
    }
};

// Names whose factories the fixture replaces with StandInView. NewYearTipsView is not among them,
// so that pop-up is the real class and needs its own cast wherever views are looked up on the
// root.
const char* const kPopUps[] = {
    "game.view.SignListView",     "game.view.FirstChargePackage", "game.view.NewPackage",
    "game.view.AdventurePackage", "game.view.PrologueView",       "game.view.UpdateName",
    "game.view.GiveView",         "game.view.AboutView",          "game.view.ResetView"};

struct StartWorldTest : ::testing::Test {
    // Members are destroyed in reverse order, so the fixture lets go of its hero and world before
    // the game scope, the temporary directory and the actor world go.
    testing_support::ActorWorld w{"game/world/campsite.tmx"};
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::GameScope> game;
    testing_support::FakeExtensionScope sdk;
    std::shared_ptr<StartWorld> world;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<qxgame::display::WorldState> hud = std::make_shared<qxgame::display::WorldState>();
    std::shared_ptr<platform::display::TextField> pname = platform::display::TextField::create(100, 20, "");
    std::vector<std::shared_ptr<StandInView>> views;
    // Device time in milliseconds, handed out through TimeData::deviceNowMs. Advancing frames does
    // not change it; a test that needs time to pass here writes it directly.
    double now = 1e12;

    StartWorldTest() {
        game = std::make_unique<testing_support::GameScope>(dir.path());
        game->init();
        DataCore::otherAssets = w.sheets;
        w.sheets->addSheet("npc", 1, 40, 60);
        game::data::TimeData::deviceNowMs = [this] { return now; };
        qxgame::core::SceneCore::init(w.root);
        qxgame::display::registerDisplayClasses();
        game::world::registerWorldClasses();
        game::view::registerViewClasses();
        for (auto* cls : kPopUps)
            ClassRegistry::global().add(cls, [this, cls](Args a) {
                auto v = std::make_shared<StandInView>();
                v->cls = cls;
                v->args.assign(a.begin(), a.end());
                views.push_back(v);
                return std::static_pointer_cast<HostObject>(v);
            });
        pname->setName("pname");
        hud->addChild(pname);
        // A role name and the seen-prologue flag are the defaults here, which keeps the naming
        // view and the prologue out of tests about something else. Tests about those two undo the
        // default before open().
        DataCore::updateValue("role_name", Value("阿丘"));
        PoltCore::addEvent("已出现过序章");
        StartWorld::isStart = false;
    }
    // Clears the process-wide state while the members are still alive. The pop-up factories and
    // deviceNowMs both point into this fixture and would be left dangling for the next test.
    ~StartWorldTest() override {
        for (auto* cls : kPopUps) ClassRegistry::global().remove(cls);
        game::view::registerViewClasses();  // the views of this build come back
        game::data::TimeData::deviceNowMs = nullptr;
        Game::zarpsdk = nullptr;
        sdk::ZarpSDK::extContext = nullptr;
        StartWorld::isStart = false;
        qxgame::script::Script::shutdown();
        Juggler::shared().purge();
        qxgame::core::SceneCore::init(nullptr);
    }
    // Takes the pop-ups of an earlier case off the root.
    void clearViews() {
        // Goes from the top down, because removing a child shifts the indexes of those above it.
        for (int i = w.root->numChildren() - 1; i >= 0; --i) {
            auto* d = w.root->getChildAt(i);
            if (dynamic_cast<StandInView*>(d) || dynamic_cast<game::view::NewYearTipsView*>(d))
                w.root->removeChildAt(i);
        }
        views.clear();
    }
    void withSdk() { Game::zarpsdk = std::make_shared<sdk::ZarpSDK>(); }
    // The campsite on the stage with its HUD, before its first step; the hero at x when given.
    void open(std::optional<double> heroX = 640) {
        // A test may call open() repeatedly; the previous world is taken off its parent and
        // disposed before the next one is built.
        if (world) {
            world->removeFromParent();
            world->dispose();
            // A discarded map takes its document out of the store.
            w.sheets->addXmlFile("game/world/campsite.tmx");
        }
        hero = nullptr;
        world = std::make_shared<StartWorld>("campsite");
        w.world = world;
        GameCore::currentWorld(world);
        // With std::nullopt there is no hero at all: hero stays null and the world is never given
        // a role.
        if (heroX) {
            hero = std::make_shared<Hero>();
            hero->world = world;
            hero->setX(*heroX);
            hero->setY(560);
        }
        // The world starts before the hero joins, and the hero is added and built before it
        // becomes the world's role.
        w.start();
        if (hero) {
            world->addRole(hero);
            hero->build();
            world->role(hero);
        }
        // This is where the world receives the HUD, so a test that wants a fresh HUD must replace
        // hud before calling open().
        world->addStateContent(hud);
    }
    // One step is one frame at 60 per second. The juggler runs before the world's frame handler,
    // so a delayed call that falls due in a frame acts before the world updates in it.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            w.clock.advance(1.0 / 60);
            Juggler::shared().advanceTime(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            world->onFrameUpdate(&e);
        }
    }
    // Rounds rather than truncates, so a product just under a whole number loses no frame: 1.1 s
    // is 66 steps and 0.25 s is 15.
    void seconds(double s) { steps(static_cast<int>(std::lround(s * 60))); }
    // Calls the button's handler directly, without a touch. The assertion leaves only this helper
    // when there is no button, so the calling test goes on after the failure.
    void play() {
        ASSERT_TRUE(world->playButton());
        world->playButton()->call();
    }
    std::vector<std::string> pushed() const {
        std::vector<std::string> out;
        for (auto& v : views) out.push_back(v->cls);
        return out;
    }
    // A missing event is reported as a failure of its own, since the false returned for it would
    // otherwise satisfy a case that expects the event to be unavailable.
    bool available(const std::string& event) const {
        auto e = world->getEventFormName(event);
        if (!e) ADD_FAILURE() << "no event " << event;
        return e && e->available();
    }
    // With a hero, moving on is the HUD fading in.
    bool movedOn() const { return hud->alpha() > 0; }
};

// Gives EXPECT_EQ a typed vector; a bare braced list cannot be deduced as one of its arguments.
std::vector<std::string> names(std::initializer_list<const char*> l) {
    return {l.begin(), l.end()};
}

}  // namespace

TEST_F(StartWorldTest, TheTitleHidesTheHudUntilPlayAndPlayRunsOnce) {
    open();
    EXPECT_FALSE(hud->visible());
    EXPECT_EQ(hud->alpha(), 0);
    auto house = world->getActorFormName("campsite_house");
    EXPECT_EQ(world->playButton()->x(), house->x());
    EXPECT_EQ(world->playButton()->y(), 550 / 2 + 100);
    // Emptied first, so the check after play() proves that Play itself sets the hero as the focus.
    world->founcDisplay.reset();
    play();
    EXPECT_TRUE(StartWorld::isStart);
    EXPECT_TRUE(hud->visible());
    EXPECT_EQ(world->founcDisplay.lock(), hero);
    seconds(0.6);
    EXPECT_EQ(hud->alpha(), 1) << "nothing due: the HUD fades in at once";
    // Makes a second run visible: with the flag gone, a Play that acted again would open the
    // prologue and views would no longer be empty.
    PoltCore::removeEvent("已出现过序章");
    play();  // the button still pulses; a second press starts nothing
    EXPECT_TRUE(views.empty());

    // Back at the campsite after Play, there is no title and the HUD stays as it is.
    auto hud2 = std::make_shared<qxgame::display::WorldState>();
    // isStart is still true from the first Play, so this open() builds no title and leaves the new
    // HUD visible.
    hud = hud2;
    open();
    EXPECT_FALSE(world->playButton());
    EXPECT_TRUE(hud2->visible());
}

TEST_F(StartWorldTest, PlayOpensThePrologueAtOnceUntilItWasSeen) {
    PoltCore::removeEvent("已出现过序章");
    open();
    play();
    // Checked without a single step in between, so the prologue must be pushed within the press
    // itself.
    EXPECT_EQ(pushed(), names({"game.view.PrologueView"}));
}

// Which pop-ups Play shows, and which close signals then move on.
TEST_F(StartWorldTest, TheCloseSignalsMoveOnOnlyOnceTheRelevantPopUpsClosed) {
    // The signals of a case are posted one after another against the same open world. With three
    // pop-ups, the first two closes leave the HUD faded out and the third brings it in.
    struct Case {
        const char* why;
        std::vector<std::string> flags;
        std::vector<std::string> shown;                     // bottom to top
        std::vector<std::pair<const char*, bool>> signals;  // posted in turn; moves on?
    } cases[] = {
        {"shop and package",
         {"已开启商店功能", "弹出礼包"},
         names({"game.view.NewPackage", "game.view.SignListView"}),
         {{"已退出签到", false}, {"退出弹出礼包", true}}},
        {"inside the window",
         {"已开启商店功能", "弹出礼包", "展示新春挂件", "新春活动提示事件"},
         names({"game.view.NewYearTipsView", "game.view.NewPackage", "game.view.SignListView"}),
         {{"已退出签到", false}, {"退出弹出礼包", false}, {"已退出新春活动提示", true}}},
        {"shop alone", {"已开启商店功能"}, names({"game.view.SignListView"}), {{"已退出签到", true}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearViews();
        // Play in the previous case left isStart true, and without this reset there would be no
        // button to press. The HUD is replaced as well, because the old one has already faded in
        // and movedOn() would be true from the start.
        StartWorld::isStart = false;
        hud = std::make_shared<qxgame::display::WorldState>();
        for (auto& f : c.flags) PoltCore::addEvent(f);
        open();
        play();
        // 1.1 s is 66 frames, short of the 72 that make 1.2 s; the next 0.6 s brings the total to
        // 102 frames.
        seconds(1.1);
        EXPECT_TRUE(views.empty()) << "the pushes wait 1.2 s";
        seconds(0.6);  // through the fades
        std::vector<std::string> shown;
        // Reads the root's children from first to last, which is bottom to top. The list in views
        // could not show this, as it has creation order and lacks the real New Year view.
        for (int i = 0; i < w.root->numChildren(); ++i) {
            auto* d = w.root->getChildAt(i);
            if (auto* v = dynamic_cast<StandInView*>(d)) shown.push_back(v->cls);
            if (dynamic_cast<game::view::NewYearTipsView*>(d)) shown.push_back("game.view.NewYearTipsView");
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(movedOn());
        for (auto& [signal, moves] : c.signals) {
            PoltCore::addEvent(signal);
            // A single frame is enough for the world to consume the signal and remove its flag;
            // moving on, if it happens, comes later.
            steps(1);
            EXPECT_FALSE(PoltCore::hasEvent(signal)) << signal << " is taken at once";
            seconds(1.2 + 0.5);
            EXPECT_EQ(movedOn(), moves) << signal;
        }
        // Flags outlive the world, so they are removed here; otherwise the shop-alone case would
        // inherit the package and New Year flags.
        for (auto& f : c.flags) PoltCore::removeEvent(f);
    }
}

TEST_F(StartWorldTest, WithoutAHeroTheSceneGoesBlackAndTheSavedMapFollows) {
    DataCore::updateValue("saveMap", Value("forest1.tmx"));
    open(std::nullopt);
    EXPECT_TRUE(world->loadRoles().empty()) << "the last save was made elsewhere";
    play();
    EXPECT_EQ(world->founcDisplay.lock(), world->getActorFormName("campsite_house"));
    // The last child is drawn on top, so finding the quad there shows that it covers everything
    // else on the root.
    auto* black = dynamic_cast<platform::display::Quad*>(w.root->getChildAt(w.root->numChildren() - 1));
    ASSERT_TRUE(black) << "the cover lies over the scene";
    EXPECT_EQ(black->alpha(), 0);
    // The cover is there from the press but stays transparent at first: alpha is 0 at 1 s, between
    // 0 and 1 at 1.25 s, and 1 at 1.55 s.
    seconds(1);
    EXPECT_EQ(black->alpha(), 0);
    world->changeMap();  // another signal: still the one cover and the one load
    seconds(0.25);
    EXPECT_GT(black->alpha(), 0);
    EXPECT_LT(black->alpha(), 1);
    EXPECT_EQ(hud->alpha(), 0);
    seconds(0.3);
    EXPECT_EQ(black->alpha(), 1);
    EXPECT_EQ(hud->alpha(), 1) << "the map is loaded and the HUD shown";

    // The key of the next equipment does nothing on a campsite without hero.
    world->onUp(85);
}

TEST_F(StartWorldTest, TheHeroIsBuiltOnlyWhenTheLastSaveWasMadeHere) {
    struct Case {
        const char* saveMap;
        bool built;
    } cases[] = {{"", true}, {"campsite.tmx", true}, {"forest1.tmx", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.saveMap);
        DataCore::updateValue("saveMap", Value(c.saveMap));
        // A local world that hides the fixture's member. It is never started or put on the stage;
        // createRole() alone decides what loadRoles() returns.
        StartWorld world("campsite");
        // Two ids go in, but even when the hero is built only the first is listed.
        world.createRole({"gqq1", "durian"});
        EXPECT_EQ(world.loadRoles(), c.built ? std::vector<std::string>{"gqq1"} : std::vector<std::string>{});
    }
}

TEST_F(StartWorldTest, InitSwitchesTheCampsiteByItsFlags) {
    struct Case {
        const char* why;
        std::vector<std::string> flags;
        int octopusKills;
        const char* businessmanState;
        std::map<std::string, bool> events;
        bool turkeyShown;
    } cases[] = {
        {"a new game",
         {},
         0,
         "默认",
         {{"event_lost", false},
          {"camp_event", false},
          {"a", false},
          {"ask", true},
          {"novice_warehouse", false},
          {"novice_profiteersEvent", false},
          {"hurt_event", true}},
         false},
        {"later on",
         {"开启南瓜屋事件", "开启奸商商店事件", "已打开营地荆棘"},
         1,
         "商店",
         {{"camp_event", true},
          {"a", true},
          {"ask", false},
          {"novice_warehouse", true},
          {"novice_profiteersEvent", true},
          {"hurt_event", false}},
         true},
        {"the turkey was visited", {"访问过鸡"}, 1, "默认", {{"camp_event", false}}, false},
    };
    // Answers for the octopus boss alone and reports 0 kills for other ids. The object is shared
    // with Game::killData, so changing n between cases changes what the next open() sees.
    struct Kills : game::data::KillBook {
        int n = 0;
        int32_t getCount(const std::string& id) const override { return id == "boss_octopus" ? n : 0; }
    };
    auto kills = std::make_shared<Kills>();
    Game::killData = kills;
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Availability is stored per map and outlives a world, so it is put back to true before
        // each case; a false left by an earlier case would hide what this open() decides.
        for (auto* e : {"ask", "a", "camp_event", "novice_warehouse", "novice_profiteersEvent", "hurt_event"})
            PoltCore::changePoltState(std::string(e) + "_available", "true", "campsite");
        for (auto& f : c.flags) PoltCore::addEvent(f);
        kills->n = c.octopusKills;
        PoltCore::changePoltState("businessman", c.businessmanState, "campsite");
        open();
        for (auto& [e, on] : c.events) EXPECT_EQ(available(e), on) << e;
        EXPECT_EQ(world->getActorFormName("camp_turkey")->show, c.turkeyShown);
        EXPECT_TRUE(world->isLimitProp);
        for (auto& f : c.flags) PoltCore::removeEvent(f);
    }
    // Coming back to camp heals, 0.3 s later.
    hero->attribute->hp(1);
    // The hero is the one from the last case and no frame has run since it was opened. 15 frames
    // leave hp at 1; 6 more make 0.35 s and the heal has happened, without Play having been
    // pressed.
    seconds(0.25);
    EXPECT_EQ(hero->attribute->hp(), 1);
    seconds(0.1);
    EXPECT_EQ(hero->attribute->hp(), hero->attribute->hpmax());
}

TEST_F(StartWorldTest, TheNewYearWindowFollowsTheStoredDate) {
    // Stores three current tasks and then builds a new task book, in that order, so the book
    // starts from the stored list. 611001 is the control that must survive in each case.
    auto setTasks = [] {
        std::vector<Value> tasks;
        for (auto* id : {"614001", "614003", "611001"}) tasks.push_back(Value::object({{"id", Value(id)}}));
        Value cur = Value::array(tasks);
        game::data::keys::allTaskData.set(Value::object({{"curTask", cur}, {"finishTask", Value::array()}}));
        Game::taskData = std::make_shared<game::data::GameTaskData>();
    };
    // The date comes from the saved fullYear_last, month_last and date_last values. The cases move
    // one thing at a time: 14 February 2018 is inside, the 22nd ends the event and removes its
    // tasks, and the 14th of March shows that a matching day in another month does not count.
    struct Case {
        const char* why;
        bool sdk;
        int year, month, day;
        std::vector<std::string> before;
        std::vector<std::string> set, gone;
        bool fishShown, tasksGone;
    } cases[] = {
        {"a day inside the window",
         true,
         2018,
         2,
         14,
         {"已开启商店功能"},
         {"展示新春挂件", "新年活动"},
         {},
         true,
         false},
        {"the day after the last",
         true,
         2018,
         2,
         22,
         {"新年活动", "初一开始", "新春活动提示事件"},
         {"新年活动已结束"},
         {"新年活动", "初一开始", "新春活动提示事件"},
         false,
         true},
        {"another month",
         true,
         2018,
         3,
         14,
         {"已开启商店功能"},
         {},
         {"展示新春挂件", "新年活动"},
         false,
         false},
        {"without the SDK the year is 0",
         false,
         0,
         2,
         14,
         {"已开启商店功能"},
         {},
         {"展示新春挂件"},
         false,
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        Game::zarpsdk = nullptr;
        if (c.sdk) withSdk();
        // Clears the flags the cases look at, then adds those the case starts with, so a flag
        // found after open() was either in before or set by the world.
        for (auto* f :
             {"展示新春挂件", "新年活动", "初一开始", "新年活动已结束", "新春活动提示事件", "已开启商店功能"})
            PoltCore::removeEvent(f);
        for (auto& f : c.before) PoltCore::addEvent(f);
        DataCore::updateValue("fullYear_last", Value(c.year));
        DataCore::updateValue("month_last", Value(c.month));
        DataCore::updateValue("date_last", Value(c.day));
        // Must come before open(), because the world drops the two event tasks while it is being
        // opened.
        setTasks();
        open();
        for (auto& f : c.set) EXPECT_TRUE(PoltCore::hasEvent(f)) << f;
        for (auto& f : c.gone) EXPECT_FALSE(PoltCore::hasEvent(f)) << f;
        EXPECT_EQ(world->getActorFormName("xyb1")->show, c.fishShown);
        // Game::taskData is held by a more general type, so it is cast to reach checkIsCurTask().
        auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
        EXPECT_EQ(book->checkIsCurTask("614001"), !c.tasksGone);
        EXPECT_EQ(book->checkIsCurTask("614003"), !c.tasksGone);
        EXPECT_TRUE(book->checkIsCurTask("611001")) << "other tasks stay";
    }
}

TEST_F(StartWorldTest, AfterGetTaskOffersAPackageOffTheTwoChannels) {
    struct Case {
        const char* channel;
        bool bothBought;
        bool flagged;
    } cases[] = {
        {"play", false, false}, {"wo", false, false}, {"desktop", false, true}, {"desktop", true, false}};
    // One world serves all cases, since afterGetTask() takes the channel and the purchases into
    // account at the time of the call.
    open();
    for (auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // The flag from an earlier case would look like a new offer, so it is removed first.
        PoltCore::removeEvent("弹出礼包");
        sdk.ext->answers["getChannel"] = Value(c.channel);
        withSdk();
        // Both purchase values change together, so the table covers neither bought and both
        // bought, not one alone.
        DataCore::updateValue("isBuyNewPackage", Value(c.bothBought));
        DataCore::updateValue("isBuyAdventurePackage", Value(c.bothBought));
        world->afterGetTask();
        EXPECT_EQ(PoltCore::hasEvent("弹出礼包"), c.flagged);
    }
}

TEST_F(StartWorldTest, TheCookingWaitIsFiveMinutesOrTenSecondsAtNewYear) {
    struct Case {
        bool newYear;
        double after;  // seconds
        bool done;
    } cases[] = {{false, 299, false}, {false, 300, true}, {true, 9, false}, {true, 10, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.after) + (c.newYear ? " at new year" : ""));
        // The answer is set before the SDK object is made, so it holds whether the SDK asks at
        // once or later.
        sdk.ext->answers["getOnlineString"] = c.newYear ? Value("true") : Value();
        withSdk();
        open();
        now = 1e12;
        world->cookTime();
        EXPECT_EQ(DataCore::getNumber("cookAfterTime"), now);
        // The table is in seconds and the clock in milliseconds: 299 adds 299000 and is too early,
        // 300 adds 300000 and is done, so the limit itself counts as done. At New Year the same
        // edge lies between 9 and 10.
        now += c.after * 1000;
        EXPECT_EQ(world->chargeCookTime(), c.done);
    }
}

TEST_F(StartWorldTest, GuidesShowOnlyForTheirTagsAndThe013AfterThe012) {
    open();
    auto guides = [&] {
        int n = 0;
        // The comparison adds 1 for each guide found on the root and 0 for other children.
        for (int i = 0; i < w.root->numChildren(); ++i)
            n += dynamic_cast<game::view::NoviceBootView*>(w.root->getChildAt(i)) != nullptr;
        return n;
    };
    world->showNovice("013");
    world->showNovice("");
    world->showNovice("011");
    EXPECT_EQ(guides(), 0);
    // This view is never pushed; it serves only to record the tag that 013 waits for. The same
    // showNovice("013") that did nothing before now adds one guide.
    game::view::NoviceBootView("012").markTag();
    world->showNovice("013");
    EXPECT_EQ(guides(), 1);
}

TEST_F(StartWorldTest, TheWalkToTheWarehouseStopsAtX735) {
    // Starts to the right of the stopping point, so the walk goes left.
    open(760);
    world->roleMoveToWarehouse();
    EXPECT_TRUE(world->isLockRoleRun);
    EXPECT_FALSE(world->autoOn());
    EXPECT_FALSE(hud->touchable());
    // The test hero does not walk by itself: it is carried left 4 px a step.
    double last = hero->x();
    // At 4 px a step the hero passes 760, 756 and so on; 736 is still too far, and 732 on the
    // eighth pass is beyond 735 and releases the lock. The limit of 30 ends the loop if the lock
    // never opens, and the assertion inside fails as soon as the hero is past the point but still
    // locked.
    for (int i = 0; i < 30 && world->isLockRoleRun; ++i) {
        ASSERT_GT(last, StartWorld::WAREHOUSE_X) << "still walking at " << last;
        hero->setX(760 - 4 * i);
        steps(1);
        last = hero->x();
    }
    ASSERT_FALSE(world->isLockRoleRun);
    EXPECT_LE(last, StartWorld::WAREHOUSE_X);
    EXPECT_TRUE(world->autoOn());
    EXPECT_TRUE(hud->touchable());
    // Arriving also opens the shop: both flags are posted and the event on the map becomes
    // available without reopening the world.
    EXPECT_TRUE(PoltCore::hasEvent("开启奸商商店事件"));
    EXPECT_TRUE(PoltCore::hasEvent("已开启商店功能"));
    EXPECT_TRUE(available("novice_profiteersEvent"));
}

TEST_F(StartWorldTest, TheNamingCallbackWritesTheNameAndTheHudLabel) {
    DataCore::updateValue("role_name", Value(""));
    open();
    // The naming view comes with open(), before Play is pressed. This has to be an assertion that
    // stops the test, because views[0] is read next.
    ASSERT_EQ(pushed(), names({"game.view.UpdateName"}));
    auto& f = views[0]->fields;
    EXPECT_EQ(f["setUserName"].asString(), "");
    EXPECT_TRUE(f["isHideCloseBtn"].asBool());
    ASSERT_TRUE(f["onSetUserName"].isFunction());
    f["onSetUserName"].call({Value("阿丘")});
    // The label is a child of the HUD, named in the fixture's constructor; the callback has to
    // update it as well as the saved value.
    EXPECT_EQ(pname->text(), "阿丘");
    EXPECT_EQ(DataCore::getString("role_name"), "阿丘");
}

TEST_F(StartWorldTest, TheNewYearNoticeMarksItselfAndSignalsEachClose) {
    open();
    auto notice = std::make_shared<game::view::NewYearTipsView>();
    // The notice is the real view, and being shown is enough to set its flag, before any touch.
    qxgame::core::SceneCore::pushView(notice);
    EXPECT_TRUE(PoltCore::hasEvent("新春活动提示事件"));
    ASSERT_TRUE(notice->backdrop());
    EXPECT_EQ(notice->backdrop()->alpha(), 0.5);

    platform::display::Touch t;
    t.phase = platform::display::TouchPhase::ENDED;
    t.setTarget(notice->backdrop());
    platform::display::TouchEvent ended({t});
    // An ended touch on the backdrop closes the notice. The signal flag stays until the world's
    // next frame, which is why it is checked both before and after the step.
    notice->backdrop()->dispatchEvent(ended);
    EXPECT_FALSE(notice->parent());
    EXPECT_TRUE(PoltCore::hasEvent("已退出新春活动提示"));
    steps(1);
    EXPECT_FALSE(PoltCore::hasEvent("已退出新春活动提示")) << "the campsite took the signal";

    // The same object is shown again, this time closed by its button. No step follows, so the
    // signal is still there to be seen.
    qxgame::core::SceneCore::pushView(notice);
    platform::runtime::Event triggered("triggered");
    notice->closeButton()->dispatchEvent(triggered);
    EXPECT_FALSE(notice->parent());
    EXPECT_TRUE(PoltCore::hasEvent("已退出新春活动提示")) << "posted again on every close";
}
