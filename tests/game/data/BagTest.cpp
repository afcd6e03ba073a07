/*
 * These tests drive the bag, the warehouse and the equipment through the shared Game objects and
 * check what each action leaves behind: stacks, currency, tips, sounds, saved values and calls
 * recorded by the doubles. A prop enters through addProp, which picks the handling by its type,
 * and leaves by being removed, used or moved to the warehouse. Equipment and quick slots refer to
 * props by id, so what the bag holds decides what can stay equipped. Steps within a test build on
 * one another, and message lists are emptied wherever only the next tips count. Where saving
 * matters, the store is opened again from the temp directory, so the check reads the file and not
 * the values in memory.
 */
#include <gtest/gtest.h>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::runtime::toInt32;
using platform::runtime::toString;
using platform::runtime::Value;
using qxgame::core::DataCore;

namespace {
struct Bag : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    Bag() {
        game.init();
        // Tests compare the whole list of tips, so whatever starting the game may have pushed has
        // to go first.
        Game::msgManage->msgList.clear();
    }
    GameBagData& bag() { return *Game::bagData; }
    // The stacks as "id:count" in cell order.
    std::string stacks(const GameBagData& b) {
        // Asks for the warehouse view of the cells, which carries no mark for the equipped prop.
        // Cells without an id are free or locked and are skipped. Cell order isn't the order of
        // adding: 6001 comes before 6031 even when 6031 was gained first.
        std::string out;
        for (auto& c : b.getPropsData("warehouse"))
            if (!c.get("id").isUndefined()) out += toString(c.get("id")) + ":" + toString(c.get("num")) + " ";
        return out;
    }
    std::vector<std::string> tips() { return game.tips(); }
    // Fills every unlocked grid with a full stack of 999, so nothing can be merged or placed. It
    // goes past addProp and its tips and doesn't look at what is already there, so the bag should
    // be empty beforehand.
    void fillBag() {
        for (int i = 0; i < bag().gridNum(); ++i)
            bag().props().material.push_back(std::make_shared<qxgame::data::ItemPropsData>(
                qxgame::data::GamePropsData::queryAllIn("4001"), 999));
    }
};
}  // namespace

// All rows run in order on one bag, so each expected list of stacks includes what the earlier rows
// left.
TEST_F(Bag, AddingFollowsTheRuleOfEachType) {
    // gold and diamond are the totals held after the row, not what the row added. An empty tip
    // means that no message is pushed at all.
    struct Case {
        std::string id;
        int n;
        bool result;
        std::string stacks, tip;
        int gold = 0, diamond = 0;
    };
    std::vector<Case> cases = {
        {"6001", 4, true, "6001:4 ", "获得蘑菇 4个"},
        {"6001", 1, true, "6001:5 ", "获得蘑菇"},
        {"2003", 3, true, "2003:1 6001:5 ", "获得菜刀 3个"},     // one tool kept, the count told
        {"2003", 1, false, "2003:1 6001:5 ", ""},                // a second tool is refused without a tip
        {"3001", 1, true, "2003:1 6001:5 ", ""},                 // recipes are learned, not stored
        {"9002", 1, true, "2003:1 6001:5 ", ""},                 // skins are owned, not stored
        {"9001", 1, true, "2003:1 6001:5 ", ""},                 // the map is a flag
        {"1002", 50, true, "2003:1 6001:5 ", "获得50金币", 50},  // currencies never take a grid
        {"1001", 2, true, "2003:1 6001:5 ", "获得2钻石", 50, 2},
        {"6001", -2, true, "2003:1 6001:3 ", "", 50, 2},  // a negative count removes
        {"6001", 0, true, "2003:1 6001:3 ", "", 50, 2},
        {"4711", 1, false, "2003:1 6001:3 ", "", 50, 2},  // no row
    };
    for (auto& c : cases) {
        // The bag carries over from row to row but the tips don't, so each row sees just its own
        // message.
        Game::msgManage->msgList.clear();
        EXPECT_EQ(bag().addProp(c.id, c.n), c.result) << c.id << " " << c.n;
        EXPECT_EQ(stacks(bag()), c.stacks) << c.id << " " << c.n;
        EXPECT_EQ(bag().goldNum(), c.gold) << c.id;
        EXPECT_EQ(bag().diamondNum(), c.diamond) << c.id;
        EXPECT_EQ(tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip})
            << c.id;
    }
    EXPECT_EQ(game.menus->learned, (std::vector<std::string>{"3001"}));
    EXPECT_TRUE(DataCore::getBoolean("skin2"));
    EXPECT_TRUE(DataCore::getBoolean("isGetMap"));
    // Three tools asked for at once and the refused one after them give a single pop-up.
    EXPECT_EQ(game.scene.count("GetThingView"), 1);  // the tool's pop-up
    // The map's first arrival plays its sound and shows the guide half a second later.
    EXPECT_EQ(game.scene.sounds, (std::vector<std::string>{"15_getProp", "16_coin", "17_diamond"}));
    // The double keeps delayed calls in a list and doesn't run them. The size is asserted first
    // because the next line takes the first entry.
    ASSERT_EQ(game.scene.pendingCalls.size(), 1u);
    game.scene.pendingCalls[0]();
    EXPECT_TRUE(game.scene.has("guide 020"));
    // Each id once in the watched list, currencies and the map never.
    EXPECT_EQ(platform::runtime::stringifyJson(DataCore::getArray("_watchPropData")),
              R"(["6001","2003","3001","9002"])");
    // 12 rows less 3 make 9 calls. The refused second tool still counts as one of them.
    EXPECT_EQ(game.scene.count("initTaskTag"),
              static_cast<int>(cases.size()) - 3);  // not after no row, n 0 or a removal
}

TEST_F(Bag, FragmentsFinishTheirTaskAndPackagesAddTheirList) {
    EXPECT_TRUE(bag().addProp("6031", 1));
    // Gaining the fragment is enough to complete the task; no other step is needed.
    EXPECT_EQ(game.tasks->completed, (std::vector<std::string>{"612004"}));
    EXPECT_TRUE(game.scene.has("GetThingView 6031"));

    Game::msgManage->msgList.clear();
    EXPECT_TRUE(bag().addPackage("7001"));  // "6001,2||1002,100|6001|1001,5": empty and short pairs skipped
    EXPECT_EQ(stacks(bag()), "6001:2 6031:1 ");
    EXPECT_EQ(bag().goldNum(), 100);
    EXPECT_EQ(bag().diamondNum(), 5);
    EXPECT_TRUE(bag().addProp("7001", 1));
    // Adding the package as a prop opens it just as addPackage does: 6001 goes from 2 to 4 and no
    // stack of 7001 appears.
    EXPECT_EQ(stacks(bag()), "6001:4 6031:1 ");  // the package itself is never stored
}

TEST_F(Bag, CurrenciesChangeWithSoundsTipsAndShortageDialogs) {
    EXPECT_TRUE(bag().addProp("1001", 3));
    EXPECT_EQ(bag().diamondNum(), 3);
    EXPECT_EQ(bag().totalDiamond(), 3);
    EXPECT_TRUE(bag().addProp("1001", -3));
    EXPECT_EQ(bag().diamondNum(), 0);
    // The total counts gains only, so spending all 3 leaves it at 3 while the balance falls to 0.
    EXPECT_EQ(bag().totalDiamond(), 3);
    // One sound for two changes: the gain plays it and the spend is silent.
    EXPECT_EQ(game.scene.sounds, (std::vector<std::string>{"17_diamond"}));

    EXPECT_TRUE(bag().addGold(300));
    Game::msgManage->msgList.clear();
    EXPECT_FALSE(bag().addGold(-500));
    // A spend that can't be met is refused whole. The 300 stay and aren't used up toward the 500.
    EXPECT_EQ(bag().goldNum(), 300);
    EXPECT_EQ(tips(), (std::vector<std::string>{"金币不足"}));
    EXPECT_TRUE(game.scene.has("GoldSupplement -500"));
    EXPECT_FALSE(bag().addGold(-301));  // one more than there is
    EXPECT_TRUE(game.scene.has("GoldSupplement -301"));
    EXPECT_TRUE(bag().addGold(-300));  // exactly all of it
    EXPECT_EQ(bag().goldNum(), 0);
    EXPECT_TRUE(bag().addGold(300));

    Game::msgManage->msgList.clear();
    // Removing a currency as a prop ends in the same shortage tip and dialog as spending it
    // directly.
    EXPECT_FALSE(bag().removeProp("1001", 1));
    EXPECT_EQ(tips(), (std::vector<std::string>{"钻石不足"}));
    EXPECT_TRUE(game.scene.has("DiamondSupplement"));
    EXPECT_FALSE(bag().addDiamond(-1, false, false));
    EXPECT_EQ(tips().size(), 1u);  // a quiet refusal still opens the dialog but pushes no tip
    EXPECT_EQ(game.scene.count("DiamondSupplement"), 2);

    // A spend never saves by itself; a gain with isSave does.
    EXPECT_TRUE(bag().addGold(50, true));
    platform::runtime::LocalStore stored(DataCore::saveID, dir.path());
    // 300 and the new 50 make 350, read by a second store opened on the same directory, so the
    // gain really reached the disk.
    EXPECT_EQ(stored.data()["_currencyData"]["gold"], 350);

    // A saved record without some fields counts them as 0.
    DataCore::updateValue("_currencyData", Value::object({{"gold", 9}}));
    EXPECT_EQ(bag().diamondNum(), 0);
    EXPECT_TRUE(bag().addDiamond(2));
    // Counting starts from 0 again, so the total is 2 and not 5.
    EXPECT_EQ(bag().totalDiamond(), 2);
    EXPECT_EQ(bag().goldNum(), 9);
}

TEST_F(Bag, AFullBagSaysSoAndDropsTheRestBesideTheHeroUnlessInScene) {
    // The state gives x, y, the facing and the hp, in that order.
    game.scene.hero = HeroState{100, 300, 1, 10};
    fillBag();
    EXPECT_FALSE(bag().addProp("6001", 4));
    EXPECT_EQ(tips(), (std::vector<std::string>{"背包已满"}));
    ASSERT_EQ(game.scene.count("drop 6001 4 @ "), 1);
    // The drop point varies, so the call's text is taken apart: x has to lie within 50 on either
    // side of the hero's 100, and y is fixed at 50 above its 300.
    for (auto& c : game.scene.calls)
        if (c.rfind("drop", 0) == 0) {
            // Skips "@ " to reach the number; stod stops at the comma before y.
            double x = std::stod(c.substr(c.find('@') + 2));
            EXPECT_GE(x, 50);
            EXPECT_LE(x, 150);
            EXPECT_EQ(c.substr(c.find(',') + 1), "250");
        }
    EXPECT_FALSE(bag().addProp("6001", 4, false, true));  // the loot hook: the loot stays where it lies
    EXPECT_EQ(game.scene.count("drop"), 1);

    // Without a world or a hero nothing is dropped: the rest is not granted anywhere.
    game.scene.hero.reset();
    EXPECT_FALSE(bag().addProp("6001", 4));
    EXPECT_EQ(game.scene.count("drop"), 1);
    // Not even a part of the 4 was put away.
    EXPECT_EQ(bag().props().cheakAll("6001"), 0);
}

TEST_F(Bag, GridsStartAtEightAndStopAtSixty) {
    bag().addProp("6001", 2);
    auto cells = bag().getPropsData();
    // The list has 60 cells however few are unlocked; the cells are indexed below, so the test
    // stops if it is shorter.
    ASSERT_EQ(cells.size(), 60u);
    EXPECT_EQ(toString(cells[0].get("id")), "6001");
    int free = 0, locked = 0;
    for (auto& c : cells) {
        std::string kind = toString(c.get("gridType"));
        if (kind == "space") ++free;
        if (kind == "lock") {
            // Locked cells are numbered from 1 up to 52, so each knows its place among them.
            EXPECT_EQ(toInt32(c.get("num")), ++locked);
        }
    }
    // 8 grids are open at the start and one holds the stack; the remaining 52 of the 60 are
    // locked.
    EXPECT_EQ(free, 7);
    EXPECT_EQ(locked, 52);
    EXPECT_EQ(bag().spaceGridNum(), 7);

    bag().unlockGrid(1, true);
    EXPECT_EQ(tips(), (std::vector<std::string>{"获得蘑菇 2个", "解锁背包1个位置"}));
    EXPECT_EQ(DataCore::getNumber("_unLockGridNum"), 1);
    bag().unlockGrid(-4);  // a negative count is one
    // The flag chooses the counter: unlocked grids go to _unLockGridNum, the others to
    // _getGridNum. Both add to the starting 8, so 8 + 1 + 1 gives 10.
    EXPECT_EQ(DataCore::getNumber("_getGridNum"), 1);
    EXPECT_EQ(bag().gridNum(), 10);
    // The limit inside the props has to follow the grid number, or adding would go by the old
    // size.
    EXPECT_EQ(bag().props().maxSaveCountValue(), 10);
    bag().unlockGrid(100);
    EXPECT_EQ(bag().gridNum(), 60);
    bag().unlockGrid(1, true);
    EXPECT_EQ(DataCore::getNumber("_unLockGridNum"), 1);  // nothing beyond 60
    EXPECT_EQ(bag().getPropIndex("6001"), 0);
    EXPECT_EQ(bag().getPropIndex(""), -1);
}

TEST_F(Bag, EquipmentCyclesThroughToolsAndPlaceables) {
    // Counts how often the equipment tells its listener of a change, which shows whether a step
    // did anything.
    int refreshed = 0;
    Game::equipData->useEquipFn = [&refreshed] { ++refreshed; };
    bag().addProp("2001");
    bag().changeNextEquip();  // nothing equipped: the first entry
    EXPECT_EQ(Game::equipData->curEquipId(), "2001");
    bag().changeNextEquip();  // only the equipped tool: nothing happens
    // Still 1 from the first call: with a single candidate that is already equipped, nothing is
    // refreshed.
    EXPECT_EQ(refreshed, 1);

    bag().addProp("5001", 2);
    bag().addProp("6001", 1);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        bag().changeNextEquip();
        seen.push_back(Game::equipData->curEquipId());
    }
    // The cycle wraps around from the last entry to the first. 6001 is in the bag as well but
    // can't be equipped, so it never turns up.
    EXPECT_EQ(seen, (std::vector<std::string>{"5001", "2001", "5001"}));
    EXPECT_EQ(bag().getCurEquipIndex(), 1);
    auto cells = bag().getPropsData();
    // The bag's own view marks the equipped cell; the warehouse view of the same cell has no such
    // field.
    EXPECT_TRUE(cells[1].get("isUse").isBool());
    EXPECT_TRUE(bag().getPropsData("warehouse")[1].get("isUse").isUndefined());

    // Using up the equipped placeable unequips it, though the save keeps the id.
    EXPECT_TRUE(bag().removeProp("5001", 2));
    EXPECT_TRUE(game.scene.has("updateEQ"));
    EXPECT_EQ(Game::equipData->curEquipId(), "");
    // The current id is empty while the saved one isn't, so the saved value alone doesn't tell
    // what is equipped.
    EXPECT_EQ(DataCore::getString("_useEquipId"), "5001");
}

TEST_F(Bag, RemovingUsingAndThrowingAway) {
    game.scene.hero = HeroState{100, 300, -1, 10};
    bag().addProp("4002", 1);
    // The answer is true although the prop stays, so a caller can't read the result as proof that
    // something was removed.
    EXPECT_TRUE(bag().removeProp("4002", 1, false, true));  // unconsumable: kept, nothing dropped
    EXPECT_EQ(bag().props().cheakAll("4002"), 1);
    EXPECT_EQ(game.scene.count("drop"), 0);
    // The fifth argument overrides the protection, and the prop is taken out and dropped.
    EXPECT_TRUE(bag().removeProp("4002", 1, false, true, true));
    EXPECT_TRUE(game.scene.has("drop 4002 1 @ 30,250"));  // 70 in front of a hero facing left

    bag().addProp("4001", 3);
    std::vector<std::string> used;
    // Records the row handed over for each prop actually used; the refused request for 5 must not
    // get here.
    bag().useFn = [&used](pugi::xml_node row) { used.push_back(row.attribute("id").value()); };
    EXPECT_TRUE(bag().useProp("4001"));
    EXPECT_FALSE(bag().useProp("4001", 5));  // not enough
    EXPECT_EQ(used, (std::vector<std::string>{"4001"}));
    EXPECT_EQ(bag().props().cheakAll("4001"), 2);

    Game::msgManage->msgList.clear();
    game.scene.hero->hp = 0;
    EXPECT_FALSE(bag().useProp("4001"));
    EXPECT_EQ(tips(), (std::vector<std::string>{"角色已死亡，不能使用道具"}));
    game.scene.hero.reset();
    EXPECT_FALSE(bag().useProp("4001"));
    // A dead hero and no hero at all both refuse before anything is taken, so the 2 are still
    // there.
    EXPECT_EQ(bag().props().cheakAll("4001"), 2);
}

// Both calls return false although the first one takes effect: it reports the order and saves the
// flag. The second finds the flag and only tells that the package is owned.
TEST_F(Bag, RestoredPackageOrdersAreMarkedOnce) {
    EXPECT_FALSE(bag().addProp("0001"));
    EXPECT_FALSE(bag().addProp("0001"));
    EXPECT_EQ(tips(), (std::vector<std::string>{"恢复购买新手礼包", "已拥有新手礼包"}));
    EXPECT_EQ(game.server->orders, (std::vector<std::string>{"补：新手礼包x1"}));
    platform::runtime::LocalStore stored(DataCore::saveID, dir.path());
    EXPECT_EQ(stored.data()["isBuyNewPackage"], true);
    EXPECT_FALSE(bag().addProp("0000", 30));
    // This id adds its count to the money total, and it answers false too.
    EXPECT_EQ(bag().totalMoney(), 30);
}

TEST_F(Bag, WarehouseMovesNeverDuplicateProps) {
    auto& store = *Game::warehouseData;
    EXPECT_EQ(store.gridNum(), 100);
    EXPECT_EQ(store.getPropsData().size(), 100u);
    bag().addProp("4001", 10);
    bag().addProp("4002", 1);
    // One more than the 10 held is refused whole, not cut down to what is there.
    EXPECT_FALSE(store.storageProp("4001", 11));
    EXPECT_TRUE(store.storageProp("4001", 4));
    EXPECT_TRUE(store.storageProp("4002", 1));  // unconsumable props move too
    EXPECT_EQ(stacks(bag()), "4001:6 ");
    EXPECT_EQ(stacks(store), "4001:4 4002:1 ");
    platform::runtime::LocalStore stored(DataCore::saveID, dir.path());
    // No save is asked for here, so the moves themselves must have written both stacks.
    EXPECT_EQ(stored.data()["_warehouseData"]["material"].size(), 2u);

    // The bag is full and its one stack of 4001 can take only part: the move is refused whole,
    // and neither side changes.
    bag().props().material.clear();
    fillBag();
    // Leaves room for exactly 2 in an otherwise full bag.
    bag().props().material[0]->count = 997;
    store.props().material[0]->count = 5;
    // Moving 5 would fit 2 and strand 3, so nothing is moved.
    EXPECT_FALSE(store.takeoutProp("4001", 5));
    EXPECT_EQ(bag().props().material[0]->count, 997);
    EXPECT_EQ(store.props().cheakAll("4001"), 5);
    // 2 fill the stack to exactly 999, and the store goes from 5 to 3.
    EXPECT_TRUE(store.takeoutProp("4001", 2));
    EXPECT_EQ(bag().props().material[0]->count, 999);
    EXPECT_EQ(store.props().cheakAll("4001"), 3);
}

TEST_F(Bag, StoringTheLastEquippedPropUnequipsIt) {
    bag().addProp("5001", 2);
    Game::equipData->useEquip("5001");
    EXPECT_TRUE(Game::warehouseData->storageProp("5001", 1));
    // One of the two is still in the bag, so it stays equipped until the second is stored.
    EXPECT_EQ(Game::equipData->curEquipId(), "5001");
    EXPECT_TRUE(Game::warehouseData->storageProp("5001", 1));
    EXPECT_EQ(Game::equipData->curEquipId(), "");
    // A tool moves only where none of its id is held yet.
    bag().addProp("2001");
    EXPECT_TRUE(Game::warehouseData->storageProp("2001", 1));
    // The bag accepts the tool again because its only one has moved; a copy in the warehouse
    // doesn't count against it. The store then refuses the second, which stays in the bag.
    bag().addProp("2001");
    EXPECT_FALSE(Game::warehouseData->storageProp("2001", 1));
    EXPECT_EQ(bag().props().cheakAll("2001"), 1);
}

TEST_F(Bag, QuickSlotsAndEquipmentDescriptions) {
    auto& eq = *Game::equipData;
    eq.setEquipProp(1, "4001");
    eq.setEquipProp(2, "4001");
    // An id sits in one slot at a time: giving 4001 to slot 2 takes it out of slot 1.
    EXPECT_EQ(platform::runtime::stringifyJson(eq.getEquipPropData()),
              R"({"prop1":"","prop2":"4001","unLockNum":1})");
    eq.setEquipProp(2, "4001");  // the same id again empties the slot
    EXPECT_EQ(toString(eq.getEquipPropData().get("prop2")), "");
    // There is no slot 3, and the number must not fall back to the first slot.
    eq.setEquipProp(3, "4001");
    EXPECT_EQ(toString(DataCore::getObject("_equipPropParam").get("prop1")), "");
    eq.unLockEquipProp();
    EXPECT_EQ(eq.getEquipPropBoxNum(), 2);
    EXPECT_EQ(game.tips().back(), "解锁快捷道具栏");

    auto tool = eq.getEquipAttr("2001");
    EXPECT_EQ(tool.attack, 25);
    EXPECT_EQ(tool.flySpeed, 2);
    EXPECT_EQ(tool.attr, "攻击+25");
    auto placeable = eq.getEquipAttr("5001");  // type 5: from the props row, not the equipment table
    EXPECT_EQ(placeable.name, "木箱");
    EXPECT_EQ(placeable.img, "icon_5001");
    EXPECT_EQ(placeable.attackOrZero(), 0);
    auto none = eq.getEquipAttr("2003");  // a tool without a table row
    EXPECT_EQ(none.id, "");
    // Only NaN differs from itself, so this checks that an unknown tool has no attack number at
    // all, not 0.
    EXPECT_TRUE(none.attack != none.attack);
    EXPECT_EQ(eq.getEquipAttr("").id, "");
}

TEST_F(Bag, TitleFollowsLearnedRecipesAndTheCampfireMovesToTheHero) {
    // With nothing learned the result has no title key, though both bonuses are there as 0.
    EXPECT_EQ(platform::runtime::stringifyJson(bag().getRoleTitle()), R"({"attack":0,"hpmax":0})");
    // Sets the double's list directly, so the title can be checked without adding recipes through
    // the bag.
    game.menus->learned = {"3001", "3002", "3003", "3004", "3005"};
    EXPECT_EQ(platform::runtime::stringifyJson(bag().getRoleTitle()),
              R"({"title":"厨师","attack":5,"hpmax":20})");
    EXPECT_TRUE(bag().isOpenMenu());

    bag().setCampfire();  // no hero: nothing
    EXPECT_EQ(game.scene.count("campfire"), 0);
    game.scene.hero = HeroState{420, 300, 1, 10};
    bag().setCampfire();
    EXPECT_TRUE(game.scene.has("campfire @ 420,300"));
    EXPECT_EQ(tips(), (std::vector<std::string>{"设置篝火成功"}));

    // Asking is what marks the first opening as done, so the second call answers false.
    EXPECT_TRUE(bag().isFirstOpenMenuSystem());
    EXPECT_FALSE(bag().isFirstOpenMenuSystem());
    EXPECT_TRUE(Game::skinData->isGetSkin("9002") == false);
    // Skin number 2 and prop id 9002 name the same skin, so adding by number is seen when asking
    // by id.
    Game::skinData->addSkin(2);
    EXPECT_TRUE(Game::skinData->isGetSkin("9002"));
}
