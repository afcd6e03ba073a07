#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/data/Game.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/utils/DataConversion.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/game/RoleDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::runtime::toInt32;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::core::DataCore;

namespace {
struct AcceptingTasks : testing_support::FakeTaskBook {
    std::vector<std::string> accepted;
    bool add(const std::string& id) override {
        accepted.push_back(id);
        return true;
    }
};

struct Recipes : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    testing_support::HeroScope hero;
    std::shared_ptr<AcceptingTasks> tasks = std::make_shared<AcceptingTasks>();
    Recipes() {
        for (const char* t : {"books/menus.xml", "books/menuAttr.xml", "books/foodEffect.xml"})
            game.data.assets->addXmlFile(t);
        game::utils::DataConversion::conversionMenusData(game.data.assets->xml["menus"]->document_element());
        registerGameBooks();
        Game::makers.taskData = [this] { return tasks; };
        game.init();
        Game::msgManage->msgList.clear();
    }
    GameMenuData& book() { return dynamic_cast<GameMenuData&>(*Game::menuData); }
    static std::string json(const Value& v) { return platform::runtime::toJson(v).dump(); }
};
}  // namespace

TEST_F(Recipes, RecordsFromTheRecipeTable) {
    Value r = GameMenuData::queryAt("3001");
    // Slots with a count of "0" or none are left out; the dish's effect text comes along.
    EXPECT_EQ(json(r), R"({"id":"3001","name":"黄金炒饭","info":"金灿灿的炒饭",)"
                       R"("stuff":[{"id":"6001","num":2},{"id":"6004","num":1}],"timer":"30",)"
                       R"("produce":{"id":"4001","effectInfo":"恢复100%生命值"}})");
    EXPECT_EQ(toString(GameMenuData::queryAt("3018").get("produce").get("effectInfo")), "无");
    EXPECT_TRUE(GameMenuData::queryAt("").isNull());
    EXPECT_TRUE(GameMenuData::queryAt("3999").isNull());

    Value food = GameMenuData::getEffectData("4013");
    EXPECT_EQ(json(food), R"({"id":"4013","info":"原始蜂蜜柚子茶","effectInfo":"死亡后原地复活",)"
                          R"("effectId":"17","effectParam":0,"timer":-1,"fulfil":5})");
    EXPECT_EQ(toNumber(GameMenuData::getEffectData("4024").get("timer")), 0);  // an empty cell reads 0
    EXPECT_TRUE(GameMenuData::getEffectData("4777").isNull());
}

TEST_F(Recipes, TheBookShowsLearnedRecipesThenEmptyCells) {
    EXPECT_TRUE(book().add("3017", false, false));
    EXPECT_TRUE(book().add("3001", false, false));
    auto all = book().allMenu();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(toString(all[0].get("id")), "3017");
    EXPECT_EQ(toString(all[1].get("id")), "3001");
    for (size_t i = 2; i < all.size(); ++i) EXPECT_EQ(json(all[i]), "{}");
    EXPECT_EQ(book().checkMenu("3001"), 1);
    EXPECT_EQ(book().checkMenu("3005"), 0);
    EXPECT_EQ(book().allMenuCount(), 6);
    EXPECT_EQ(book().curMenuCount(), 2);
    EXPECT_EQ(json(DataCore::getObject("_menuData")), R"({"menus":["3017","3001"],"cooking":[]})");

    // A learned id the table lost leaves a null cell; a new book reads the save.
    DataCore::getObject("_menuData")
        .get("menus")
        .arrayRef()
        .insert(DataCore::getObject("_menuData").get("menus").arrayRef().begin(), Value("3444"));
    game.init();
    all = book().allMenu();
    EXPECT_TRUE(all[0].isNull());
    EXPECT_EQ(toString(all[2].get("id")), "3001");
}

TEST_F(Recipes, LearningHasItsSideEffects) {
    auto& h = *hero.hero->attribute;
    // An hpmax bonus comes with as much hp; the hero refolds its bonuses; the pop-up shows the recipe.
    EXPECT_TRUE(book().add("3005"));
    EXPECT_EQ(h.hp(), 100);
    EXPECT_EQ(hero.count("updateAttackUp"), 1);
    EXPECT_TRUE(game.scene.has("GetThingView 3005"));
    EXPECT_TRUE(game.tips().empty());
    EXPECT_FALSE(game.scene.has("guide 011"));

    // Learned again: only the tip, shown even when messages are off.
    EXPECT_FALSE(book().add("3005", false, false));
    EXPECT_EQ(game.tips(), (std::vector<std::string>{"青龙出海食谱已拥有"}));
    EXPECT_EQ(h.hp(), 100);
    EXPECT_EQ(hero.count("updateAttackUp"), 1);

    EXPECT_TRUE(book().add("3018", false, false));  // the first stepping-stone recipe shows its guide
    EXPECT_TRUE(game.scene.has("guide 011"));
    EXPECT_EQ(game.scene.count("GetThingView"), 1);
    EXPECT_EQ(h.hp(), 110);

    EXPECT_TRUE(book().add("3032", false, false));  // this one hands out a task; its bonus is no hpmax
    EXPECT_EQ(tasks->accepted, (std::vector<std::string>{"614003"}));
    EXPECT_EQ(h.hp(), 110);

    EXPECT_FALSE(book().add("3999"));  // no row: nothing at all
    EXPECT_EQ(book().curMenuCount(), 3);
    EXPECT_EQ(game.tips().size(), 1u);

    // Without a hero the recipe is still learned.
    hero.removeHero();
    EXPECT_TRUE(book().add("3001", true, false));
    EXPECT_EQ(hero.count("updateAttackUp"), 3);  // no refold without a hero
    EXPECT_EQ(book().curMenuCount(), 4);
}

TEST_F(Recipes, BonusesOfLearnedRecipesAddUpAsRealNumbers) {
    EXPECT_EQ(json(book().getCurMenuAttr()), R"({"power":0,"hpmax":0,"speed":0,"crit":0,"jump":0})");
    for (const char* id : {"3018", "3019", "3001"}) book().add(id, false, false);
    EXPECT_EQ(json(book().getCurMenuAttr()), R"({"power":0,"hpmax":80,"speed":0.5,"crit":0,"jump":0})");
    book().add("3017", false, false);
    book().add("3032", false, false);  // effect id "9" gives nothing
    EXPECT_EQ(toNumber(book().getCurMenuAttr().get("speed")), 1);
    EXPECT_EQ(toNumber(book().getCurMenuAttr().get("crit")), 0);
    // Kinds 4 and 5 (only in the bonus table here, so learned through the save).
    auto& learned = DataCore::getObject("_menuData").get("menus").arrayRef();
    learned.push_back(Value("3040"));
    learned.push_back(Value("3041"));
    game.init();
    EXPECT_EQ(json(book().getCurMenuAttr()), R"({"power":0,"hpmax":80,"speed":1,"crit":2,"jump":3})");

    auto list = book().getMenuAttrList();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(
        json(list[1]),
        R"({"id":"3019","name":"丘式面包","info":"移动+5%","effectId":"3","effectParam":0.5,"isGet":true})");
    EXPECT_FALSE(list[5].get("isGet").asBool());
    EXPECT_EQ(json(book().getMenuAttrById("3777")), "{}");
    EXPECT_EQ(toInt32(book().getMenuAttrById("3001").get("effectParam")), 70);
}
