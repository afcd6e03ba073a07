/*
 * Tests the heads-up display over two kinds of world. One fixture runs a map with a simple hero
 * and sends touches through the stage, then reads the keys they hold, the messages and the views
 * they open. The other uses the game's own roles to check buff icons and the bar of the monster
 * last hit. Time passes only when a test steps it, sixty steps to a second, so counters and fades
 * can be checked to the exact step. Key core, world, scene and device clock are static, and are
 * put back or emptied at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "game/role/GameRole.hpp"
#include "game/role/RoleInclude.hpp"
#include "game/view/FBHpState.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/item/BuffItem.hpp"
#include "game/world/GameWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/script/Script.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/qxgame/ActorDoubles.hpp"
#include "support/qxgame/RoleWorld.hpp"

using game::data::Game;
using game::view::GameStateView;
using platform::anim::Juggler;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
namespace Phase = platform::display::TouchPhase;

namespace {

// The bare test hero gets a full set of attributes, since the display reads hit points from the
// world's hero.
class Hero : public testing_support::TestHero {
public:
    Hero() { attribute = testing_support::RoleWorld::attributes(); }
};

// A game world on a fixture map with a hero, the HUD on the root above it, and the keyboard core
// on a native stage of its own; touches go through the stage's hit test as a finger's would.
struct Hud : ::testing::Test {
    // Declared first, so it is built before and destroyed after the display and the roles that
    // live in it.
    testing_support::ActorWorld w{"game/world/warps.tmx"};
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::GameScope> game;
    platform::runtime::EventDispatcher native;
    // Holds the key core that was in place before the test, until the destructor puts it back.
    std::unique_ptr<qxgame::core::KeyCore> keptKeys;
    std::shared_ptr<game::world::GameWorld> world;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<GameStateView> hud = std::make_shared<GameStateView>();
    std::vector<std::string> downs;  // key codes pressed, in order

    Hud() {
        // Built in the body because it needs the folder's path, and started before its tables are
        // copied out below.
        game = std::make_unique<testing_support::GameScope>(dir.path());
        game->init();
        // The game's tables are merged into the world's source, as DataCore is pointed at that
        // single source a few lines down and has to find tables and pictures in it.
        for (auto& [k, v] : game->data.assets->xml) w.sheets->xml[k] = v;
        for (const char* atlas : {"main_key", "com", "icon", "gqq_state_icon", "role_head"})
            w.sheets->addSheetFile(std::filesystem::path(MUDRIK_DEMO_ASSETS) / "ui" /
                                   (std::string(atlas) + ".xml"));
        DataCore::otherAssets = w.sheets;
        qxgame::core::SceneCore::init(w.root);
        keptKeys = std::move(GameCore::keyCore);
        GameCore::keyCore = std::make_unique<qxgame::core::KeyCore>(native);
        // Records presses in the order they arrive. The set of held keys cannot show a key that
        // was pressed twice or released at once; this list can.
        native.addEventListener(platform::input::EventType::KEY_DOWN, [this](platform::runtime::Event& e) {
            downs.push_back(std::to_string(static_cast<platform::input::KeyboardEvent&>(e).keyCode));
        });
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
    }
    // The display goes first, while its world still exists. The key core built on the native
    // dispatcher is replaced here in the body, before that dispatcher is destroyed with the other
    // members.
    ~Hud() override {
        hud->removeFromParent();
        hud->dispose();
        GameCore::keyCore = std::move(keptKeys);
        qxgame::script::Script::shutdown();
        Juggler::shared().purge();
        qxgame::core::SceneCore::init(nullptr);
    }
    // Builds the world, starts it and then puts the hero and the display in. Pass a world class of
    // your own to change its rules. Keys, dates and assets the display reads at its start have to
    // be set before this call.
    template <class W = game::world::GameWorld>
    void open(const std::string& map = "warps") {
        world = std::make_shared<W>(map);
        w.world = world;
        // Made current before the start, so code that asks for the current world during the start
        // finds this one.
        GameCore::currentWorld(world);
        w.start();
        hero = std::make_shared<Hero>();
        hero->world = world;
        hero->setX(640);
        hero->setY(500);
        world->addRole(hero);
        hero->build();
        // Being added makes the hero one role among others; this makes it the one the display
        // follows and the joystick needs.
        world->role(hero);
        world->addStateContent(hud);
    }
    void touch(const std::string& phase, double x, double y, int id = 1) {
        w.stage->processTouch(id, phase, x, y);
    }
    void tap(double x, double y) {
        touch(Phase::BEGAN, x, y);
        touch(Phase::ENDED, x, y);
    }
    // Sorted by code, so expected lists must be written in the order A, D, S, W whichever key went
    // down first.
    std::vector<uint32_t> held() const {
        auto keys = GameCore::keyCore->keyDown();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Each step moves the clock, then the tweens, then the world, by a sixtieth of a second. Sixty
    // steps make a second; limits in the display are counted in these steps.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            w.clock.advance(1.0 / 60);
            Juggler::shared().advanceTime(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            world->onFrameUpdate(&e);
        }
    }
};

// Key codes of the letters. The recorded presses hold the same numbers as text, so 74 there is J
// and 75 is K.
constexpr uint32_t A = 65, D = 68, W = 87, S = 83, J = 74, K = 75;

}  // namespace

// The touch starts on the base's resting place at 170, 450 and each case gives the end of the
// drag. Stage y grows downwards, so a smaller y means up.
TEST_F(Hud, TheJoystickHoldsTheKeysOfItsDirection) {
    open();
    struct Case {
        const char* why;
        double x, y;
        std::vector<uint32_t> held;
    } cases[] = {
        {"4 px off the base: the dead zone", 174, 450, {}},
        {"45 degrees down-right", 200, 480, {D, S}},
        {"straight up", 170, 400, {W}},
        {"straight left, far beyond the rim", 20, 450, {A}},
        {"38 degrees above left: both axes", 170 - 26, 450 - 20, {A, W}},
        {"15 degrees below right: only the horizontal key", 170 + 29, 450 + 8, {D}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case is a new touch, so no direction carries over from the case before.
        touch(Phase::BEGAN, 170, 450);
        touch(Phase::MOVED, c.x, c.y);
        // A drag of 26 and 20 px lies at about 38 degrees and takes both axes; 29 and 8 px lie at
        // about 15 degrees and leave the vertical key alone.
        EXPECT_EQ(held(), c.held);
        touch(Phase::ENDED, c.x, c.y);
        EXPECT_TRUE(held().empty());
    }
}

// The knob never goes right of the stage's middle (489): a drag up and far right aims at
// (489, 300), so it takes both W and D, and the knob sits on the base's rim in that direction.
TEST_F(Hud, ADragFarRightStopsTheKnobAtTheStageMiddleOnTheRim) {
    open();
    double r = hud->rockerBase()->width() / 2;
    ASSERT_GT(r, 20);  // the demo's base picture, not a stand-in
    // The joystick jumps to where the finger lands: the knob is expected around 300, 500 and not
    // around its resting place.
    touch(Phase::BEGAN, 300, 500);
    touch(Phase::MOVED, 900, 300);
    // The finger is at x 900 but counts as 489, so the offset is 189 right and 200 up, about 47
    // degrees. With the real x the angle would be near 18 degrees and the knob would sit elsewhere
    // on the rim.
    double angle = std::atan2(300 - 500, 489 - 300);
    EXPECT_NEAR(hud->rockerKnob()->x(), 300 + r * std::cos(angle), 1);
    EXPECT_NEAR(hud->rockerKnob()->y(), 500 + r * std::sin(angle), 1);
    EXPECT_EQ(held(), (std::vector<uint32_t>{D, W}));
    touch(Phase::ENDED, 900, 300);
    // Letting go sends base and knob back to the resting place.
    EXPECT_EQ(hud->rockerKnob()->x(), 170);
    EXPECT_EQ(hud->rockerBase()->y(), 450);
}

// Back into the dead zone and out again presses D anew: the hero reads a double press.
TEST_F(Hud, TheDeadZoneAndOutAgainPressesTheDirectionAnew) {
    open();
    touch(Phase::BEGAN, 170, 450);
    // 50 px to the right: the first press of D.
    touch(Phase::MOVED, 220, 450);
    touch(Phase::MOVED, 230, 450);  // still right: not pressed again
    // 2 px from the centre is inside the dead zone and releases the key although the finger is
    // still down.
    touch(Phase::MOVED, 172, 450);
    EXPECT_TRUE(held().empty());
    touch(Phase::MOVED, 220, 450);
    // Two presses for four moves: one at the first way out and one at the second. The move from
    // 220 to 230 keeps D held without a new press.
    EXPECT_EQ(std::count(downs.begin(), downs.end(), "68"), 2);
    EXPECT_EQ(held(), std::vector<uint32_t>{D});
}

// One drag from right to straight up: D goes, W comes.
TEST_F(Hud, TurningTheKnobUpReleasesTheSidewaysKey) {
    open();
    touch(Phase::BEGAN, 170, 450);
    touch(Phase::MOVED, 230, 450);
    // The sideways offset is back to 0 and the finger is 60 px up, so exactly one key may remain.
    touch(Phase::MOVED, 170, 390);
    EXPECT_EQ(held(), std::vector<uint32_t>{W});
}

// The hero is taken out after the world is open, as the display may outlive it. The same drag
// presses D in the other tests; here no key may go down.
TEST_F(Hud, JoystickMovesWithoutAHeroChangeNothing) {
    open();
    world->role(nullptr);
    touch(Phase::BEGAN, 170, 450);
    touch(Phase::MOVED, 250, 450);
    EXPECT_TRUE(downs.empty());
}

// The area's middle is at 803, so 700 falls in the left half and 900 in the right. Left is J and
// needs a worn item, right is K. While a story runs both halves give J, whatever is worn.
TEST_F(Hud, AttackAndJumpHalvesFollowTheWornItemAndTheStory) {
    struct Case {
        const char* why;
        bool worn, story;
        double x;  // stage x of the tap; the area spans 628 to 978
        std::vector<std::string> downs;
    } cases[] = {
        {"right half, nothing worn", false, false, 900, {"75"}},
        {"left half, nothing worn", false, false, 700, {}},
        {"left half with a tool", true, false, 700, {"74"}},
        {"right half with a tool", true, false, 900, {"75"}},
        {"left half in a story", false, true, 700, {"74"}},
        {"right half in a story", true, true, 900, {"74"}},
    };
    open();
    // The item has to be in the bag before it can be worn in the cases below.
    Game::bagData->addProp("2003");
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        Game::equipData->useEquip(c.worn ? "2003" : "");
        hud->updateEQ();
        world->poltSystem->isRuning = c.story;
        // Cleared right before the touch, so the list holds this case's press and nothing from the
        // setup.
        downs.clear();
        touch(Phase::BEGAN, c.x, 500);
        // Checked while the finger is still down; the release below then has to leave no key held.
        EXPECT_EQ(downs, c.downs);
        touch(Phase::ENDED, c.x, 500);
        EXPECT_TRUE(held().empty());
    }
}

// Unlike the attack area, the talk button does not hold its key for as long as the finger stays.
TEST_F(Hud, TalkDuringAStoryPressesAndReleasesJ) {
    open();
    world->poltSystem->isRuning = true;
    steps(1);  // the talk button shows while a story runs
    auto* ask = hud->control("ask");
    ASSERT_TRUE(ask && ask->visible());
    auto b = ask->getBounds(nullptr);
    touch(Phase::BEGAN, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(downs, std::vector<std::string>{"74"});
    // The finger is still on the button, so J was pressed and released within the same touch.
    EXPECT_TRUE(held().empty());
    // The story ends under the finger, and the touch that ends afterwards must not press anything
    // more.
    world->poltSystem->isRuning = false;
    touch(Phase::ENDED, b.x + b.width / 2, b.y + b.height / 2);
    // The button's visibility is worked out on a step, so one has to pass before it is read.
    steps(1);
    EXPECT_FALSE(ask->visible());  // no NPC within reach in this map
}

namespace {

// A limited map: its world sets the flag in its own init.
class LimitedWorld : public game::world::GameWorld {
public:
    using GameWorld::GameWorld;
    // The flag is set after the base class has run, so the base cannot overwrite it.
    void onInit() override {
        GameWorld::onInit();
        isLimitProp = true;
    }
};

// Turns a calendar day into milliseconds of local time. The time is noon, well away from midnight,
// and the -1 leaves daylight saving to mktime, so the day cannot slip. For 2024, 2, 1 the fields
// are 124, 1 and 1, because years count from 1900 and months from 0.
double localMs(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000;
}

}  // namespace

// The refusal depends on the item and not on the slot or the map alone: four camp props give the
// message, and ordinary food in the same world is eaten.
TEST_F(Hud, InALimitedWorldTheQuickSlotsRefuseOnlyTheCampProps) {
    open<LimitedWorld>();
    game->scene.hero = game::data::HeroState{640, 500, 1, 100};
    Game::bagData->addProp("4001", 5);
    for (const char* camp : {"4024", "4025", "4026", "4027"}) {
        SCOPED_TRACE(camp);
        Game::equipData->setEquipProp(1, camp);
        hud->updateQuickProp();
        auto b = hud->control("propBtn1")->getBounds(nullptr);
        ASSERT_TRUE(hud->control("propBtn1")->visible());
        // A new message list for each prop, so a message left by the previous tap cannot stand in
        // for a missing one.
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        tap(b.x + b.width / 2, b.y + b.height / 2);
        EXPECT_EQ(Game::msgManage->getMsg(), std::optional<std::string>("当前地图不可用"));
    }
    Game::equipData->setEquipProp(2, "4001");
    hud->updateQuickProp();
    auto b = hud->control("propBtn2")->getBounds(nullptr);
    Game::msgManage = std::make_shared<game::data::GameMsgManage>();
    tap(b.x + b.width / 2, b.y + b.height / 2);
    // No message and one piece fewer, 5 - 1 = 4, show that the food was really used.
    EXPECT_EQ(Game::msgManage->getMsg(), std::nullopt);
    EXPECT_EQ(Game::bagData->props().cheakAll("4001"), 4);
}

// A slot shows whatever id it is assigned, even one the bag does not hold; it hides when no id is
// assigned.
TEST_F(Hud, QuickSlotsShowTheirItemsAndHideWhenEmpty) {
    open();
    Game::bagData->addProp("4001", 2);
    Game::equipData->setEquipProp(1, "4001");
    Game::equipData->setEquipProp(2, "4002");  // not held: shown with 0
    hud->updateQuickProp();
    auto* slot1 = hud->control("propBtn1");
    auto* slot2 = hud->control("propBtn2");
    ASSERT_TRUE(slot1 && slot2);
    EXPECT_TRUE(slot1->visible());
    EXPECT_TRUE(slot2->visible());
    // Finds the slot's first text field among its children. The question mark makes a slot without
    // one fail the comparison in readable form.
    auto countOf = [](platform::display::DisplayObject* slot) {
        auto* c = slot->asContainer();
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* t = dynamic_cast<platform::display::TextField*>(c->getChildAt(i))) return t->text();
        return std::string("?");
    };
    EXPECT_EQ(countOf(slot1), "2");
    EXPECT_EQ(countOf(slot2), "0");
    Game::equipData->setEquipProp(1, "4001");  // the same id again empties the slot
    hud->updateQuickProp();
    EXPECT_FALSE(slot1->visible());
}

// The packages are offered in a fixed order: 1 is the first charge, 2 the novice and 3 the
// adventure package, and 0 hides the button. A review takes the first charge out of the row unless
// the online switch is on. In the sixth case that leaves 3, as the first is held back and the
// second claimed.
TEST_F(Hud, ThePackageButtonOffersTheFirstUnclaimedPackage) {
    testing_support::FakeExtensionScope sdk;
    struct Case {
        const char* why;
        bool review;
        const char* online;
        bool first, novice, adventure;
        int type;
    } cases[] = {
        {"out of review, nothing claimed", false, "", false, false, false, 1},
        {"in review: no first charge", true, "", false, false, false, 2},
        {"in review with the online switch on", true, "true", false, false, false, 1},
        {"first charge claimed", false, "", true, false, false, 2},
        {"novice claimed as well", false, "", true, true, false, 3},
        {"the novice package is never offered again once claimed", true, "", false, true, false, 3},
        {"everything claimed", false, "", true, true, true, 0},
    };
    open();
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All three marks are set in each case, so none is inherited from the case before.
        game::data::keys::isGetFirstChargePackage.set(c.first);
        game::data::keys::isGetNewPackage.set(c.novice);
        game::data::keys::isGetAdventurePackage.set(c.adventure);
        sdk.ext->answers["isReview"] = platform::runtime::Value(c.review);
        sdk.ext->answers["getOnlineString"] = platform::runtime::Value(std::string(c.online));
        // Context and wrapper are made anew after the answers are set, so no case works with what
        // an earlier wrapper had asked.
        sdk::ZarpSDK::extContext = nullptr;
        Game::zarpsdk = std::make_shared<sdk::ZarpSDK>();
        hud->updatePackageBtn();
        EXPECT_EQ(hud->packageType, c.type);
        EXPECT_EQ(hud->control("package_btn")->visible(), c.type != 0);
    }
    // The wrapper goes before the fake extension it talked to, which ends with this scope.
    Game::zarpsdk = nullptr;
    sdk::ZarpSDK::extContext = nullptr;
}

// Shown on the last day of January, today the first of February: more than five map loads show
// the tip once; it hides after 180 steps and today is saved.
TEST_F(Hud, TheSkinTipShowsOnceADayAfterMoreThanFiveLoads) {
    // The clock is replaced before the world opens, because the dates are compared when the
    // display starts.
    game::data::TimeData::deviceNowMs = [] { return localMs(2024, 2, 1); };
    game::data::keys::tipsSkinTime.set("2024,1,31");
    open();
    EXPECT_TRUE(hud->isShowSkinTips);
    // Five is not more than five, so the tip stays away; this is the border from below.
    game::view::LoadingView::loadingtimes(5);
    steps(1);
    EXPECT_FALSE(hud->skinTips()->visible());
    game::view::LoadingView::loadingtimes(6);
    steps(1);
    EXPECT_TRUE(hud->skinTips()->visible());
    // Showing the tip uses the count up.
    EXPECT_EQ(game::view::LoadingView::loadingtimes(), 0);
    // One step has passed since the tip came, so this makes 179. The next one is the 180th and
    // hides it.
    steps(178);
    EXPECT_TRUE(hud->skinTips()->visible());
    steps(1);
    EXPECT_FALSE(hud->skinTips()->visible());
    EXPECT_FALSE(hud->isShowSkinTips);
    EXPECT_EQ(game::data::keys::tipsSkinTime.text(), "2024,2,1");
    // Enough loads again on the same day, but the tip is no longer armed.
    game::view::LoadingView::loadingtimes(9);
    steps(1);
    EXPECT_FALSE(hud->skinTips()->visible());
    // The clock is static and would fix the date for the tests that follow.
    game::data::TimeData::deviceNowMs = nullptr;
}

// The stored day equals the replaced clock's day, so the display starts with the tip switched off
// and the number of loads no longer matters.
TEST_F(Hud, TheSkinTipIsNotArmedTheDayItWasShown) {
    game::data::TimeData::deviceNowMs = [] { return localMs(2024, 2, 1); };
    game::data::keys::tipsSkinTime.set("2024,2,1");
    open();
    EXPECT_FALSE(hud->isShowSkinTips);
    game::data::TimeData::deviceNowMs = nullptr;
}

TEST_F(Hud, HitPointsAboveTheMaximumAreCutWithinFourSteps) {
    open();
    // The maximum is set first and then passed, 150 against 100, so there is something to cut.
    hero->attribute->hpmax(100);
    hero->attribute->hp(150);
    steps(4);
    EXPECT_EQ(hero->attribute->hp(), 100);
    EXPECT_EQ(hud->hpLabel()->text(), "100/100");
    hero->attribute->hp(25);
    // The bar follows on the next step, while the cut above is allowed up to four.
    steps(1);
    // The fill is scaled by the share of hit points: 25 / 100.
    EXPECT_DOUBLE_EQ(hud->hpFill()->scaleX(), 0.25);
}

TEST_F(Hud, TheSignInButtonShowsInTheCampsiteOnceTheShopIsOpen) {
    // The same map data under the campsite's name, so the name alone makes the difference. It is
    // registered before the world is opened with it.
    w.sheets->xml["campsite"] = w.sheets->xml["warps"];
    open<game::world::GameWorld>("campsite");
    steps(1);
    // In the campsite, but with the shop not yet open: one condition is not enough.
    EXPECT_FALSE(hud->signButton()->visible());
    qxgame::core::PoltCore::addEvent("已开启商店功能");
    steps(1);
    EXPECT_TRUE(hud->signButton()->visible());
}

namespace {

// The HUD over a world of the game's roles on the demo tofu's armature: a hero with buffs and
// monsters to hit.
struct HudRoles : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<game::role::GameRole> hero;
    std::shared_ptr<GameStateView> hud = std::make_shared<GameStateView>();
    HudRoles() {
        w.addDemoRole("tofu1");
        for (const char* atlas : {"main_key", "com", "icon", "gqq_state_icon", "role_head"}) {
            std::string why;
            w.pictures->atlases[atlas] = platform::display::TextureAtlas::fromFile(
                std::filesystem::path(MUDRIK_DEMO_ASSETS) / "ui" / (std::string(atlas) + ".xml"), &why);
        }
        game::role::registerRoleClasses();
        hero = role(300);
        // Set before the hero becomes the world's role; the monsters below keep the troop they are
        // made with.
        hero->troopid = 1;
        w.world->role(hero);
        w.world->addStateContent(hud);
    }
    // The display is disposed while the world still stands, and the game's statics are reset last.
    ~HudRoles() override {
        hud->removeFromParent();
        hud->dispose();
        Juggler::shared().purge();
        testing_support::resetGameStatics();
    }
    // Adds a role to the world and returns it. Without a nickname the monster bar falls back to
    // its text for unknown ones.
    std::shared_ptr<game::role::GameRole> role(double x, const std::string& nick = "") {
        auto r = std::make_shared<game::role::GameRole>("tofu1", static_cast<int>(x), 600, w.world, 24, 1, -1,
                                                        testing_support::RoleWorld::attributes());
        w.world->addRole(r);
        r->nickName = nick;
        return r;
    }
    // Puts the buff straight into the hero's list, past whatever the game does on granting one.
    // The display picks it up at its next refresh, up to four steps later.
    void buff(const std::string& name, int seconds) {
        hero->attribute->buffs.push_back(std::make_shared<qxgame::buff::BuffRef>(name, hero, seconds));
    }
    // The cells in list order. An entry without a renderer of this class is left out, so the size
    // checks fail when a cell is missing.
    std::vector<game::view::item::BuffItem*> cells() {
        std::vector<game::view::item::BuffItem*> out;
        auto* list = hud->buffList();
        for (int i = 0; i < list->dataProvider()->length(); ++i)
            if (auto* c = dynamic_cast<game::view::item::BuffItem*>(list->rendererFor(i))) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(HudRoles, BuffCellsStepThroughTheirFramesAndBlinkNearTheEnd) {
    buff("attckUp", 100);
    buff("Fire", 8);
    buff("revive", -1);
    buff("skin", -1);  // no icon: no cell
    // The buff row is refreshed on every fourth step, which is why this test moves in fours.
    w.steps(4);
    // Four buffs but three cells, as the one without an icon gets none and leaves no gap.
    ASSERT_EQ(cells().size(), 3u);
    auto frames = [&] {
        std::vector<int> out;
        for (auto* c : cells()) out.push_back(c->frameIndex());
        return out;
    };
    EXPECT_EQ(frames(), (std::vector<int>{0, 0, 0}));
    w.steps(4);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1}));
    w.steps(4);
    EXPECT_EQ(frames(), (std::vector<int>{0, 0, 0}));  // two frames each in the demo atlas
    auto c = cells();
    // 100 seconds are far from the end, so the first icon is opaque; the second has 8 and fades
    // already.
    EXPECT_EQ(c[0]->image()->alpha(), 1);
    EXPECT_LT(c[1]->image()->alpha(), 1);
    EXPECT_LT(c[2]->image()->alpha(), 1);  // the revive buff blinks for as long as it lasts
    // Down by 0.01 a refresh until below 0.5, then back up.
    double lowest = 1;
    bool rose = false;
    // Sixty refreshes cover the way down, about fifty at 0.01 each from 1 to just under 0.5, and
    // leave some for the way back up.
    for (int i = 0; i < 60; ++i) {
        double before = c[2]->image()->alpha();
        w.steps(4);
        lowest = std::min(lowest, c[2]->image()->alpha());
        rose = rose || c[2]->image()->alpha() > before;
    }
    EXPECT_LT(lowest, 0.5);
    // The icon turns as soon as it is below 0.5, so it never gets near 0.45.
    EXPECT_GT(lowest, 0.45);
    EXPECT_TRUE(rose);
}

TEST_F(HudRoles, TheRowEmptiesAfterTheLastTimedBuffEnds) {
    buff("skin", -1);
    buff("speedUp", 100);
    w.steps(4);
    EXPECT_EQ(cells().size(), 1u);
    // The timed buff was added last, so it is the last in the list; its time is set to nothing
    // left.
    hero->attribute->buffs.back()->currentTime(0);
    w.steps(4);
    // The other buff is still on the hero but has no icon, so the row has to be emptied and not
    // left with the old cell.
    EXPECT_TRUE(cells().empty());
}

// A hit starts a count of 180 steps and names the monster. A later hit starts the count again,
// even on another monster, and a monster that leaves the world ends it early.
TEST_F(HudRoles, TheMonsterBarFollowsTheLatestHitFor180Steps) {
    auto tofu = role(500, "豆腐怪");
    auto other = role(700);
    hud->hitRole(tofu);
    auto& bar = *hud->fbHp;
    w.steps(1);
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(bar.nameText()->text(), "豆腐怪");
    tofu->attribute->hp(50);
    w.steps(99);
    // A full bar has the scale 0.85, so half the hit points give 0.425.
    EXPECT_DOUBLE_EQ(bar.fill()->scaleX(), 0.85 * 0.5);
    // 100 steps of the first hit are used up. Without a new count the bar would be gone after 80
    // more, and the next check at 180 would fail.
    hud->hitRole(other);  // another monster: its name, and 180 steps again
    EXPECT_EQ(bar.nameText()->text(), "未知");
    w.steps(180);
    EXPECT_TRUE(bar.visible());  // the 180th step since the hit still shows it
    w.steps(1);
    EXPECT_FALSE(bar.visible());

    hud->hitRole(tofu);
    w.steps(1);
    // The count has just begun again, so the hiding below comes from the removal and not from the
    // time.
    EXPECT_TRUE(bar.visible());
    w.world->removeRole(*tofu);
    tofu->removeFromParent();
    w.steps(1);
    EXPECT_FALSE(bar.visible());  // gone from the world: hidden at once
}

TEST_F(HudRoles, TheBarShowsTheRolesHeadOrTheUnknownOne) {
    auto tofu = role(500);
    hud->hitRole(tofu);
    auto* atlas = w.pictures->atlases["role_head"].get();
    // The head is looked up by the role's own name with .png added.
    EXPECT_EQ(hud->fbHp->head()->texture(), atlas->getTexture("tofu1.png"));
    tofu->setTargetName("nobody");
    // Hit again, because the picture is chosen at the hit and the changed name has to be read.
    hud->hitRole(tofu);
    EXPECT_EQ(hud->fbHp->head()->texture(), atlas->getTexture("unknow.png"));
}

namespace {

// A view that only records what it was made with.
class StandIn : public qxgame::display::DisplayObjectContainer {
public:
    std::string cls;
    std::vector<platform::runtime::Value> args;
};

}  // namespace

// The buttons know their views just by class name, so recording factories are registered under
// those names. Each button is tapped and the views made are compared in order, with what they were
// handed.
TEST_F(Hud, MenuButtonsOpenTheirViewsByClassName) {
    std::vector<std::shared_ptr<StandIn>> made;
    const char* classes[] = {"game.view.AllStoreView", "game.view.BagView", "game.view.DiamondStore",
                             "game.view.GameMapView", "game.view.Mynews"};
    for (const char* cls : classes)
        platform::runtime::ClassRegistry::global().add(cls, [&made, cls](platform::runtime::Args a) {
            auto v = std::make_shared<StandIn>();
            v->cls = cls;
            v->args.assign(a.begin(), a.end());
            made.push_back(v);
            return std::static_pointer_cast<platform::runtime::HostObject>(v);
        });
    // Without the map the map button would not be there to tap; set before the display starts.
    game::data::keys::isGetMap.set(true);
    open();
    steps(1);
    struct Case {
        const char* button;
        // Bag and diamond shop are pages inside a frame: the page is made first and then given to
        // the frame.
        std::vector<std::string> made;  // classes, the page first
    } cases[] = {
        {"open_pkg", {"game.view.BagView", "game.view.AllStoreView"}},
        {"open_store", {"game.view.DiamondStore", "game.view.AllStoreView"}},
        {"map", {"game.view.GameMapView"}},
        {"open_about", {"game.view.Mynews"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        made.clear();
        auto* b = hud->control(c.button);
        ASSERT_TRUE(b && b->visible());
        auto r = b->getBounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
        std::vector<std::string> names;
        for (auto& v : made) names.push_back(v->cls);
        EXPECT_EQ(names, c.made);
        ASSERT_FALSE(made.empty());
        // One second, for the change of views to finish before the stage is asked for.
        steps(60);  // the fade
        EXPECT_TRUE(made.back()->stage()) << "pushed on the view stack";
        if (made.size() == 2) {
            // The frame's first argument is the very page made just before it, not a second one.
            EXPECT_EQ(made[1]->args.at(0).host<StandIn>(), made[0]);
        }
        qxgame::core::SceneCore::removeView(made.back());  // its modal blocker goes with it
    }
    // The player panel's closing shows the name saved meanwhile.
    game::data::keys::roleName.set("阿甘");
    auto* pname = dynamic_cast<platform::display::TextField*>(hud->control("pname"));
    ASSERT_TRUE(pname);
    EXPECT_EQ(pname->text(), "甘丘丘");
    // The last case opened the player panel, whose first argument is a function to call on
    // closing. Calling it here makes the display read the name again.
    made.back()->args.at(0).call();
    EXPECT_EQ(pname->text(), "阿甘");
    for (const char* cls : classes) platform::runtime::ClassRegistry::global().remove(cls);

    // A view not made yet: the tap only sounds.
    auto r = hud->control("open_pkg")->getBounds(nullptr);
    // The number of views on the root is taken before the tap; with the class gone nothing may be
    // added and nothing may fail.
    int before = w.root->numChildren();
    tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(w.root->numChildren(), before);
}

// A modal view above the HUD takes every touch, the HUD's corners too.
TEST_F(Hud, AModalViewAboveKeepsTouchesFromTheHud) {
    open();
    auto view = std::make_shared<StandIn>();
    qxgame::core::SceneCore::pushView(view, true);
    // Without the view above, this spot presses K, and the drag after it presses D.
    tap(900, 500);
    touch(Phase::BEGAN, 170, 450);
    touch(Phase::MOVED, 250, 450);
    EXPECT_TRUE(downs.empty());
    qxgame::core::SceneCore::removeView(view);
    // The same tap works again once the view is gone, so it was the view that kept the touches and
    // not a wrong position.
    tap(900, 500);
    EXPECT_EQ(downs, std::vector<std::string>{"75"});
}
