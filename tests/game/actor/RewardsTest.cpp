/*
 * Checks the collectibles of a map: chests, fruits, apples and the scroll. A test places an object
 * by name, triggers it by talk or touch, then reads the bag, the tips and the save keys. Most then
 * place the same object again, since the saved record and not the actor decides whether it may
 * give anything a second time. Time comes from two sources: now stands for the wall clock in
 * milliseconds behind cooldowns, and the juggler plays the short animations.
 */
#include <gtest/gtest.h>

#include "ObjectWorld.hpp"
#include "game/actor/Rewards.hpp"
#include "game/data/Game.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/tmx/Map.hpp"

using namespace game::actor;
using game::data::Game;
using platform::anim::Juggler;
using platform::runtime::Value;
namespace keys = game::data::keys;

namespace {

struct Rewards : testing_support::ObjectWorld {
    // The map is a parameter because a derived fixture has to start somewhere else.
    explicit Rewards(const std::string& map = "campsite") : ObjectWorld(map) {
        addNamedSheet("chest", {"treasure_box_0.png", "treasure_box_1.png"});
        // The order matters: frame() counts from 0, so the 2 expected from an opened ingredient
        // chest is the third name here.
        addNamedSheet("food", {"food_a.png", "food_b.png", "food_c.png"});
        addNamedSheet("fruit", {"tree.png", "attack.png", "blood.png"});
    }
};

TEST_F(Rewards, AChestGrantsItsRowOnceAndShowsTheOpenBox) {
    auto chest = place<TreasureChest>("chest", "41001");
    EXPECT_EQ(chest->x(), 420) << "the object's x is the picture's centre";
    EXPECT_EQ(chest->needSpace, 1) << "gold takes no slot, the new 6001 one";
    ASSERT_TRUE(chest->hasPolt());
    chest->onPoltEvent();
    EXPECT_TRUE(chest->isOpen);
    EXPECT_FALSE(chest->hasPolt());
    EXPECT_EQ(count("6001"), 2);
    EXPECT_EQ(Game::bagData->goldNum(), 20);
    EXPECT_EQ(chest->currentTextureName(), "treasure_box_1.png");
    // The open picture sits differently from the closed one: y goes from 500 to 471 and x from 420
    // to 421.
    EXPECT_EQ(chest->y(), 500 - 29);
    EXPECT_EQ(chest->x(), 421);
    Value list = keys::openTreasureList.get();
    std::string key = chest->getPointLockName();
    // rfind with position 0 matches only at the start, so this asks whether the key begins with
    // the map's prefix.
    EXPECT_EQ(key.rfind("point_campsite", 0), 0u) << key;
    EXPECT_TRUE(list.get(key).isNumber()) << key;

    // Taken again on the next load of the map: opened, nothing granted.
    int gold = Game::bagData->goldNum();
    // Placed at another x with the same name and still found open, so the record does not hang on
    // the position.
    auto again = place<TreasureChest>("chest", "41001", 700);
    EXPECT_TRUE(again->isOpen);
    EXPECT_EQ(Game::bagData->goldNum(), gold);
    EXPECT_EQ(count("6001"), 2);
}

TEST_F(Rewards, AFullBagKeepsTheChestClosedWithItsTip) {
    fillBag();
    game->tips();
    auto chest = place<TreasureChest>("chest", "41001");
    chest->onPoltEvent();
    EXPECT_FALSE(chest->isOpen);
    EXPECT_TRUE(chest->hasPolt());
    auto t = tips();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "背包空间不足，请留出1个空位");
    // A refused chest leaves no record. With one, the next visit would show it open and its reward
    // would be lost.
    EXPECT_TRUE(keys::openTreasureList.get().get(chest->getPointLockName()).isNullish());
}

TEST_F(Rewards, ACooldownChestOpensAgainAfterItsSeconds) {
    auto chest = place<TreasureChest>("food", "41002");
    chest->onPoltEvent();
    EXPECT_EQ(count("6001"), 1);
    EXPECT_EQ(chest->frame(), 2) << "an ingredient chest shows its third picture";
    double opened = now;
    // The cooldown is 60000 ms and its end is included: at 59999 the chest is still open, at 60000
    // it is closed and can be opened again.
    now = opened + 59999;
    EXPECT_TRUE(place<TreasureChest>("food", "41002", 600)->isOpen);
    now = opened + 60000;
    auto later = place<TreasureChest>("food", "41002", 800);
    EXPECT_FALSE(later->isOpen);
    later->onPoltEvent();
    EXPECT_EQ(count("6001"), 2);

    // A chest with neither row nor reward line opens with nothing and is marked; any other
    // collectible disappears once opened.
    auto plain = place<TreasureChest>("food", "99999", 900);
    plain->onPoltEvent();
    EXPECT_TRUE(plain->isOpen);
    EXPECT_FALSE(plain->show);
    EXPECT_FALSE(keys::openTreasureList.get().get(plain->getPointLockName()).isNullish());
}

TEST_F(Rewards, RewardTextsAddToTheNeededSpace) {
    auto chest = place<TreasureChest>("food", "99999");
    chest->changeRewardStr("");
    EXPECT_EQ(chest->rewardList.size(), 0u);
    chest->changeRewardStr("6001|1001,5||4001,3");
    // The text splits at each bar and the empty part between the double bar is dropped, leaving
    // 6001, 1001 and 4001.
    ASSERT_EQ(chest->rewardList.size(), 3u);
    // An entry without a number counts as one.
    EXPECT_EQ(chest->rewardList[0], (std::pair<std::string, int>{"6001", 1}));
    EXPECT_EQ(chest->rewardList[2], (std::pair<std::string, int>{"4001", 3}));
    // Three entries need just two slots, since one of them takes no room in the bag.
    EXPECT_EQ(chest->needSpace, 2);
    chest->changeRewardStr("6001,1");
    // The need adds up over calls: 2 from the earlier text and 1 from this one.
    EXPECT_EQ(chest->needSpace, 3) << "never reset";
}

struct Fruits : Rewards {
    // Starts outside the fruit's own map, so the same row can first be tried where it must not
    // count.
    Fruits() : Rewards("other") {}
};

TEST_F(Fruits, AFruitRowCountsOnlyInItsMap) {
    auto hero = heroAt(400, 500);
    // The same data object is given to the heroes of both maps, so the power carries over the
    // change of map.
    auto a = std::make_shared<qxgame::data::RoleAttributeData>();
    a->set("power", 30);
    hero->applyAttridute(a);
    auto elsewhere = place<Fruit>("fruit", "100001");
    EXPECT_TRUE(elsewhere->hasPolt()) << "talkable, with nothing to give";
    elsewhere->onPoltEvent();
    EXPECT_EQ(a->power(), 30);
    EXPECT_TRUE(keys::getFruitList.get().isNullish());

    open("banger2");
    auto home = heroAt(400, 500);
    home->applyAttridute(a);
    auto fruit = place<Fruit>("fruit", "100001");
    ASSERT_TRUE(fruit->picture());
    EXPECT_TRUE(fruit->picture()->visible());
    fruit->onPoltEvent();
    // The gain is 10 on the 30 set above. The second fruit placed below must leave it at 40.
    EXPECT_EQ(a->power(), 40);
    EXPECT_FALSE(fruit->picture()->visible());
    EXPECT_FALSE(fruit->hasPolt());
    EXPECT_EQ(tips().back(), "获得力量果实，攻击力永久上升10");
    auto again = place<Fruit>("fruit", "100001", 600);
    EXPECT_TRUE(again->isGet);
    EXPECT_EQ(a->power(), 40);

    auto empty = std::make_shared<Fruit>("fruit");
    empty->increase("");
    // An empty text counts as already taken, so there is nothing to pick.
    EXPECT_TRUE(empty->isGet);
    // The separator is the full-width comma: the part before it is the type, the part after it the
    // amount.
    empty->increase("2，50");
    EXPECT_EQ(empty->increaseType, "2");
    EXPECT_EQ(empty->increaseValue, 50);
}

TEST_F(Rewards, SmallApplesGrowBackThirtySecondsAfterTheyWerePicked) {
    auto hero = heroAt(600, 500);
    auto apple = place<Apple>("food", "apple_rest1");
    EXPECT_EQ(apple->x(), 415);
    EXPECT_EQ(apple->y(), 517);
    apple->onTouchBegin(platform::display::Touch{});
    EXPECT_EQ(count("6011"), 1);
    EXPECT_TRUE(game::data::storyFlags().hasEvent("apple_rest1"));
    // The picked apple vanishes through a juggler animation, so show is checked only after this
    // half second.
    Juggler::shared().advanceTime(0.5);
    EXPECT_FALSE(apple->show);
    EXPECT_EQ(keys::appleRest("apple_rest1").get(), now);
    // Copied because the loop overwrites now, and both times must be measured from the same
    // moment.
    double picked = now;
    // One millisecond apart around the limit: at 29999 the apple is still missing, at 30000 it is
    // back.
    for (double at : {picked + 29999, picked + 30000}) {
        now = at;
        open("campsite");
        auto fresh = place<Apple>("food", "apple_rest1");
        EXPECT_EQ(fresh->show, at >= picked + 30000) << at - picked;
    }
}

TEST_F(Rewards, TheTreeAppleFallsOncePerSave) {
    heroAt(600, 500);
    // The cow of the story, a skeletal actor with a stun of its own.
    auto& factory = qxgame::core::DataCore::_factory;
    // A minimal skeleton with an idle and a stun animation, enough for the test to see which one
    // was played last.
    factory->parseSkeletonData(platform::runtime::Json::parse(
        R"({"name": "cows", "frameRate": 24, "armature": [{"name": "cow", "bone": [{"name": "root"}],
            "animation": [{"name": "待机", "duration": 24}, {"name": "晕倒", "duration": 24}]}]})"));
    auto cow = std::make_shared<qxgame::display::DragonActor>("cow");
    cow->setName("cow");
    w->world->map()->addActor(cow);
    auto tree = place<Apple>("food", "apple");
    tree->onTouchBegin(platform::display::Touch{});
    // The touch renames the apple, so from here on it goes by the name of one lying on the ground.
    EXPECT_EQ(tree->getName(), "apple_rest");
    EXPECT_EQ(keys::apple.get(), 1);
    Juggler::shared().advanceTime(0.5);
    EXPECT_EQ(kills->added, std::vector<std::string>{"cow"});
    ASSERT_TRUE(cow->dragon());
    EXPECT_EQ(cow->dragon()->animation().lastAnimationName(), "晕倒") << "the cow under the tree is stunned";
    EXPECT_EQ(game->tasks->completed, std::vector<std::string>{"611009"});
    EXPECT_TRUE(game::data::storyFlags().hasEvent("树上苹果已掉落"));
    // Thirty steps of 1/30 s give the fall a full second to finish before the resting height is
    // read.
    for (int i = 0; i < 30; ++i) Juggler::shared().advanceTime(1.0 / 30);
    EXPECT_EQ(tree->y(), 400);
    EXPECT_TRUE(tree->isLockPoint());

    open("campsite");
    auto later = place<Apple>("food", "apple");
    // The saved key blocks a second fall: no new name, no second kill and no apple in the bag.
    later->onTouchBegin(platform::display::Touch{});
    EXPECT_EQ(later->getName(), "apple");
    EXPECT_EQ(kills->added.size(), 1u);
    EXPECT_EQ(count("6011"), 0);
    // factory is a reference to the shared one, so this replaces it for the whole program and
    // keeps the cow's skeleton out of later tests.
    factory = std::make_shared<platform::skeleton::SkeletonFactory>();
}

TEST_F(Rewards, TheScrollFollowsItsFlagsAndBobs) {
    auto scroll = place<Jigsaw>("food", "scroll", 400, 722);
    game::data::storyFlags().addEvent("食谱不出现");
    w->steps(1);
    EXPECT_FALSE(scroll->show);
    // The scroll uses up the flag it acts on; left in place, it would hide the scroll again.
    EXPECT_FALSE(game::data::storyFlags().hasEvent("食谱不出现"));
    game::data::storyFlags().addEvent("食谱出现");
    w->steps(1);
    EXPECT_TRUE(scroll->show);
    // Both start beyond the range of the movement, so the first reading replaces them.
    double top = 1000, bottom = 0;
    for (int i = 0; i < 200; ++i) {
        w->steps(1);
        top = std::min(top, scroll->y());
        bottom = std::max(bottom, scroll->y());
        if (i == 26) {
            EXPECT_EQ(scroll->y(), 715) << "up first";
        }
    }
    // The swing is uneven around the 722 it was placed at: 7 px up and 8 px down.
    EXPECT_EQ(top, 715);
    EXPECT_EQ(bottom, 730);
}

}  // namespace
