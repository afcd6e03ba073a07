/*
 * Checks the weapons found in the world: talking to one opens a question panel, and the answer
 * decides whether the weapon goes into the bag. The fixture puts a world and a main sprite into
 * the global cores, because the panel appears as a child of that sprite, and replaces the door and
 * guide hooks with counters. talk() plays one full exchange, and the tests then compare the bag,
 * the saved flag, the npc state and the find itself.
 */
#include <gtest/gtest.h>

#include "game/actor/WeaponFinds.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/other/GamePoltSelect.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/World.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::actor;
using game::data::Game;
using qxgame::core::PoltCore;

namespace {

struct Finds : ::testing::Test {
    // Declared before game, which needs its path: members are built in this order and destroyed in
    // reverse, so the directory outlives the game.
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    std::shared_ptr<platform::display::Sprite> main = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>("campsite");
    int doors = 0;
    std::set<std::string> guidesShown;

    Finds() {
        game.init();
        qxgame::core::SceneCore::init(main);
        qxgame::core::GameCore::currentWorld(world);
        auto& h = game::data::hooks();
        // The comma expression counts the call and then returns true.
        h.openDoor = [this] { return ++doors, true; };
        // This hook and the next share guidesShown: once a guide has been shown, its tag makes
        // this one answer false.
        h.noviceCanDisplay = [this](const std::string& tag) { return !guidesShown.count(tag); };
        h.noviceShow = [this](const std::string& tag) {
            guidesShown.insert(tag);
            game.scene.calls.push_back("guide " + tag);
        };
    }
    ~Finds() override {
        // The globals let go of the world and the sprite first, so that neither core still refers
        // to a world that has been disposed.
        qxgame::core::GameCore::currentWorld(nullptr);
        qxgame::core::SceneCore::init(nullptr);
        world->dispose();
    }
    std::shared_ptr<game::other::GamePoltSelect> panel() {
        for (auto& c : main->children())
            if (auto p = std::dynamic_pointer_cast<game::other::GamePoltSelect>(c)) return p;
        return nullptr;
    }
    // Talks to the find and answers; the question the panel asked.
    std::string talk(WeaponFind& find, const std::string& answer) {
        find.onPoltEvent();
        auto p = panel();
        // The text returned here equals no question, so a comparison fails cleanly instead of
        // using a null panel.
        if (!p) return "no panel";
        // While the question is open, automatic play is off and the find is marked as talking.
        EXPECT_FALSE(world->autoOn());
        EXPECT_TRUE(find.isShowPolt);
        std::string question = p->xml().attribute("message").value();
        std::vector<std::string> options;
        pugi::xml_node chosen;
        for (auto o : p->xml().children("s")) {
            options.push_back(o.attribute("message").value());
            if (answer == o.attribute("message").value()) chosen = o;
        }
        EXPECT_EQ(options, (std::vector<std::string>{"拔出！", "离开。"}));
        // chosen is the option node whose message equals the answer; it stays an empty node if
        // none does.
        p->eventBack(chosen);
        EXPECT_FALSE(panel()) << "the panel is gone";
        return question;
    }
    void fillBag() {
        auto& bag = *Game::bagData;
        // One stack of 999 for each slot, put straight into the list, so no room is left for a
        // weapon.
        for (int i = 0; i < bag.gridNum(); ++i)
            bag.props().material.push_back(std::make_shared<qxgame::data::ItemPropsData>(
                qxgame::data::GamePropsData::queryAllIn("4001"), 999));
    }
};

struct FindCase {
    const char* name;
    std::function<std::shared_ptr<WeaponFind>()> make;
    const game::data::keys::BoolKey* flag;
    const char *question, *prop, *npc, *state, *map;
    // True for the find that also opens the door and shows a guide when pulled. An empty npc above
    // means there is no npc state to check.
    bool knife;
};

std::vector<FindCase> findCases() {
    return {
        {"caidao", [] { return std::make_shared<WeaponsItem>(); }, &game::data::keys::weaponCaidaoOk,
         "发现一把菜刀！", "2003", "businessman", "已获取咔嚓", "campsite", true},
        {"kuaizi", [] { return std::make_shared<TreeKuaizi>(); }, &game::data::keys::treeKuaziOk,
         "发现一双筷子！", "2001", "egg3_2", "已获取咻咻", "shtimp6", false},
        {"guochan", [] { return std::make_shared<Guochan>(); }, &game::data::keys::guochanOk,
         "发现一把锅铲！", "2002", "", "", "", false},
    };
}

TEST_F(Finds, EachFindOwnedOrNotOrBagFullPulledOrLeft) {
    // The chopsticks cannot be talked to without this event, so it is set for the whole run.
    game::data::storyFlags().addEvent("已经打败咸鱼");
    enum Bag { Empty, Owned, Full };
    // Three finds, three bags and two answers make 18 runs. They share global state, so flag, npc
    // state, bag and counters are reset in each.
    for (const auto& c : findCases())
        for (Bag bag : {Empty, Owned, Full})
            for (const char* answer : {"拔出！", "离开。"}) {
                SCOPED_TRACE(std::string(c.name) + " bag " + std::to_string(bag) + " " + answer);
                c.flag->set(false);
                if (*c.npc) PoltCore::changePoltState(c.npc, PoltCore::defaultState, std::string(c.map));
                for (auto* list : {&Game::bagData->props().material, &Game::bagData->props().consumables})
                    list->clear();
                if (bag == Owned) {
                    ASSERT_TRUE(Game::bagData->addProp(c.prop));
                }
                if (bag == Full) fillBag();
                // Counted after the bag is prepared, so an owned weapon is part of the starting
                // number and only a real gain shows.
                int ownedBefore = Game::bagData->props().cheakAll(c.prop);
                doors = 0;
                guidesShown.clear();

                auto find = c.make();
                ASSERT_TRUE(find->hasPolt());
                EXPECT_EQ(talk(*find, answer), c.question);
                EXPECT_TRUE(world->autoOn());
                // Of the six combinations for a find, one succeeds: pulling with an empty bag.
                // Owning the weapon already blocks it just as a full bag does.
                bool pulled = std::string(answer) == "拔出！" && bag == Empty;
                EXPECT_EQ(c.flag->get(), pulled);
                EXPECT_EQ(Game::bagData->props().cheakAll(c.prop), ownedBefore + (pulled ? 1 : 0));
                EXPECT_EQ(find->show, !pulled);
                // After a success the talking mark stays set and the find cannot be talked to
                // again; otherwise it is cleared for another try.
                EXPECT_EQ(find->isShowPolt, pulled);
                EXPECT_EQ(find->hasPolt(), !pulled);
                if (*c.npc) {
                    EXPECT_EQ(PoltCore::getPoltState(c.npc, std::string(c.map)),
                              pulled ? c.state : PoltCore::defaultState);
                }
                // The door and the guide depend on the attempt, not on its success, so a pull
                // refused by the bag still triggers them.
                bool tried = std::string(answer) == "拔出！";
                EXPECT_EQ(doors, c.knife && tried ? 1 : 0);
                EXPECT_EQ(guidesShown.count("006"), c.knife && tried ? 1u : 0u);
            }
}

TEST_F(Finds, TheKnifeGuideShowsOnceAcrossFailedPulls) {
    // Owning the knife makes both pulls fail, so the same find can be tried twice: the door hook
    // runs twice, the guide once.
    Game::bagData->addProp("2003");
    auto knife = std::make_shared<WeaponsItem>();
    talk(*knife, "拔出！");
    talk(*knife, "拔出！");
    EXPECT_EQ(doors, 2);
    EXPECT_EQ(game.scene.count("guide 006"), 1);
}

TEST_F(Finds, ChopsticksNeedTheFishBeatenAndAPulledFindStaysGoneOnRevisit) {
    auto sticks = std::make_shared<TreeKuaizi>();
    EXPECT_FALSE(sticks->hasPolt());
    game::data::storyFlags().addEvent("已经打败咸鱼");
    // The same object changes its answer, so hasPolt reads the event at the time of the call and
    // not when the find is made.
    EXPECT_TRUE(sticks->hasPolt());
    talk(*sticks, "拔出！");

    auto again = std::make_shared<TreeKuaizi>();
    // onInit reads the saved flag and hides a find already taken.
    again->onInit();
    EXPECT_FALSE(again->show);
    auto pan = std::make_shared<Guochan>();
    pan->onInit();
    // A control: taking the chopsticks must not hide another find, which has a flag of its own.
    EXPECT_TRUE(pan->show);
}

}  // namespace
