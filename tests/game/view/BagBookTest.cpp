/*
 * Drives the bag book, its prop dialogs and the recipe bonus grid with simulated taps and elapsed
 * time, then checks labels, textures, counts and saved state. The Book fixture gives each test a
 * world, a living hero and newly made game data; open() shows the book in a store frame, and
 * Dialog adds a way to push a prop dialog without the book. Tests put props, money or recipes into
 * the shared Game objects before opening a view, tap controls found among the root's children, and
 * read the result from the view and from the same Game objects. Task rows and the bonus grid are
 * also exercised directly, with hand-made records and tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/KillCountData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/BagView.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/MenuAttrView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/PropInfo.hpp"
#include "game/view/PropNumSelect.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/MenuItem.hpp"
#include "game/view/item/PropItem.hpp"
#include "game/view/item/TaskItem.hpp"
#include "game/world/GameWorld.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/style/Styles.hpp"
#include "support/game/ViewScope.hpp"
#include "support/qxgame/ActorDoubles.hpp"
#include "support/qxgame/DemoViews.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

using testing_support::ViewScope;

// The book in a store frame over a world with a hero, on the demo's pictures and tables, with
// every book of the game data over a fresh save.
struct Book : ::testing::Test {
    // Must stay the first member: the two references below bind to parts of it, and members are
    // initialised in the order they are declared.
    ViewScope scope{
        {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml", "ui/main_key.png", "ui/main_key.xml"}};
    testing_support::DemoViews& views = scope.views;
    std::shared_ptr<qxgame::display::World>& world = scope.world;
    // Shared because the world is handed the same hero, while the tests change his hp through this
    // pointer.
    std::shared_ptr<testing_support::TestHero> hero = std::make_shared<testing_support::TestHero>();

    // Converts the prop and task tables first, then replaces the global data objects, so bag,
    // equipment, recipes, tasks, kills and messages from an earlier test don't carry over.
    Book() {
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        game::utils::DataConversion::conversionTasksData(DataCore::getXml("tasks")->document_element());
        hero->attribute = testing_support::RoleWorld::attributes();
        hero->attribute->hpmax(200);
        hero->attribute->hp(150);
        world->role(hero);
        // Reads position and hp at the moment of each call, not once here. A test that later sets
        // the hero's hp to 0 is therefore seen by whoever asks this hook.
        game::data::hooks().hero = [this] {
            return std::optional<game::data::HeroState>(
                game::data::HeroState{hero->x(), hero->y(), 1, hero->attribute->hp()});
        };
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::equipData = std::make_shared<game::data::GameEquipData>();
        Game::menuData = std::make_shared<game::data::GameMenuData>();
        Game::taskData = std::make_shared<game::data::GameTaskData>();
        Game::killData = std::make_shared<game::data::KillCountData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
    }
    // Runs before the members are destroyed, so a book that a test left open closes while the
    // stage and world still exist. The loop relies on close() clearing or replacing allStore(); it
    // ends when none is left.
    ~Book() override {
        while (auto s = AllStoreView::allStore()) s->close();
    }
    // Pushes the book inside its frame and lets 0.05 s pass before a test looks at it. The
    // returned pointer keeps the book object alive after the frame closes, which lets a test ask
    // whether it was disposed.
    std::shared_ptr<BagView> open() {
        auto book = std::make_shared<BagView>();
        SceneCore::pushView(std::make_shared<AllStoreView>(book), true);
        views.advance(0.05);
        return book;
    }
    // Scrolls row i into view so that the list has a renderer for it; the first validate settles
    // pending changes and the second applies the scroll. Gives null when there is no renderer of
    // this type. It moves the list, so a test comparing scroll positions must do that before
    // calling it.
    static game::view::item::PropItem* cell(BagView& book, int i) {
        book._propList->validate();
        book._propList->scrollToDisplayIndex(i);
        book._propList->validate();
        return dynamic_cast<game::view::item::PropItem*>(book._propList->rendererFor(i));
    }
    // The tests compare the returned pointers, not pixels, so a check passes when the view holds
    // the very texture object the atlas returns for that name.
    static std::shared_ptr<platform::display::Texture> com(const std::string& name) {
        return DataCore::getTextureAtlas("com")->getTexture(name);
    }
    // Taps the stage point at the middle of the object's bounds, so the touch takes the same path
    // as a player's, then lets 0.2 s pass for the reaction. The object isn't touched again after
    // the tap, as the tap may have closed its view.
    void tapOn(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    // Looks at direct children of the root only, so views nested deeper are not found. The shared
    // pointers it returns keep a dialog readable after a tap has removed it from the root.
    template <class T>
    std::vector<std::shared_ptr<T>> onRoot() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : views.root->children())
            if (auto v = std::dynamic_pointer_cast<T>(c)) out.push_back(v);
        return out;
    }
    // Copies the whole message list. Messages add up during a test, so one that expects a single
    // tip must have caused no other, or must clear the list first.
    std::vector<std::string> tips() const {
        return {Game::msgManage->msgList.begin(), Game::msgManage->msgList.end()};
    }
    // Marks guide steps as done through short-lived views that are not put on the root, so they
    // don't show up in a search of its children.
    static void markGuides(std::initializer_list<const char*> tags) {
        for (auto* t : tags) {
            NoviceBootView g(t);
            g.markTag();
        }
    }
};

// The comparison binds tighter than the addition, so each matching row adds 1 and each other row
// adds 0.
int count(const std::vector<Value>& rows, const char* gridType) {
    int n = 0;
    for (auto& r : rows) n += platform::runtime::toString(r.get("gridType")) == gridType;
    return n;
}

}  // namespace

TEST_F(Book, ANewPlayersGridHasEightFreeCellsAndOnlyTheFirstLockCellCanBeBought) {
    // Enough gold for the one slot bought below: its price is 200, so 1000 becomes 800.
    Game::bagData->addGold(1000, false, false);
    auto book = open();
    // Kept as a reference and counted again after the purchase, which relies on the refresh
    // changing this same collection in place.
    auto& rows = book->_propList->dataProvider()->items();
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(count(rows, "space"), 8);
    EXPECT_EQ(count(rows, "lock"), 52);
    // Rows 0 to 7 are the eight free cells, so row 8 is the first lock cell and carries the add
    // icon, while row 9 has the plain lock.
    auto* first = cell(*book, 8);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->_lockIcon->visible());
    EXPECT_EQ(first->_lockIcon->texture(), com("com_square_lock_add"));
    EXPECT_EQ(first->background(), "com_square_lock");
    auto* second = cell(*book, 9);
    EXPECT_EQ(second->_lockIcon->texture(), com("com_square_lock_icon"));
    EXPECT_EQ(cell(*book, 0)->background(), "com_square_unlock");
    EXPECT_FALSE(cell(*book, 0)->_lockIcon->visible());

    // Free cells and later lock cells do nothing; the first lock cell offers the slot.
    for (int i : {0, 9, 59}) {
        book->_propList->setSelectedIndex(i);
        EXPECT_TRUE(onRoot<BuyGridView>().empty()) << i;
        book->_propList->setSelectedIndex(-1);
    }
    // Scrolls away from the top and notes the position and the number of renderers before buying,
    // as the base for the comparison after the refresh.
    book->_propList->scrollToDisplayIndex(40);
    book->_propList->validate();
    double scroll = book->_propList->verticalScrollPosition();
    int made = book->_propList->numRenderersMade();
    book->_propList->setSelectedIndex(8);
    // The handler puts the selection back to -1 itself, so choosing the same cell again counts as
    // a new change.
    EXPECT_EQ(book->_propList->selectedIndex(), -1);
    auto dialogs = onRoot<BuyGridView>();
    ASSERT_EQ(dialogs.size(), 1u);
    tapOn(*dialogs[0]->_confirmBtn);

    EXPECT_EQ(Game::bagData->goldNum(), 800);
    EXPECT_EQ(tips(), std::vector<std::string>{"解锁背包1个位置"});
    EXPECT_EQ(count(rows, "space"), 9);
    EXPECT_EQ(count(rows, "lock"), 51);
    // Applies whatever the refresh left pending; without it the next two checks could read the
    // state from before the list was laid out again.
    book->_propList->validate();
    EXPECT_EQ(book->_propList->verticalScrollPosition(), scroll) << "the refresh keeps the scroll position";
    EXPECT_EQ(book->_propList->numRenderersMade(), made) << "and every cell";
    EXPECT_EQ(cell(*book, 8)->background(), "com_square_unlock");
    EXPECT_EQ(cell(*book, 9)->_lockIcon->texture(), com("com_square_lock_add"));
}

TEST_F(Book, AllSixtySlotsUnlockedLeaveNoLockCell) {
    // A new player starts with 8 slots, and 8 + 52 = 60 fills the grid.
    Game::bagData->addGetGridNum(52);
    auto book = open();
    auto& rows = book->_propList->dataProvider()->items();
    EXPECT_EQ(rows.size(), 60u);
    EXPECT_EQ(count(rows, "lock"), 0);
}

TEST_F(Book, StacksShowTheirCountAndTheLaterEquippedStackTheTick) {
    auto& bag = *Game::bagData;
    bag.addProp("4001", 2, false, true, false);
    // The limit is shared by the whole program, so it is saved here and put back right after the
    // two additions. With a limit of 5, adding 5 and then 1 gives two stacks of the same prop, in
    // rows 1 and 2 behind the soup in row 0.
    auto maxCount = qxgame::data::ItemPropsData::ItemMaxCount;
    qxgame::data::ItemPropsData::ItemMaxCount = 5;
    bag.addProp("5001", 5, false, true, false);
    bag.addProp("5001", 1, false, true, false);  // a stack of its own beside the full one
    qxgame::data::ItemPropsData::ItemMaxCount = maxCount;
    // Equips by id, which both stacks share, so the grid has to pick one of them for the tick; the
    // checks below expect row 2.
    Game::equipData->useEquip("5001");
    auto book = open();
    auto* soup = cell(*book, 0);
    EXPECT_EQ(soup->_num->text(), "x2");
    EXPECT_FALSE(soup->_tick->visible());
    EXPECT_EQ(soup->_img->texture(), DataCore::getTextureAtlas("icon")->getTexture("icon_4001"));
    EXPECT_DOUBLE_EQ(soup->_img->scaleX(), 0.85);
    EXPECT_EQ(cell(*book, 1)->_num->text(), "x5");
    EXPECT_FALSE(cell(*book, 1)->_tick->visible());
    // A stack of one shows no number at all rather than "x1".
    EXPECT_EQ(cell(*book, 2)->_num->text(), "");
    EXPECT_TRUE(cell(*book, 2)->_tick->visible());
    EXPECT_EQ(book->_equipName->text(), "饭团炸弹");
}

namespace {
// Recipes learned, as the title and the recipe tab count them.
struct Learned : game::data::MenuBook {
    int32_t n = 0;
    // Stores nothing; the test sets n directly, so any count can be tried without real recipes.
    bool add(const std::string&, bool, bool) override { return false; }
    int32_t curMenuCount() const override { return n; }
};
}  // namespace

TEST_F(Book, WithoutRecipesTheTaskTabTakesTheRecipeTabsPlace) {
    auto book = open();
    EXPECT_FALSE(book->_btnMenu->visible());
    // With the recipe tab hidden, the task tab moves up to that tab's y, and the badge moves up
    // 120 with it, from 318 to 198.
    EXPECT_DOUBLE_EQ(book->_btnTask->y(), book->_btnMenu->y());
    EXPECT_DOUBLE_EQ(book->_markSprite->y(), 318 - 120) << "the badge moves with the task tab";
    EXPECT_TRUE(book->_attrBtn->visible()) << "the bonus button still shows";
    // Opening the book without a recipe must leave this saved flag unset, so that the first
    // opening with the recipe tab showing can still set it, as checked at the end.
    EXPECT_FALSE(game::data::keys::isFirstOpenMenuSystem.get());
    // The recipe is learned while no book is open; the next open() builds a new book that lays out
    // its tabs from the changed recipe data.
    AllStoreView::allStore()->close();

    ASSERT_TRUE(Game::menuData->add("3001", false, false));
    book = open();
    EXPECT_TRUE(book->_btnMenu->visible());
    EXPECT_DOUBLE_EQ(book->_btnTask->y(), 325);
    EXPECT_TRUE(game::data::keys::isFirstOpenMenuSystem.get());
}

TEST_F(Book, TheRoleTitleFollowsTheLearnedRecipes) {
    // Sets the demands that the cases below are measured against. The title is the one with the
    // highest demand not above the recipe count: 8 lies between 4 and 9 and gives the second
    // title, while 0 and 1 are below 2 and give none.
    DataCore::otherAssets->addXml("titleDemand", ViewScope::table(R"(<data>
        <item id="1" title="料理学徒" demand="2"/><item id="2" title="初级厨师" demand="4"/>
        <item id="3" title="中级厨师" demand="9"/><item id="4" title="高级厨师" demand="13"/>
        <item id="5" title="特级厨师" demand="16"/><item id="6" title="厨神" demand="18"/></data>)"));
    auto learned = std::make_shared<Learned>();
    Game::menuData = learned;
    for (auto [n, title] : std::vector<std::pair<int, std::string>>{
             {0, ""}, {1, ""}, {2, "料理学徒"}, {8, "初级厨师"}, {18, "厨神"}}) {
        SCOPED_TRACE(n);
        learned->n = n;
        auto book = open();
        EXPECT_EQ(book->_roleTitle->text(), title);
        EXPECT_EQ(book->_roleTitleBg->visible(), !title.empty());
        // Closes the book in each round, because the next count has to be read by a newly built
        // one.
        AllStoreView::allStore()->close();
    }
}

TEST_F(Book, OpeningTheTaskTabClearsTheNewTaskPrompt) {
    // The global is held by its base type; the fixture put a GameTaskData there, so the cast holds
    // and gives access to the prompt's callback and state.
    auto& tasks = dynamic_cast<game::data::GameTaskData&>(*Game::taskData);
    ASSERT_TRUE(tasks.add("611001"));
    int told = 0;
    // Set after the task was added, so told counts the calls that opening the tab causes and not
    // the one adding may make.
    tasks.newTaskFn = [&told] { ++told; };
    auto book = open();
    // On the bag tab the new task shows as the mark; the red point and its number take over once
    // the task tab is open.
    EXPECT_TRUE(book->_mark->visible());
    EXPECT_FALSE(book->_redPoint->visible());
    EXPECT_FALSE(book->_taskNum->visible());
    EXPECT_EQ(book->_taskCount->text(), "任务总览：0/1");

    tapOn(*book->_btnTask);
    EXPECT_EQ(book->btnState, "task");
    EXPECT_TRUE(book->_sprTask->visible());
    EXPECT_FALSE(book->_sprBag->visible());
    EXPECT_FALSE(book->_mark->visible());
    EXPECT_TRUE(book->_redPoint->visible());
    EXPECT_EQ(book->_taskNum->text(), "1");
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(tasks.isPromptNewTask());
    // Searches the save as text, so a flag that is false and a flag that is absent both pass; what
    // must not remain is a true one.
    EXPECT_EQ(platform::runtime::stringifyJson(DataCore::_saveData).find("\"hasNewTask\":true"),
              std::string::npos);
    ASSERT_EQ(book->_taskList->dataProvider()->length(), 1);

    // Moves to the finished tasks, where the list is empty, so that the next tap on the task tab
    // has a state to reset.
    tapOn(*book->_finishTaskBtn);
    EXPECT_EQ(book->_taskList->dataProvider()->length(), 0);
    tapOn(*book->_btnTask);
    EXPECT_EQ(book->taskBtnState, "cur") << "the task tab always opens on the current tasks";
    EXPECT_EQ(book->_taskList->dataProvider()->length(), 1);
    // Still 1: the prompt was cleared on the first visit, so the second one doesn't call the
    // function again.
    EXPECT_EQ(told, 1);
}

TEST_F(Book, WithoutTheSdkSwitchThereIsNoShareButton) {
    EXPECT_FALSE(open()->_shareBtn->visible());
}

TEST_F(Book, BackAfterGuide012ShowsItsSequelASecondLaterAndOtherClosingsDoNot) {
    markGuides({"011", "012"});
    // Counts only guide views carrying the sequel's tag, so another guide on the root would not
    // disturb the result.
    auto guides = [this] {
        int n = 0;
        for (auto& g : onRoot<NoviceBootView>()) n += g->noviceTag == "012_2";
        return n;
    };
    open();
    // Plain close() doesn't schedule the sequel. Waiting 1.2 s goes past the one-second delay, so
    // a sequel started by mistake would have shown by now.
    AllStoreView::allStore()->close();  // as a guide step or a camp prop closes it
    views.advance(1.2);
    EXPECT_EQ(guides(), 0);

    open();
    // The back function is what starts the delay. The two waits bracket it: nothing after 0.9 s,
    // one guide after 1.1 s.
    AllStoreView::allStore()->onBackFunc();
    EXPECT_TRUE(world->visible()) << "the book gives the world back";
    views.advance(0.9);
    EXPECT_EQ(guides(), 0);
    views.advance(0.2);
    EXPECT_EQ(guides(), 1);
}

namespace {
// Builds a target or reward list from id and number. A negative markNum leaves the field out,
// while 0 is written as a real value; when given, it goes on each pair in the list.
Value pairs(std::initializer_list<std::pair<const char*, double>> list, double markNum = -1) {
    std::vector<Value> out;
    for (auto& [id, num] : list) {
        Value p = Value::object({{"id", id}, {"num", num}});
        if (markNum >= 0) p.set("markNum", markNum);
        out.push_back(p);
    }
    return Value::array(std::move(out));
}

// Builds the record a task row takes. The defaults make a task without reward, so a test names
// only the type and target it is about.
Value task(const char* type, Value target, Value reward = Value::array(), const char* isClear = "1",
           const char* id = "9") {
    return Value::object({{"id", id},
                          {"type", type},
                          {"title", "标题"},
                          {"info", "说明"},
                          {"isClear", isClear},
                          {"target", target},
                          {"reward", reward}});
}
}  // namespace

TEST_F(Book, TaskRowsShowTheRewardThatIsNotACurrency) {
    auto icon = DataCore::getTextureAtlas("icon");
    // The ids 1001 (diamonds) and 1002 (gold) are the currencies. A prop wins over them, so 6001
    // with 500 gold shows x10; with currencies alone the first listed is shown, so 5 diamonds and
    // 100 gold give x5. A pair with an empty id counts as no reward, just like an empty list.
    struct Case {
        Value reward;
        std::shared_ptr<platform::display::Texture> picture;
        double scale;
        std::string num;
    } cases[] = {
        {pairs({{"6001", 10}, {"1002", 500}}), icon->getTexture("icon_6001"), 0.7, "x10"},
        {pairs({{"1002", 100}}), com("gift_gold"), 1, "x100"},
        {pairs({{"1001", 5}, {"1002", 100}}), com("gift_diamond"), 1, "x5"},
        {pairs({{"3001", 1}}), icon->getTexture("recipe"), 0.7, "x1"},
        {pairs({{"", 0}}), nullptr, 0, "无奖励"},
        {Value::array(), nullptr, 0, "无奖励"},
    };
    // One row serves all the cases, so a picture or number left over from the previous record
    // would make the next case fail.
    game::view::item::TaskItem row;
    for (auto& c : cases) {
        SCOPED_TRACE(c.num);
        row.setData(task("3", Value::array(), c.reward));
        EXPECT_EQ(row._num->text(), c.num);
        EXPECT_EQ(row._img->visible(), c.picture != nullptr);
        // Without a reward the image is hidden, so its texture and scale have no expected value
        // and the case ends here.
        if (!c.picture) continue;
        EXPECT_EQ(row._img->texture(), c.picture);
        EXPECT_DOUBLE_EQ(row._img->scaleX(), c.scale);
    }
    EXPECT_EQ(row._info->text(), "\u3000\u3000说明");
}

// Checks the counter and the width of the bar for each task type. The width is cut to a whole
// number: with a full bar of 74, one third is 24.67 and gives 24, and two fifths are 29.6 and give
// 29.
TEST_F(Book, TaskRowsCountProgressByType) {
    auto& tasks = dynamic_cast<game::data::GameTaskData&>(*Game::taskData);
    auto& kills = *Game::killData;
    kills.add("tofu1", 2);  // before acceptance
    game::view::item::TaskItem row;
    // Sets the record again on every call, because that is when the row reads the current kills
    // and bag contents.
    auto shows = [&row](const Value& record) {
        row.setData(record);
        return row._progress->text() + " " + std::to_string(static_cast<int>(row.progressFill()));
    };
    // The markNum of 2 stands for the kills made before acceptance. Progress is total kills minus
    // this mark: 2 - 2 = 0, then 3 - 2 = 1, then 12 - 2 = 10, which is capped at the 3 needed.
    Value kill = task("1", pairs({{"tofu1", 3}}, 2));
    EXPECT_EQ(shows(kill), "0/3 0");
    kills.add("tofu1", 1);
    EXPECT_EQ(shows(kill), "1/3 24");
    kills.add("tofu1", 9);
    EXPECT_EQ(shows(kill), "3/3 74") << "progress stops at the count needed";

    // Type 2 counts what the bag holds, so two of the five wanted props give 2/5.
    Game::bagData->addProp("6001", 2, false, true, false);
    EXPECT_EQ(shows(task("2", pairs({{"6001", 5}}))), "2/5 29");
    EXPECT_EQ(shows(task("4", Value::array())), "0/1 0");

    // The demo's task is all or nothing: "0/1" until it is complete, whatever the kills.
    ASSERT_TRUE(tasks.add("611001"));
    // The same record is shown before and after the kills below, so the change from 0/1 to 1/1
    // comes from the kill data. The 12 kills made before the task was accepted don't complete it.
    Value clear = tasks.curTask().arrayRef()[0];
    EXPECT_EQ(shows(clear), "0/1 0");
    // Type 5 waits for another task, here the one just accepted, and stays at 0/1 until that one
    // is completed, not merely fulfilled.
    Value after = task("5", pairs({{"611001", 1}}));
    EXPECT_EQ(shows(after), "0/1 0");
    kills.add("tofu1", 3);
    EXPECT_EQ(shows(clear), "1/1 74");
    EXPECT_EQ(row._tips->text(), "消灭甜豆腐");
    EXPECT_FALSE(row._tips->visible());
    EXPECT_TRUE(row._progressContent->visible());
    EXPECT_FALSE(row._finish->visible());

    ASSERT_TRUE(tasks.complete("611001", false));
    EXPECT_EQ(shows(after), "1/1 74");
    Value done = tasks.finishTask().arrayRef()[0];
    // The row takes its finished look from this field of the record, so it is set by hand here,
    // where the row is fed directly and not through the book's list.
    done.set("isFinish", true);
    row.setData(done);
    EXPECT_FALSE(row._progressContent->visible());
    EXPECT_TRUE(row._finish->visible());
}

// ---- The prop and recipe dialogs

namespace {
// The dialog on the root as the book would push it, with close and change functions that count.
struct Opened {
    std::shared_ptr<PropInfo> dialog;
    int closed = 0;
    // One entry per call of the change function, naming the refreshes it asked for: "equip",
    // "+bag", both joined, or an empty string for neither.
    std::vector<std::string> changes;
};
}  // namespace

// Pushes a prop dialog with counting callbacks in the place of the book's own, so a test can see
// what the dialog reports. Tests that need the real grid still use open() from the base.
struct Dialog : Book {
    Opened opened;
    // Starts a new count for each dialog. The callbacks write to the opened member and not to a
    // copy, so a dialog should be closed before the next one is shown if its calls are not to be
    // counted for the other.
    std::shared_ptr<PropInfo> show(Value record) {
        opened = Opened();
        Value fn = Value::function([this](const Value&, platform::runtime::Args) {
            ++opened.closed;
            return Value();
        });
        // Reads the two refresh flags from the first argument; an absent flag adds nothing to the
        // entry.
        Value fn2 = Value::function([this](const Value&, platform::runtime::Args a) {
            Value f = platform::runtime::arg(a, 0);
            opened.changes.push_back(
                std::string(platform::runtime::toBoolean(f.get("updateEquip")) ? "equip" : "") +
                (platform::runtime::toBoolean(f.get("updateBagList")) ? "+bag" : ""));
            return Value();
        });
        opened.dialog = std::make_shared<PropInfo>(record, fn, fn2);
        SceneCore::pushView(opened.dialog, false, nullptr);
        return opened.dialog;
    }
    // The number goes into the dialog's record only. The bag isn't changed, so a test that uses or
    // discards the prop has to add it there first.
    std::shared_ptr<PropInfo> show(const char* id, int num = 1) {
        return show(Value::object({{"id", id}, {"num", num}}));
    }
    // A closed dialog has no parent or another one, so comparing with the root tells whether it is
    // still showing.
    bool up(platform::display::DisplayObject& v) const { return v.parent() == views.root.get(); }
    // Enough to make the hero dead for the game data too, since the fixture's hook reads his hp on
    // each call.
    void kill() { hero->attribute->hp(0); }
};

TEST_F(Dialog, WhatTheDialogShowsFollowsThePropsType) {
    auto& bag = *Game::bagData;
    for (const char* id : {"2001", "2003", "3001", "4001", "5001", "6001"})
        bag.addProp(id, 3, false, true, false);
    // Equips the first of the two tools, so that the table can show both labels: already equipped
    // for 2001, equip for 2003.
    Game::equipData->useEquip("2001");
    struct Case {
        const char* id;
        std::string label;  // "" when the use button is hidden
        bool trash, quick, attr;
        std::string effect, count;
    } cases[] = {
        {"2001", "已装备", false, false, true, "攻击效果：\n击退敌人", ""},
        {"2003", "装 备", false, false, true, "攻击效果：\n快速连砍", ""},
        {"3001", "", true, false, false, "", ""},
        {"4001", "使 用", true, true, false, "使用效果：\n恢复100%生命值", ""},
        {"5001", "装 备", true, true, false, "使用效果：\n放置一个炸弹", ""},
        {"6001", "", true, false, false, "", "已拥有数量：3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto d = show(c.id, 3);
        EXPECT_EQ(d->_useBtn->visible(), !c.label.empty());
        if (!c.label.empty()) {
            EXPECT_EQ(d->_useBtn->label(), c.label);
        }
        EXPECT_EQ(d->_trashBtn->visible(), c.trash);
        // The quick slot buttons are created only for props that can go into a slot, so their
        // absence is a null pointer and not a hidden button.
        EXPECT_EQ(d->propBtn1 != nullptr, c.quick);
        EXPECT_EQ(d->_equipAttr->visible(), c.attr);
        // The text is compared only where an effect is expected; for the others it is enough that
        // the field is hidden.
        if (!c.effect.empty()) {
            EXPECT_EQ(d->_effect->text(), c.effect);
        }
        EXPECT_EQ(d->_effect->visible(), !c.effect.empty());
        EXPECT_EQ(d->_count->text(), c.count);
        if (c.trash && !c.label.empty()) {
            EXPECT_DOUBLE_EQ(d->_useBtn->x(), d->_trashBtn->x() + d->_trashBtn->width() + 10)
                << "side by side";
        }
        if (!c.count.empty()) {
            EXPECT_NEAR(d->_trashBtn->x() + d->_trashBtn->width() / 2, 402.5, 0.01) << "alone in the middle";
        }
        // Takes the dialog down before the next case, so they don't pile up on the root.
        d->closeWindow();
    }
    EXPECT_EQ(show("2003")->_attr->text(), "基础属性：攻击+40");
    EXPECT_EQ(show("3001")->_img->texture(), DataCore::getTextureAtlas("icon")->getTexture("recipe"));
}

TEST_F(Dialog, TheEquippedToolCannotBeEquippedAgainAnotherOneMovesTheTick) {
    auto& bag = *Game::bagData;
    bag.addProp("2001", 1, false, true, false);
    bag.addProp("2003", 1, false, true, false);
    Game::equipData->useEquip("2001");
    auto book = open();
    book->_propList->setSelectedIndex(0);
    auto dialogs = onRoot<PropInfo>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->_useBtn->label(), "已装备");
    tapOn(*dialogs[0]->_useBtn);
    EXPECT_TRUE(up(*dialogs[0])) << "the equipped tool's button does nothing";
    tapOn(*dialogs[0]->_closeBtn);
    EXPECT_FALSE(up(*dialogs[0]));
    EXPECT_EQ(book->_propList->selectedIndex(), -1) << "closing clears the grid's selection";

    // Row 1 holds 2003, the tool not yet equipped, so this time the use button works: it closes
    // the dialog and moves the tick from row 0 to row 1.
    book->_propList->setSelectedIndex(1);
    dialogs = onRoot<PropInfo>();
    ASSERT_EQ(dialogs.size(), 1u);
    tapOn(*dialogs[0]->_useBtn);
    EXPECT_TRUE(onRoot<PropInfo>().empty());
    EXPECT_EQ(Game::equipData->curEquipId(), "2003");
    EXPECT_FALSE(cell(*book, 0)->_tick->visible());
    EXPECT_TRUE(cell(*book, 1)->_tick->visible());
    EXPECT_EQ(book->_equipName->text(), "菜刀");

    // The equipped-tool box opens the dialog in its own mode: no use.
    tapOn(*book->_equipBox);
    dialogs = onRoot<PropInfo>();
    ASSERT_EQ(dialogs.size(), 1u);
    // The record carries the name of the window that opened it, which is how the dialog knows it
    // came from the equipped-tool box.
    EXPECT_EQ(platform::runtime::toString(dialogs[0]->_data.get("windowName")), "equipBox");
    EXPECT_FALSE(dialogs[0]->_useBtn->touchable());
}

TEST_F(Dialog, DiscardingAPartOfAStackGoesThroughThePicker) {
    std::vector<std::string> drops;
    // Takes the place of the world's drop, so the test can read what would have fallen to the
    // ground as "id x number" text.
    game::data::hooks().dropSpoils = [&drops](const std::string& id, int32_t n, double, double) {
        drops.push_back(id + "x" + std::to_string(n));
    };
    Game::bagData->addProp("6001", 5, false, true, false);
    auto book = open();
    book->_propList->setSelectedIndex(0);
    auto dialogs = onRoot<PropInfo>();
    ASSERT_EQ(dialogs.size(), 1u);
    tapOn(*dialogs[0]->_trashBtn);
    auto pickers = onRoot<PropNumSelect>();
    ASSERT_EQ(pickers.size(), 1u);
    auto& picker = *pickers[0];
    // The picker starts at the whole stack, so the add button has nothing left to add and the
    // number stays at 5.
    EXPECT_EQ(picker.selectNum(), 5);
    EXPECT_EQ(picker._btnLabel->text(), "丢弃");
    EXPECT_EQ(picker._name->text(), "豆腐");
    tapOn(*picker._addBtn);
    EXPECT_EQ(picker.selectNum(), 5);
    // Six taps where four would reach 1, to show that the number stops there. Two taps on add then
    // make it 3, so confirming drops 3 and leaves 5 - 3 = 2.
    for (int i = 0; i < 6; ++i) tapOn(*picker._diminishBtn);
    EXPECT_EQ(picker.selectNum(), 1);
    tapOn(*picker._addBtn);
    tapOn(*picker._addBtn);
    tapOn(*picker._btn);
    // Waits longer than the usual tap, so that a delayed removal of the picker and dialog has run
    // before the root is searched.
    views.advance(0.6);
    EXPECT_TRUE(onRoot<PropNumSelect>().empty());
    EXPECT_TRUE(onRoot<PropInfo>().empty());
    EXPECT_EQ(drops, std::vector<std::string>{"6001x3"});
    EXPECT_EQ(Game::bagData->props().cheakAll("6001"), 2);
    EXPECT_EQ(tips(), std::vector<std::string>{"丢弃道具：豆腐3个"});
    EXPECT_EQ(cell(*book, 0)->_num->text(), "x2") << "the book refreshed";

    // The backdrop closes the picker without discarding; a stack of one goes at once.
    book->_propList->setSelectedIndex(0);
    tapOn(*onRoot<PropInfo>().at(0)->_trashBtn);
    views.tap(5, 5);
    views.advance(0.6);
    EXPECT_EQ(Game::bagData->props().cheakAll("6001"), 2);
    Game::bagData->addProp("4001", 1, false, true, false);
    // Uses the counting dialog for the single prop. Discarding asks for both refreshes,
    // "equip+bag", and the dialog closes without a picker.
    auto d = show("4001", 1);
    tapOn(*d->_trashBtn);
    EXPECT_TRUE(onRoot<PropNumSelect>().empty());
    EXPECT_EQ(drops.back(), "4001x1");
    EXPECT_EQ(opened.closed, 1);
    EXPECT_EQ(opened.changes, std::vector<std::string>{"equip+bag"});
}

TEST_F(Dialog, ADeadHeroCannotUseEquipOrDiscard) {
    auto& bag = *Game::bagData;
    // Two of each, so that a living hero would get the picker on discarding; its absence below
    // comes from the refusal.
    for (const char* id : {"2003", "4001", "5001"}) bag.addProp(id, 2, false, true, false);
    kill();
    struct Case {
        const char* id;
        bool use;
        std::string tip;
    } cases[] = {
        {"2003", true, "当前角色为死亡状态，不能更换武器"},
        {"5001", true, "当前角色为死亡状态，不能更换武器"},
        {"4001", true, "当前角色为死亡状态，不能使用道具"},
        {"4001", false, "当前角色为死亡状态，不能丢弃道具"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // Each case expects exactly its own tip, so those of the previous case are removed first.
        Game::msgManage->msgList.clear();
        auto d = show(c.id, 2);
        // The cast gives both branches of the choice the base type that tapOn takes.
        tapOn(c.use ? static_cast<platform::display::DisplayObject&>(*d->_useBtn) : *d->_trashBtn);
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        EXPECT_TRUE(up(*d));
        EXPECT_TRUE(onRoot<PropNumSelect>().empty());
        d->closeWindow();
    }
    // The refusal must also leave the data alone: no tool equipped and both dishes still in the
    // bag.
    EXPECT_EQ(Game::equipData->curEquipId(), "");
    EXPECT_EQ(bag.props().cheakAll("4001"), 2);
}

TEST_F(Dialog, APropSitsInOneQuickSlotAndTheSecondIsBoughtFirst) {
    Game::bagData->addProp("4001", 2, false, true, false);
    Game::bagData->addDiamond(150, false, false);
    // Writes both quick slots as "first|second", where an empty slot leaves its side blank: "|"
    // means both are empty and "|4001" means the prop sits in the second.
    auto slots = [] {
        Value p = Game::equipData->getEquipPropData();
        return platform::runtime::toString(p.get("prop1")) + "|" +
               platform::runtime::toString(p.get("prop2"));
    };
    auto d = show("4001", 2);
    ASSERT_TRUE(d->propBtn1 && d->propBtn2);
    // The first slot is open from the start and shows the add icon; the second shows the lock
    // until it is bought.
    EXPECT_EQ(d->propImg1->texture(), com("com_btn_add"));
    EXPECT_EQ(d->propImg2->texture(), com("com_square_lock_icon"));

    tapOn(*d->propBtn2);
    auto unlock = onRoot<BuyQuickPropBoxView>();
    ASSERT_EQ(unlock.size(), 1u);
    tapOn(*unlock[0]->_confirmBtn);
    // The slot costs 100 diamonds, so 150 becomes 50. Buying only opens it; putting the prop in
    // takes another tap.
    EXPECT_EQ(Game::bagData->diamondNum(), 50);
    EXPECT_EQ(Game::equipData->getEquipPropBoxNum(), 2);
    EXPECT_EQ(d->propImg2->texture(), com("com_btn_add")) << "bought, and still empty";
    EXPECT_EQ(slots(), "|");
    EXPECT_TRUE(up(*d));

    tapOn(*d->propBtn2);
    EXPECT_EQ(slots(), "|4001");
    EXPECT_EQ(d->propImg2->texture(), DataCore::getTextureAtlas("icon")->getTexture("icon_4001"));
    // Tapping the other slot moves the prop and clears the second slot, so the same prop is not in
    // both.
    tapOn(*d->propBtn1);
    EXPECT_EQ(slots(), "4001|") << "one slot at most";
    EXPECT_EQ(d->propImg2->texture(), com("com_btn_add"));
    tapOn(*d->propBtn1);
    EXPECT_EQ(slots(), "|") << "a second tap takes it out";
    // Buying, filling and emptying slots leave the dialog open, so the close function has not been
    // called.
    EXPECT_EQ(opened.closed, 0);
}

TEST_F(Dialog, ARefusedSecondSlotClosesTheDialog) {
    Game::bagData->addProp("4001", 1, false, true, false);
    auto d = show("4001");
    tapOn(*d->propBtn2);
    // The bag has no diamonds here, so confirming is refused. The dialog closes along with it, and
    // the number of slots stays at 1.
    tapOn(*onRoot<BuyQuickPropBoxView>().at(0)->_confirmBtn);
    EXPECT_FALSE(up(*d));
    EXPECT_EQ(opened.closed, 1);
    EXPECT_EQ(Game::equipData->getEquipPropBoxNum(), 1);
}

TEST_F(Dialog, UsingADishTakesOneAndTellsTheBook) {
    std::vector<std::string> used;
    // Notes which prop row reached the use function, in place of its real effect on the hero.
    Game::bagData->useFn = [&used](pugi::xml_node row) { used.push_back(row.attribute("id").value()); };
    Game::bagData->addProp("4001", 2, false, true, false);
    auto d = show("4001", 2);
    tapOn(*d->_useBtn);
    EXPECT_FALSE(up(*d));
    EXPECT_EQ(used, std::vector<std::string>{"4001"});
    EXPECT_EQ(Game::bagData->props().cheakAll("4001"), 1);
    EXPECT_EQ(opened.closed, 1);
    // Using a dish changes the bag but not the equipment, so only the bag refresh is asked for.
    EXPECT_EQ(opened.changes, std::vector<std::string>{"+bag"});
}

namespace {
// A bonus table of n rows, recipes "3001" on.
std::shared_ptr<pugi::xml_document> bonusTable(int n) {
    std::string xml = "<data>";
    // Numbers the rows from 1, so a table of 20 runs from recipe 3001 to 3020. The bonus text is
    // the same in each; only id and name differ.
    for (int i = 1; i <= n; ++i)
        xml += "<item id=\"" + std::to_string(3000 + i) + "\" info=\"菜" + std::to_string(i) +
               "\" qualityinfo=\"生命+10\" effectId=\"2\" effectParam=\"10\"/>";
    return ViewScope::table(xml + "</data>");
}
}  // namespace

TEST_F(Dialog, TheBonusGridPlacesTwentyRecipesAroundItsPanel) {
    // The table is put in place before the view is made, as the grid is built from it.
    DataCore::otherAssets->addXml("menuAttr", bonusTable(20));
    ASSERT_TRUE(Game::menuData->add("3001", false, false));
    auto grid = std::make_shared<MenuAttrView>();
    SceneCore::pushView(grid, false, nullptr);
    // Twenty recipes and four gaps make 24 places in four rows of six. The gaps 8, 9, 14 and 15
    // are the two middle columns of the two middle rows, where the panel sits.
    ASSERT_EQ(grid->data.size(), 24u);
    std::vector<int> empty;
    for (int i = 0; i < 24; ++i)
        if (!grid->list[i]) empty.push_back(i);
    EXPECT_EQ(empty, (std::vector<int>{8, 9, 14, 15}));
    // Cells lie 115 apart across and 110 down, centred on (488, 275). Index 13 is row 2, column 1,
    // counted from 0: x = 488 - 1.5 * 115 = 315.5 and y = 275 + 0.5 * 110 = 330.
    auto centre = [&grid](int i) {
        auto b = grid->list[i]->getBounds(nullptr);
        return std::make_pair(b.x + b.width / 2, b.y + b.height / 2);
    };
    EXPECT_EQ(centre(0), std::make_pair(976 / 2 - 287.5, 275 - 165.0));
    EXPECT_EQ(centre(23), std::make_pair(976 / 2 + 287.5, 275 + 165.0));
    EXPECT_EQ(centre(13), std::make_pair(976 / 2 - 172.5, 275 + 55.0));
    EXPECT_EQ(grid->menuNameLabel->text(), "？？？");

    tapOn(*grid->list[0]);
    EXPECT_EQ(grid->curShowIndex, 0);
    EXPECT_EQ(grid->list[0]->texture(), com("com_square_choose"));
    EXPECT_EQ(grid->menuNameLabel->text(), "菜1");
    EXPECT_EQ(grid->menuAttrLabel->text(), "生命 <font color='#fc6988'>+10</font>");
    // Recipe 3002 isn't learned: selecting it gives the previous cell its normal frame back and
    // hides the name, yet still shows the bonus.
    tapOn(*grid->list[1]);
    EXPECT_EQ(grid->list[0]->texture(), com("com_square_unlock"));
    EXPECT_EQ(grid->menuNameLabel->text(), "？？？") << "an unlearned recipe's name stays hidden";
    EXPECT_EQ(grid->menuAttrLabel->text(), "生命 <font color='#fc6988'>+10</font>");
}

TEST_F(Dialog, WithNoRecipeLearnedEveryBonusIsASilhouette) {
    DataCore::otherAssets->addXml("menuAttr", bonusTable(20));
    auto grid = std::make_shared<MenuAttrView>();
    SceneCore::pushView(grid, false, nullptr);
    int silhouettes = 0;
    // Looks one level into each child of the grid and counts images drawn in a single colour.
    // Children that are no containers give null and are skipped by the loop's condition, and an
    // image without a style adds 0.
    for (auto& c : grid->children()) {
        auto* group = c->asContainer();
        for (int i = 0; group && i < group->numChildren(); ++i)
            if (auto* img = dynamic_cast<platform::display::Image*>(group->getChildAt(i)))
                silhouettes += dynamic_cast<qxgame::style::OneColorStyle*>(img->style().get()) != nullptr;
    }
    EXPECT_EQ(silhouettes, 20);
}

TEST_F(Dialog, AShortBonusTableKeepsItsInsertionsAtTheEnds) {
    DataCore::otherAssets->addXml("menuAttr", bonusTable(1));
    MenuAttrView grid;
    auto data = grid.getMenuData();
    // One recipe plus the four gaps makes five entries. The usual gap positions lie beyond so
    // short a table, and the recipe ends up at index 2 with two gaps on either side.
    ASSERT_EQ(data.size(), 5u);
    EXPECT_TRUE(data[0].isNull() && data[1].isNull() && data[3].isNull() && data[4].isNull());
    EXPECT_EQ(platform::runtime::toString(data[2].get("id")), "3001");
}

TEST_F(Dialog, CampPropsAreRefusedWhereTheWorldLimitsThemAndLeaveTheBookFirst) {
    // The demo's table lacks these props, so their rows are appended to the loaded document and
    // the whole table is converted again to make them known to the game data.
    auto props = DataCore::getXml("props")->document_element();
    for (auto [id, name] : {std::pair{"4024", "回城卷轴"}, {"4025", "篝火"}, {"8001", "背包扩充"}}) {
        auto row = props.append_child("item");
        for (auto [k, v] : {std::pair{"id", id},
                            {"name", name},
                            {"info", "说明"},
                            {"type", "4"},
                            {"icon", "icon_4001"},
                            {"islost", "1"}})
            row.append_attribute(k) = v;
    }
    game::utils::DataConversion::conversionPropsData(props);
    EXPECT_EQ(show("8001")->_effect->text(), "使用效果：扩充1个背包位置");
    opened.dialog->closeWindow();

    auto limited = std::make_shared<game::world::GameWorld>();
    limited->isLimitProp = true;
    // The limit is read from the current world, so this one takes the place of the fixture's while
    // the three labels are checked.
    GameCore::currentWorld(limited);
    for (const char* id : {"4024", "4025", "4001"}) {
        SCOPED_TRACE(id);
        auto d = show(id);
        // The dish 4001 is the counterexample: it stays usable in the limited world, while the two
        // camp props lose their label and their touch.
        bool camp = std::string(id) != "4001";
        EXPECT_EQ(d->_useBtn->label(), camp ? "不可用" : "使 用");
        EXPECT_EQ(d->_useBtn->touchable(), !camp);
        d->closeWindow();
    }
    // Puts the fixture's world back before the limited one is disposed, so the current world is
    // not a disposed one.
    GameCore::currentWorld(world);
    limited->dispose();

    std::vector<std::string> used;
    // Adds a suffix if a store frame is still open at the moment of use. The plain "4024" expected
    // below thus proves the order: the book closes first, then the prop takes effect.
    Game::bagData->useFn = [&used](pugi::xml_node row) {
        used.push_back(std::string(row.attribute("id").value()) +
                       (AllStoreView::allStore() ? " in the book" : ""));
    };
    Game::bagData->addProp("4024", 1, false, true, false);
    auto book = open();
    book->_propList->setSelectedIndex(0);
    tapOn(*onRoot<PropInfo>().at(0)->_useBtn);
    EXPECT_TRUE(book->disposed());
    EXPECT_EQ(used, std::vector<std::string>{"4024"}) << "the frame and the book went first";
    EXPECT_EQ(AllStoreView::allStore(), nullptr);
    EXPECT_TRUE(world->visible());
    EXPECT_TRUE(onRoot<PropInfo>().empty());
}
