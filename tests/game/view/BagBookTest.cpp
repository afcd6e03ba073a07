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
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/MenuItem.hpp"
#include "game/view/item/PropItem.hpp"
#include "game/view/item/TaskItem.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/World.hpp"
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

std::shared_ptr<pugi::xml_document> table(const std::string& xml) {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(xml.c_str()));
    return doc;
}

// The book in a store frame over a world with a hero, on the demo's pictures and tables, with
// every book of the game data over a fresh save.
struct Book : ::testing::Test {
    testing_support::DemoViews views{976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    game::data::GameHooks saved = game::data::hooks();
    std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    std::shared_ptr<testing_support::TestHero> hero = std::make_shared<testing_support::TestHero>();

    Book() {
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        game::utils::DataConversion::conversionTasksData(DataCore::getXml("tasks")->document_element());
        registerViewClasses();
        fillPopUpHooks();
        fillNoviceHooks();
        holder->addChild(world);
        hero->attribute = testing_support::RoleWorld::attributes();
        hero->attribute->hpmax(200);
        hero->attribute->hp(150);
        world->role(hero);
        GameCore::currentWorld(world);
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
    ~Book() override {
        while (auto s = AllStoreView::allStore()) s->close();
        game::data::hooks() = saved;
        Game::bagData = nullptr;
        Game::equipData = nullptr;
        Game::menuData = nullptr;
        Game::taskData = nullptr;
        Game::killData = nullptr;
        Game::msgManage = nullptr;
        DataCore::props = nullptr;
        world->role(nullptr);
        GameCore::currentWorld(nullptr);
        world->dispose();
    }
    std::shared_ptr<BagView> open() {
        auto book = std::make_shared<BagView>();
        SceneCore::pushView(std::make_shared<AllStoreView>(book), true);
        views.advance(0.05);
        return book;
    }
    static game::view::item::PropItem* cell(BagView& book, int i) {
        book._propList->validate();
        book._propList->scrollToDisplayIndex(i);
        book._propList->validate();
        return dynamic_cast<game::view::item::PropItem*>(book._propList->rendererFor(i));
    }
    static std::shared_ptr<platform::display::Texture> com(const std::string& name) {
        return DataCore::getTextureAtlas("com")->getTexture(name);
    }
    void tapOn(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    template <class T>
    std::vector<T*> onRoot() const {
        std::vector<T*> out;
        for (auto& c : views.root->children())
            if (auto* v = dynamic_cast<T*>(c.get())) out.push_back(v);
        return out;
    }
    std::vector<std::string> tips() const {
        return {Game::msgManage->msgList.begin(), Game::msgManage->msgList.end()};
    }
    static void markGuides(std::initializer_list<const char*> tags) {
        for (auto* t : tags) {
            NoviceBootView g(t);
            g.markTag();
        }
    }
};

int count(const std::vector<Value>& rows, const char* gridType) {
    int n = 0;
    for (auto& r : rows) n += platform::runtime::toString(r.get("gridType")) == gridType;
    return n;
}

}  // namespace

TEST_F(Book, ANewPlayersGridHasEightFreeCellsAndOnlyTheFirstLockCellCanBeBought) {
    Game::bagData->addGold(1000, false, false);
    auto book = open();
    auto& rows = book->_propList->dataProvider()->items();
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(count(rows, "space"), 8);
    EXPECT_EQ(count(rows, "lock"), 52);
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
    book->_propList->scrollToDisplayIndex(40);
    book->_propList->validate();
    double scroll = book->_propList->verticalScrollPosition();
    int made = book->_propList->numRenderersMade();
    book->_propList->setSelectedIndex(8);
    EXPECT_EQ(book->_propList->selectedIndex(), -1);
    auto dialogs = onRoot<BuyGridView>();
    ASSERT_EQ(dialogs.size(), 1u);
    tapOn(*dialogs[0]->_confirmBtn);

    EXPECT_EQ(Game::bagData->goldNum(), 800);
    EXPECT_EQ(tips(), std::vector<std::string>{"解锁背包1个位置"});
    EXPECT_EQ(count(rows, "space"), 9);
    EXPECT_EQ(count(rows, "lock"), 51);
    book->_propList->validate();
    EXPECT_EQ(book->_propList->verticalScrollPosition(), scroll) << "the refresh keeps the scroll position";
    EXPECT_EQ(book->_propList->numRenderersMade(), made) << "and every cell";
    EXPECT_EQ(cell(*book, 8)->background(), "com_square_unlock");
    EXPECT_EQ(cell(*book, 9)->_lockIcon->texture(), com("com_square_lock_add"));
}

TEST_F(Book, AllSixtySlotsUnlockedLeaveNoLockCell) {
    Game::bagData->addGetGridNum(52);
    auto book = open();
    auto& rows = book->_propList->dataProvider()->items();
    EXPECT_EQ(rows.size(), 60u);
    EXPECT_EQ(count(rows, "lock"), 0);
}

TEST_F(Book, StacksShowTheirCountAndTheLaterEquippedStackTheTick) {
    auto& bag = *Game::bagData;
    bag.addProp("4001", 2, false, true, false);
    auto maxCount = qxgame::data::ItemPropsData::ItemMaxCount;
    qxgame::data::ItemPropsData::ItemMaxCount = 5;
    bag.addProp("5001", 5, false, true, false);
    bag.addProp("5001", 1, false, true, false);  // a stack of its own beside the full one
    qxgame::data::ItemPropsData::ItemMaxCount = maxCount;
    Game::equipData->useEquip("5001");
    auto book = open();
    auto* soup = cell(*book, 0);
    EXPECT_EQ(soup->_num->text(), "x2");
    EXPECT_FALSE(soup->_tick->visible());
    EXPECT_EQ(soup->_img->texture(), DataCore::getTextureAtlas("icon")->getTexture("icon_4001"));
    EXPECT_DOUBLE_EQ(soup->_img->scaleX(), 0.85);
    EXPECT_EQ(cell(*book, 1)->_num->text(), "x5");
    EXPECT_FALSE(cell(*book, 1)->_tick->visible());
    EXPECT_EQ(cell(*book, 2)->_num->text(), "");
    EXPECT_TRUE(cell(*book, 2)->_tick->visible());
    EXPECT_EQ(book->_equipName->text(), "饭团炸弹");
}

namespace {
// Recipes learned, as the title and the recipe tab count them.
struct Learned : game::data::MenuBook {
    int32_t n = 0;
    bool add(const std::string&, bool, bool) override { return false; }
    int32_t curMenuCount() const override { return n; }
};
}  // namespace

TEST_F(Book, WithoutRecipesTheTaskTabTakesTheRecipeTabsPlace) {
    auto book = open();
    EXPECT_FALSE(book->_btnMenu->visible());
    EXPECT_DOUBLE_EQ(book->_btnTask->y(), book->_btnMenu->y());
    EXPECT_DOUBLE_EQ(book->_markSprite->y(), 318 - 120) << "the badge moves with the task tab";
    EXPECT_TRUE(book->_attrBtn->visible()) << "the bonus button still shows";
    EXPECT_FALSE(game::data::keys::isFirstOpenMenuSystem.get());
    AllStoreView::allStore()->close();

    ASSERT_TRUE(Game::menuData->add("3001", false, false));
    book = open();
    EXPECT_TRUE(book->_btnMenu->visible());
    EXPECT_DOUBLE_EQ(book->_btnTask->y(), 325);
    EXPECT_TRUE(game::data::keys::isFirstOpenMenuSystem.get());
}

TEST_F(Book, TheRoleTitleFollowsTheLearnedRecipes) {
    DataCore::otherAssets->addXml("titleDemand", table(R"(<data>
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
        AllStoreView::allStore()->close();
    }
}

TEST_F(Book, OpeningTheTaskTabClearsTheNewTaskPrompt) {
    auto& tasks = dynamic_cast<game::data::GameTaskData&>(*Game::taskData);
    ASSERT_TRUE(tasks.add("611001"));
    int told = 0;
    tasks.newTaskFn = [&told] { ++told; };
    auto book = open();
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
    EXPECT_EQ(platform::runtime::stringifyJson(DataCore::_saveData).find("\"hasNewTask\":true"), std::string::npos);
    ASSERT_EQ(book->_taskList->dataProvider()->length(), 1);

    tapOn(*book->_finishTaskBtn);
    EXPECT_EQ(book->_taskList->dataProvider()->length(), 0);
    tapOn(*book->_btnTask);
    EXPECT_EQ(book->taskBtnState, "cur") << "the task tab always opens on the current tasks";
    EXPECT_EQ(book->_taskList->dataProvider()->length(), 1);
    EXPECT_EQ(told, 1);
}

TEST_F(Book, WithoutTheSdkSwitchThereIsNoShareButton) {
    EXPECT_FALSE(open()->_shareBtn->visible());
}

TEST_F(Book, BackAfterGuide012ShowsItsSequelASecondLaterAndOtherClosingsDoNot) {
    markGuides({"011", "012"});
    auto guides = [this] {
        int n = 0;
        for (auto* g : onRoot<NoviceBootView>()) n += g->noviceTag == "012_2";
        return n;
    };
    open();
    AllStoreView::allStore()->close();  // as a guide step or a camp prop closes it
    views.advance(1.2);
    EXPECT_EQ(guides(), 0);

    open();
    AllStoreView::allStore()->onBackFunc();
    EXPECT_TRUE(world->visible()) << "the book gives the world back";
    views.advance(0.9);
    EXPECT_EQ(guides(), 0);
    views.advance(0.2);
    EXPECT_EQ(guides(), 1);
}

namespace {
Value pairs(std::initializer_list<std::pair<const char*, double>> list, double markNum = -1) {
    std::vector<Value> out;
    for (auto& [id, num] : list) {
        Value p = Value::object({{"id", id}, {"num", num}});
        if (markNum >= 0) p.set("markNum", markNum);
        out.push_back(p);
    }
    return Value::array(std::move(out));
}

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
    game::view::item::TaskItem row;
    for (auto& c : cases) {
        SCOPED_TRACE(c.num);
        row.setData(task("3", Value::array(), c.reward));
        EXPECT_EQ(row._num->text(), c.num);
        EXPECT_EQ(row._img->visible(), c.picture != nullptr);
        if (!c.picture) continue;
        EXPECT_EQ(row._img->texture(), c.picture);
        EXPECT_DOUBLE_EQ(row._img->scaleX(), c.scale);
    }
    EXPECT_EQ(row._info->text(), "\u3000\u3000说明");
}

TEST_F(Book, TaskRowsCountProgressByType) {
    auto& tasks = dynamic_cast<game::data::GameTaskData&>(*Game::taskData);
    auto& kills = *Game::killData;
    kills.add("tofu1", 2);  // before acceptance
    game::view::item::TaskItem row;
    auto shows = [&row](const Value& record) {
        row.setData(record);
        return row._progress->text() + " " + std::to_string(static_cast<int>(row.progressFill()));
    };
    Value kill = task("1", pairs({{"tofu1", 3}}, 2));
    EXPECT_EQ(shows(kill), "0/3 0");
    kills.add("tofu1", 1);
    EXPECT_EQ(shows(kill), "1/3 24");
    kills.add("tofu1", 9);
    EXPECT_EQ(shows(kill), "3/3 74") << "progress stops at the count needed";

    Game::bagData->addProp("6001", 2, false, true, false);
    EXPECT_EQ(shows(task("2", pairs({{"6001", 5}}))), "2/5 29");
    EXPECT_EQ(shows(task("4", Value::array())), "0/1 0");

    // The demo's task is all or nothing: "0/1" until it is complete, whatever the kills.
    ASSERT_TRUE(tasks.add("611001"));
    Value clear = tasks.curTask().arrayRef()[0];
    EXPECT_EQ(shows(clear), "0/1 0");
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
    done.set("isFinish", true);
    row.setData(done);
    EXPECT_FALSE(row._progressContent->visible());
    EXPECT_TRUE(row._finish->visible());
}
