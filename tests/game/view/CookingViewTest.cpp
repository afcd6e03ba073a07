/*
 * Drives the cooking page through a small fixture: recipe, prop, title and effect tables are put
 * into the asset store, a fresh bag and recipe book are built, and the page is pushed on the view
 * stack. A test then taps buttons or calls the page, and reads back labels, colours, bag counts,
 * messages and the save. The game's data objects are static, so the fixture replaces them for each
 * test. Learned recipes and bag contents are mostly set before the page opens; a test that changes
 * the bag afterwards calls showMenu before it reads the labels.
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
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/CookingView.hpp"
#include "game/view/GetThingView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/CookingItem.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/World.hpp"
#include "support/game/ViewScope.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

using testing_support::ViewScope;

// Recipes: 3001 takes 2 tofu (6001) and 1 tomato (6002) for soup 4001; 3002 takes one tomato
// for 4002; 3018 takes a tofu for the lesson's dish 4018.
const char* PROPS = R"(<data>
  <item id="3001" name="豆腐汤食谱" type="3" icon="icon_3001" islost="1"/>
  <item id="3002" name="番茄食谱" type="3" icon="icon_3001" islost="1"/>
  <item id="3018" name="焦糊食谱" type="3" icon="no_such_icon" islost="1"/>
  <item id="4001" name="豆腐汤" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4002" name="番茄汤" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4018" name="焦糊菜" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="6001" name="豆腐" type="6" icon="icon_6001" islost="1"/>
  <item id="6002" name="番茄" type="6" icon="icon_6001" islost="1"/>
  <item id="6003" name="蘑菇" type="6" icon="icon_6001" islost="1"/>
  <item id="6004" name="辣椒" type="6" icon="icon_6001" islost="1"/>
  <item id="6005" name="土豆" type="6" icon="icon_6001" islost="1"/>
</data>)";
// Rows share their ids with the recipe props above. The soup names two ingredients and no third,
// so its third slot has to come out as 0/0 with the picture hidden.
const char* MENUS = R"(<data>
  <item id="3001" name="豆腐汤" info="两块豆腐" stuff_id_1="6001" stuff_num_1="2" stuff_id_2="6002" stuff_num_2="1" produceId="4001"/>
  <item id="3002" name="番茄汤" info="一个番茄" stuff_id_1="6002" stuff_num_1="1" produceId="4002"/>
  <item id="3018" name="焦糊菜" info="一块豆腐" stuff_id_1="6001" stuff_num_1="1" produceId="4018"/>
</data>)";
// Only the soup has an effect row.
const char* EFFECTS = R"(<data>
  <item id="4001" info="豆腐汤" effectInfo="恢复100%生命值" effectId="4" effectParam="100" timer="0" fulfil="2"/>
</data>)";
// The demand is compared with the number of different dishes cooked, so with these rows the second
// distinct dish earns the first title and one dish earns none.
const char* TITLES = R"(<data>
  <item id="1" title="料理学徒" demand="2"/><item id="2" title="怪咖小厨" demand="4"/>
  <item id="3" title="食堂大厨" demand="9"/><item id="4" title="特逗厨师" demand="13"/>
  <item id="5" title="绝命毒厨" demand="16"/><item id="6" title="黑暗厨神" demand="18"/></data>)";

// Each test gets a new instance, with no recipes learned and both lessons marked as done. Tests
// that need recipes call learn before open, because the page picks its selected recipe when it
// comes up.
struct Cooking : ::testing::Test {
    // Declared first because the two references below bind to its members.
    ViewScope scope{{"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml", "ui/ui_fire.png",
                     "ui/ui_fire.xml", "ui/view/cookingView.json"}};
    testing_support::DemoViews& views = scope.views;
    std::shared_ptr<qxgame::display::World>& world = scope.world;

    // The tables go in first, since the conversion below reads the props table back out of
    // DataCore.
    Cooking() {
        DataCore::otherAssets->addXml("props", ViewScope::table(PROPS));
        DataCore::otherAssets->addXml("menus", ViewScope::table(MENUS));
        DataCore::otherAssets->addXml("titleDemand", ViewScope::table(TITLES));
        DataCore::otherAssets->addXml("foodEffect", ViewScope::table(EFFECTS));
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        DataCore::props = nullptr;
        // These pointers are static and would carry counts and messages from one test into the
        // next.
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::equipData = std::make_shared<game::data::GameEquipData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        learn({});
        markGuides({"013", "014"});  // the lessons stay away unless a test asks for them
    }
    // The recipe book as a save that learned these ids, in this order.
    static void learn(std::vector<Value> ids) {
        // The key is written before the recipe book is built, so the new object starts from these
        // ids; swapping the two lines would leave it with the previous list.
        game::data::keys::menuData.set(Value::object({{"menus", Value::array(std::move(ids))}}));
        Game::menuData = std::make_shared<game::data::GameMenuData>();
    }
    // A fatal assertion in a helper leaves only the helper: a refused prop fails the test, but the
    // lines after the call still run.
    static void give(const char* id, int n) {
        ASSERT_TRUE(Game::bagData->addProp(id, n, false, true, false));
    }
    static int has(const char* id) { return Game::bagData->props().cheakAll(id); }
    // The short advance lets the page settle after the push, so that labels and list can be read
    // straight away.
    std::shared_ptr<CookingView> open() {
        auto view = std::make_shared<CookingView>();
        SceneCore::pushView(view, false);
        views.advance(0.05);
        return view;
    }
    // Taps the middle of the object's bounds in stage coordinates, so the touch takes the same way
    // as a player's. An object at x 100 that is 40 wide is tapped at x 120.
    void tapOn(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    // Looks at the direct children of the root and picks those of the wanted class. The pointers
    // are not owning: they are good while the view stays on the root.
    template <class T>
    std::vector<T*> onRoot() const {
        std::vector<T*> out;
        for (auto& c : views.root->children())
            if (auto* v = dynamic_cast<T*>(c.get())) out.push_back(v);
        return out;
    }
    // A copy, so that a whole list can be compared at once; an unexpected extra message fails such
    // a comparison too.
    std::vector<std::string> tips() const {
        return {Game::msgManage->msgList.begin(), Game::msgManage->msgList.end()};
    }
    // A temporary guide is made for each tag just to mark it; the marks land in the save under
    // noviceMarkTag, which the lesson test erases.
    static void markGuides(std::initializer_list<const char*> tags) {
        for (auto* t : tags) NoviceBootView(t).markTag();
    }
    // The list is validated first so that its renderers match the current data. The result is null
    // when the index has no renderer or one of another class, so callers assert on it.
    static item::CookingItem* cell(CookingView& v, int i) {
        v._menuList->validate();
        return dynamic_cast<item::CookingItem*>(v._menuList->rendererFor(i));
    }
    // Gives the share data as text, or an empty text when there is none, which lets two moments be
    // compared for a write in between.
    static std::string stored() { return DataCore::shareData ? DataCore::shareData->data().dump() : ""; }
};

uint32_t colour(const platform::ui::Label& l) {
    return l.textFormat().color;
}

}  // namespace

// With 7 tofu and 3 tomatoes both ingredients run out at a batch of three: 7 / 2 is 3 and 3 / 1 is
// 3. The labels read held/needed for the whole batch.
TEST_F(Cooking, ABatchOfThreeTakesTheIngredientsForAllThreeAndShowsThePopUp) {
    learn({"3001"});
    give("6001", 7);
    give("6002", 3);
    auto view = open();
    // The world behind the page is hidden while the page is open.
    EXPECT_FALSE(world->visible());
    EXPECT_EQ(view->curMenuId, "3001");
    EXPECT_EQ(view->_name->text(), "豆腐汤");
    EXPECT_EQ(view->_effectInfo->text(), "美食效果：\n恢复100%生命值");
    EXPECT_EQ(view->_prop1->text(), "7/2");
    EXPECT_EQ(view->_prop2->text(), "3/1");
    // The soup has no third ingredient.
    EXPECT_EQ(view->_prop3->text(), "0/0");
    EXPECT_FALSE(view->_propImg3->visible());
    EXPECT_TRUE(view->_cookingBtn->visible());

    // The batch starts at 1, so two taps bring it to 3 and the tofu needed to 3 * 2 = 6.
    tapOn(*view->_addNumBtn);
    tapOn(*view->_addNumBtn);
    EXPECT_EQ(view->selectNum(), 3);
    EXPECT_EQ(view->_prop1->text(), "7/6");
    tapOn(*view->_addNumBtn);
    EXPECT_EQ(view->selectNum(), 3) << "a fourth would need 8 tofu";

    tapOn(*view->_cookingBtn);
    views.advance(1);  // the pop-up fades in
    // 7 - 6 leaves one tofu and 3 - 3 no tomato; three soups come in.
    EXPECT_EQ(has("6001"), 1);
    EXPECT_EQ(has("6002"), 0);
    EXPECT_EQ(has("4001"), 3);
    auto popUps = onRoot<GetThingView>();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0]->_msg->text(), "恭喜！你获得了焦糊菜【豆腐汤】3个");
    EXPECT_EQ(view->selectNum(), 3) << "the batch stays";
    // The need is still that of three soups after cooking, so one tofu against six turns the label
    // to the shortage colour.
    EXPECT_EQ(view->_prop1->text(), "1/6");
    EXPECT_EQ(colour(*view->_prop1), CookingView::SHORT_COLOR);

    // The pop-up is closed and given time to go before the button is tapped again.
    popUps[0]->closeWindow();
    views.advance(1);
    tapOn(*view->_cookingBtn);
    // The list holds exactly this one message, which also shows that the successful cooking added
    // none.
    EXPECT_EQ(tips(), std::vector<std::string>{"材料不足"});
    EXPECT_EQ(has("4001"), 3);
}

// Walks the tofu across the border: 3 is one short, 4 is just enough and 5 is one over. Equality
// must count as enough.
TEST_F(Cooking, AnIngredientTurnsRedExactlyWhenTheBagHoldsLessThanTheBatchNeeds) {
    learn({"3001"});
    give("6002", 50);
    auto view = open();
    view->selectNum(2);  // needs 4 tofu
    for (int have : {3, 4, 5}) {
        SCOPED_TRACE(have);
        // What is left from the previous round is removed first, so the bag holds exactly the
        // wanted number and not the sum of the rounds.
        Game::bagData->removeProp("6001", has("6001"), false);
        if (have) give("6001", have);
        // The bag was changed directly, so the page is told to draw its counts anew.
        view->showMenu();
        EXPECT_EQ(view->_prop1->text(), std::to_string(have) + "/4");
        EXPECT_EQ(colour(*view->_prop1), have < 4 ? CookingView::SHORT_COLOR : 0xFFFFFFu);
        // Tomatoes stay white throughout: 50 are held against 2 needed, so one short ingredient
        // does not colour the other.
        EXPECT_EQ(colour(*view->_prop2), 0xFFFFFFu);
    }
}

// Both ends are tried by button and by setter, since a tap steps by one while the setter can be
// handed a value far outside the range.
TEST_F(Cooking, TheBatchStaysBetweenOneAndNinetyNineAndResetsOnAnotherRecipe) {
    learn({"3001", "3002"});
    auto maxCount = qxgame::data::ItemPropsData::ItemMaxCount;
    // The stack limit is raised just long enough to hand out 500 of each. It is static, so it is
    // put back at once; a failing give does not skip that line, because its assertion returns from
    // give alone.
    qxgame::data::ItemPropsData::ItemMaxCount = 9999;
    give("6001", 500);
    give("6002", 500);
    qxgame::data::ItemPropsData::ItemMaxCount = maxCount;
    auto view = open();
    // At 1 the minus button changes nothing.
    tapOn(*view->_diminishNumBtn);
    EXPECT_EQ(view->_selectNum->text(), "1");
    // 150 is cut to 99 and not refused, so the label moves.
    view->selectNum(150);
    EXPECT_EQ(view->_selectNum->text(), "99");
    tapOn(*view->_addNumBtn);
    EXPECT_EQ(view->_selectNum->text(), "99");
    // The need follows the cut batch: 99 * 2 = 198.
    EXPECT_EQ(view->_prop1->text(), "500/198");
    view->selectNum(-4);
    EXPECT_EQ(view->_selectNum->text(), "1");

    // The batch is moved off 1 first, otherwise the reset below could not be seen.
    view->selectNum(5);
    view->_menuList->setSelectedIndex(1);
    EXPECT_EQ(view->curMenuId, "3002");
    EXPECT_EQ(view->selectNum(), 1);
    // The first slot now shows the tomato, of which 500 are held and one is needed.
    EXPECT_EQ(view->_prop1->text(), "500/1");
    EXPECT_EQ(view->_effectInfo->text(), "美食效果：\n无") << "a dish without an effect row";
}

// There is enough for a soup (30 tofu, 5 tomatoes) and the soup already has a stack with room, so
// the lack of a free slot is what refuses. The rule asks for an empty slot even where the dish
// would fit on its stack.
TEST_F(Cooking, AFullBagRefusesEvenWhenTheDishHasAStack) {
    learn({"3001"});
    give("4001", 1);
    give("6002", 5);
    give("6001", 30);
    for (const char* other : {"4002", "4018", "6003", "6004", "6005"}) give(other, 1);
    // Checks the setup itself: if the bag grew, the refusal below would no longer be tested.
    ASSERT_EQ(Game::bagData->spaceGridNum(), 0);
    auto view = open();
    tapOn(*view->_cookingBtn);
    EXPECT_EQ(tips(), std::vector<std::string>{"请确保背包有一个空位"});
    // The refusal comes before anything is taken, so ingredients and dishes keep their counts and
    // no pop-up opens.
    EXPECT_EQ(has("6001"), 30);
    EXPECT_EQ(has("4001"), 1);
    EXPECT_TRUE(onRoot<GetThingView>().empty());
}

// Nothing is learned beyond the fixture's empty list. The strip is still filled up to three cells,
// and the first is selected although it stands for no recipe.
TEST_F(Cooking, WithoutRecipesTheStripIsQuestionMarksAndThereIsNothingToCook) {
    auto view = open();
    ASSERT_EQ(view->_menuList->dataProvider()->length(), 3);
    EXPECT_EQ(view->_menuList->selectedIndex(), 0);
    // The selected index is 0, but the current recipe is unset; the code behind the page has to
    // cope with that pair.
    EXPECT_FALSE(view->curMenuId);
    EXPECT_EQ(view->_name->text(), "？？？");
    EXPECT_EQ(view->_effectInfo->text(), "美食效果：\n？？？");
    EXPECT_EQ(view->_info->text(), "？？？");
    EXPECT_FALSE(view->_cookingBtn->visible());
    EXPECT_EQ(view->_foodImg->texture(), DataCore::getTextureAtlas("bag")->getTexture("bag_question"));
    for (int i = 0; i < 3; ++i) {
        auto* c = cell(*view, i);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->_lockIcon->visible());
        EXPECT_FALSE(c->_img->visible());
        EXPECT_FALSE(c->_num->visible());
        // A locked cell can carry the selection frame, so the first one differs from the others in
        // its background alone.
        EXPECT_EQ(c->background(), i == 0 ? "com_square_choose" : "com_square_unlock");
    }
    // The button is hidden, so the methods are called directly: without a recipe both answer
    // false.
    EXPECT_FALSE(view->checkStuff(1));
    EXPECT_FALSE(view->cookingFood());
}

// 3999 is in the save but in neither table. Its cell stays locked, and choosing it leaves the page
// on the recipe shown before.
TEST_F(Cooking, ALearnedIdWithoutARecipeRowCannotBeSelected) {
    learn({"3001", "3999", "3018"});
    auto view = open();
    auto* lost = cell(*view, 1);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->_lockIcon->visible());
    // This sets the index in the list as a tap would; the page must keep 3001 and its name.
    view->_menuList->setSelectedIndex(1);
    EXPECT_EQ(view->curMenuId, "3001");
    EXPECT_EQ(view->_name->text(), "豆腐汤");
    // A recipe without its picture shows the stand-in.
    auto* burnt = cell(*view, 2);
    // Its row names an icon that the atlas lacks. The picture stays visible here, unlike in a
    // locked cell, where it is hidden.
    EXPECT_TRUE(burnt->_img->visible());
    EXPECT_EQ(burnt->_img->texture(), DataCore::getTextureAtlas("bag")->getTexture("bag_question"));
}

// Cooks soup, tomato dish, then soup again. Titles count different dishes, so the first cooking
// announces nothing, the second reaches the demand of 2, and the third adds nothing new.
TEST_F(Cooking, TheSecondDistinctDishAnnouncesATitleAndTheFirstDishsSaveHoldsTheDishes) {
    learn({"3001", "3002"});
    give("6001", 10);
    give("6002", 10);
    auto view = open();
    // Called directly because the result matters here, not the button.
    ASSERT_TRUE(view->cookingFood());
    EXPECT_EQ(platform::runtime::stringifyJson(game::data::keys::cookingFoodList.get()), R"(["4001"])");
    // Parsed before it is searched: a missing save would give no object and stop the test at the
    // assertion.
    auto save = platform::runtime::parseJson(stored());
    ASSERT_TRUE(save.isObject());
    EXPECT_NE(platform::runtime::stringifyJson(save.get("props")).find("4001"), std::string::npos)
        << "the dishes reach the save taken on the first cooking";
    EXPECT_TRUE(tips().empty());

    view->_menuList->setSelectedIndex(1);
    ASSERT_TRUE(view->cookingFood());
    EXPECT_EQ(tips(), std::vector<std::string>{"获得称号：料理学徒"});
    // The list keeps the order in which the dishes were first cooked.
    EXPECT_EQ(platform::runtime::stringifyJson(game::data::keys::cookingFoodList.get()),
              R"(["4001","4002"])");

    // The repeat takes ingredients and adds a soup in memory, yet the stored text must stay the
    // same, as the dish is already on the list.
    std::string before = stored();
    view->_menuList->setSelectedIndex(0);
    ASSERT_TRUE(view->cookingFood());
    EXPECT_EQ(tips().size(), 1u) << "a repeat announces nothing";
    EXPECT_EQ(stored(), before) << "and writes nothing";
}

// The burnt recipe is looked up by its place in the strip: index 2 when it is learned third, and 0
// as the fallback when it is not learned.
TEST_F(Cooking, TheCookingLessonGivesTofuAndPointsAtTheBurntRecipe) {
    struct Case {
        std::vector<Value> learned;
        int index;
    } cases[] = {{{"3001", "3002", "3018"}, 2}, {{"3001", "3002"}, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The fixture marked both lessons as done. The marks are wiped and only 013 is set again,
        // which leaves 014 free to start when the page opens.
        DataCore::_saveData.objectRef().erase("noviceMarkTag");
        markGuides({"013"});
        learn(c.learned);
        // Tofu is cleared so that the two counted below can come from the lesson alone.
        Game::bagData->removeProp("6001", has("6001"), false);
        auto view = open();
        EXPECT_EQ(has("6001"), 2);
        EXPECT_EQ(view->_menuList->selectedIndex(), c.index);
        EXPECT_EQ(view->selectNum(), 1);
        std::vector<NoviceBootView*> guides = onRoot<NoviceBootView>();
        ASSERT_EQ(guides.size(), 1u);
        auto& steps = guides[0]->noviceList;
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps.front().text, "选择需要烹调的焦糊菜");
        // The pointer moves 85 px for each cell: 488 - 265 = 223 for index 0, and 223 + 170 = 393
        // for index 2.
        EXPECT_DOUBLE_EQ(steps.front().x, 976 / 2 - 265 + 85 * c.index);
        EXPECT_EQ(steps.back().text, "开始制作");
        // The last step is run only where the burnt recipe is the selected one, since it cooks
        // what is selected.
        if (c.index == 2) {
            steps.back().fn();
            EXPECT_EQ(has("4018"), 1) << "the last step cooks";
        }
        // Guide and page are taken away so that the next round finds exactly one guide on the
        // root.
        SceneCore::removeView(
            std::static_pointer_cast<platform::display::DisplayObject>(guides[0]->shared_from_this()),
            nullptr, true);
        view->closeWindow();
        views.advance(0.5);
    }
}

// Closes the page twice, first without the burnt dish and then with one in the bag. The first
// close waits a full second, longer than the delay measured below, so the missing guide is not
// just a late one.
TEST_F(Cooking, TheTastingLessonFollowsTheCloseOnlyWithTheBurntDishHeld) {
    auto guides = [this] {
        int n = 0;
        for (auto* g : onRoot<NoviceBootView>()) n += g->noviceTag == "015";
        return n;
    };
    auto view = open();
    view->closeWindow();
    EXPECT_TRUE(world->visible() || !world->isPause()) << "the world runs again";
    views.advance(1);
    EXPECT_EQ(guides(), 0);

    give("4018", 1);
    view = open();
    view->closeWindow();
    // Still nothing at 0.75 s and one guide at 0.85 s, so the delay lies between the two.
    views.advance(0.75);
    EXPECT_EQ(guides(), 0);
    views.advance(0.1);
    EXPECT_EQ(guides(), 1);
}

// The expected frame count is taken from the atlas itself, so the test holds when pictures are
// added; more than one frame is needed for the change below to be seen.
TEST_F(Cooking, TheFirePlaysTheFireAtlasAndDisposalShowsTheWorld) {
    auto view = open();
    ASSERT_TRUE(view->fire());
    EXPECT_EQ(view->fire()->numFrames(),
              static_cast<int>(DataCore::getTextureAtlas("ui_fire")->getTextures().size()));
    EXPECT_GT(view->fire()->numFrames(), 1);
    EXPECT_DOUBLE_EQ(view->fire()->fps(), 24);
    int frame = view->fire()->currentFrame();
    // A little over one frame at 24 per second: about 0.052 s, past the first change at 0.042 and
    // short of the second at 0.083, so the animation cannot have run round to the same frame.
    views.advance(1.0 / 24 + 0.01);
    EXPECT_NE(view->fire()->currentFrame(), frame);
    EXPECT_TRUE(world->isPause());
    // Disposed without closeWindow, to show that disposal alone brings the world back.
    view->dispose();
    EXPECT_TRUE(world->visible());
}
