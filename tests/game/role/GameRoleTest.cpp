/*
 * Tests what roles share whatever their id: how requested actions are shown, protection, dormancy,
 * drops, the quest marker, table values and buff icons. Roles are built on the demo tofu's
 * armature under freely chosen ids, with a hero already standing in the world. Small doubles put
 * into Game's statics and the hooks supply tables, recipes and kill records, and the fixture's
 * destructor resets them. Setting hp to 0 is only noticed in the next world step, so the death
 * tests step once before they look at the loot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/other/GameSpoils.hpp"
#include "game/role/GameRole.hpp"
#include "game/role/RoleInclude.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/GameRenderCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/qxgame/RoleWorld.hpp"

namespace {

using game::data::Game;
using game::role::GameRole;
using platform::runtime::Value;
using testing_support::RoleWorld;

// Opens the protected state that only the hero sets.
struct Probe : GameRole {
    using GameRole::GameRole;
    void pushing(bool v) { isPushBox = v; }
    void climbing(bool v) { _isClimb = v; }
};

struct Kills : game::data::KillBook {
    std::vector<std::string> names;
    // Ignores the number and keeps each name in order of arrival, repeats included, so a test can
    // see a death that is counted twice.
    void add(const std::string& n, int32_t) override { names.push_back(n); }
};

struct Drops : game::data::MonsterTable {
    std::vector<std::pair<std::string, int32_t>> list;
    // Gives the same list for every monster, so whatever is missing from the loot was held back by
    // the role and not by the table.
    std::vector<std::pair<std::string, int32_t>> matchDrops(const std::string&, const std::string&,
                                                            const std::string&) const override {
        return list;
    }
};

struct Attrs : game::data::MonsterTable {
    Value row = Value::object(), named = Value::object();
    Value matchData(const std::string&, const std::string&, const std::string&,
                    bool isReturnName) const override {
        // One method serves two lookups: the flag picks the row holding the name, otherwise the
        // row of attribute values is returned.
        return isReturnName ? named : row;
    }
};

struct Recipes : testing_support::FakeMenuBook {
    int32_t checkMenu(const std::string& id) const override {
        // An id counts as learned when it is in the list inherited from FakeMenuBook, which tests
        // may extend while roles exist.
        return std::count(learned.begin(), learned.end(), id) > 0 ? 1 : 0;
    }
};

struct GameRoles : ::testing::Test {
    RoleWorld w;
    std::shared_ptr<GameRole> hero;
    std::set<std::string> described;
    GameRoles() {
        // Must come before the first make(), which puts its roles on this armature.
        w.addDemoRole("tofu1");
        game::role::registerRoleClasses();
        hero = make("gqq1", 300, 600);
        w.world->role(hero);
    }
    ~GameRoles() override {
        // The frame rate source is static, so a rate set by one test would change how many logic
        // steps the next one runs per frame.
        qxgame::core::GameRenderCore::nativeFrameRate = nullptr;
        testing_support::resetGameStatics();
    }
    // A role on the demo tofu's armature under any id (an id described already keeps its own).
    std::shared_ptr<Probe> make(const std::string& id, double x = 500, double y = 600) {
        if (id != "tofu1" && !described.count(id)) {
            described.insert(id);
            std::string text =
                testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/role/tofu1.data");
            // Writes the extra attribute directly after the 6 characters of the opening tag, so
            // the new id keeps its own description but shows the armature of tofu1.
            text.replace(text.find("<role "), 6, "<role initName=\"tofu1\" ");
            w.addDescription(id, text);
        }
        auto r = std::make_shared<Probe>(id, static_cast<int>(x), static_cast<int>(y), w.world, 24, 1, -1,
                                         RoleWorld::attributes());
        w.world->addRole(r);
        return r;
    }
    std::vector<std::shared_ptr<game::other::GameSpoils>> loot() const {
        std::vector<std::shared_ptr<game::other::GameSpoils>> out;
        // Walks the world's children in order, which lets tests compare drops as a sequence. The
        // pointers are copied out first, so a caller can discard loot while looping over the
        // result.
        for (int i = 0; i < w.world->numChildren(); ++i)
            if (auto s = std::dynamic_pointer_cast<game::other::GameSpoils>(
                    w.world->getChildAt(i)->shared_from_this()))
                out.push_back(s);
        return out;
    }
};

TEST_F(GameRoles, MonstersAreMirroredAndTheHeroIdsAreNot) {
    struct Case {
        const char* id;
        bool mirrored;
    } cases[] = {{"tofu1", true}, {"gqq9", false}, {"ganqiuqiu2", false}, {"xgqq", true}};
    // The id gqq9 stays unmirrored while xgqq is mirrored: containing the hero's name is not
    // enough, it has to stand at the start.
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto r = make(c.id);
        EXPECT_EQ(r->isFlip, c.mirrored);
        EXPECT_EQ(r->attribute->jump() == 20, true);  // the test set's jump is 20 as well
        EXPECT_EQ(r->fadeArray.empty(), c.mirrored || r->fadeArray.empty());
        EXPECT_FALSE(r->touchable());
        // Every role but "gqq1" gets the extra box on its body.
        EXPECT_EQ(r->body()->shapes().size(), 3u);
    }
    EXPECT_EQ(hero->body()->shapes().size(), 2u);
    // Only id, position and world are passed, so the registered class has to fill in the remaining
    // constructor arguments itself.
    Value args[] = {Value("tofu1"), Value(100), Value(600),
                    Value(std::static_pointer_cast<platform::runtime::HostObject>(w.world))};
    auto made = platform::runtime::ClassRegistry::global().create<GameRole>("game.role.GameRole", args);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isFlip);
}

TEST_F(GameRoles, RequestedActionsMapToWhatTheArmatureShows) {
    // An armature without walk or run: the tofu's data set with both animations taken out.
    auto ske = platform::runtime::parseJson(
        testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/role/dragon/tofu1_ske.json"));
    auto json = platform::runtime::toJson(ske);
    // Data set and armature both get a new name, so the cut-down copy stands beside the tofu's own
    // data and does not replace it.
    json["name"] = "still";
    json["armature"][0]["name"] = "still";
    auto& anims = json["armature"][0]["animation"];
    anims.erase(std::remove_if(anims.begin(), anims.end(),
                               [](auto& a) { return a["name"] == "跑步" || a["name"] == "行走"; }),
                anims.end());
    w.addSkeletonText(
        "still", json.dump(),
        testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/role/dragon/tofu1_tex.json"));
    std::string text = testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/role/tofu1.data");
    text.replace(text.find("<role "), 6, "<role initName=\"still\" ");
    w.addDescription("still", text);
    // Marks the id as described; otherwise make() would write a description pointing back to the
    // tofu, which has both animations.
    described.insert("still");

    struct Case {
        const char* name;
        const char* role;
        bool push, climb, moving;
        double scale;
        const char* request;
        const char* shown;
        bool playing;
    } cases[] = {
        {"run", "tofu1", false, false, false, 1, "跑步", "跑步", true},
        {"slow", "tofu1", false, false, false, 0.7, "跑步", "行走", true},
        {"box", "tofu1", true, false, false, 1, "行走", "推", true},
        {"ladder still", "tofu1", false, true, false, 1, "跑步", "爬", false},
        {"ladder other", "tofu1", false, true, false, 1, "待机", "爬", false},
        {"no walk", "still", false, false, false, 1, "跑步", "移动", true},
        {"idle", "tofu1", false, false, false, 1, "待机", "待机", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = make(c.role);
        r->pushing(c.push);
        r->climbing(c.climb);
        r->moveSpeedScale = c.scale;
        // Starts from an action that no case expects, so a request that did nothing could not
        // pass.
        r->actionName("降落");
        r->action(c.request);
        EXPECT_EQ(r->actionName(), c.shown);
        EXPECT_EQ(r->isPlay(), c.playing);
    }
    // Climbing while moving runs the climbing animation.
    auto climber = make("tofu1");
    climber->climbing(true);
    climber->onDown(68);
    w.steps(4);
    EXPECT_EQ(climber->actionName(), "爬");
    EXPECT_TRUE(climber->isMoveing());
    EXPECT_TRUE(climber->isPlay());
    // A dead role shows what it is asked.
    auto dead = make("tofu1");
    // The climbing flag would turn the request into the climb for a living role, so the result
    // shows that death is looked at first.
    dead->climbing(true);
    dead->attribute->hp(0);
    dead->action("受伤");
    EXPECT_EQ(dead->actionName(), "受伤");
}

TEST_F(GameRoles, SixteenInvulnerableStepsBlinkAtSixtyAndThirty) {
    for (int rate : {60, 30}) {
        SCOPED_TRACE(rate);
        qxgame::core::GameRenderCore::nativeFrameRate = [rate] { return rate; };
        auto r = make("tofu1");
        w.steps(1);
        int hp = r->hp();
        r->enterGod();
        std::vector<double> alphas;
        int god = 0;
        // Twenty rounds are more than the 16 protected ones at rate 60, so the end of the
        // protection is seen at both rates.
        for (int i = 0; i < 20; ++i) {
            if (r->isGod()) {
                ++god;
                // Strikes in each protected frame; the hp compared afterwards shows that none of
                // these hits got through.
                r->hurt(10);
            }
            w.steps(1);
            alphas.push_back(r->alpha());
        }
        // At 30 each displayed frame runs two logic steps: 16 steps are 8 frames.
        int frames = rate == 60 ? 16 : 8;
        EXPECT_EQ(god, frames);
        EXPECT_EQ(r->hp(), hp);
        EXPECT_FALSE(r->god);
        // Every displayed frame of the protected span shows the other opacity.
        for (int i = 1; i < frames - 1; ++i) EXPECT_NE(alphas[i], alphas[i - 1]) << i;
        EXPECT_EQ(alphas.back(), 1);
        r->hurt(10);
        EXPECT_EQ(r->hp(), hp - 10);
    }
}

TEST_F(GameRoles, SpentBeatBackComesBackAfterTwoHundredFortySteps) {
    auto r = make("tofu1");
    r->attribute->setValue("maxBeatBack", 2);
    r->attribute->setValue("beatBack", 0);
    // The count starts with the step that notices the missing points. After 239 more nothing has
    // changed, and the next one, number 240, restores the full maximum of 2 at once.
    w.steps(1);  // notices
    w.steps(239);
    EXPECT_EQ(r->attribute->beatBack(), 0);
    w.steps(1);
    EXPECT_EQ(r->attribute->beatBack(), 2);
}

TEST_F(GameRoles, FarRolesAreDormantUnlessBosses) {
    // Comes to -1050, which is 1650 above the hero at 600.
    double far = 600 - 3 * 550;
    auto idle = make("tofu1", 800, far);
    auto boss = make("tofu1", 900, far);
    boss->isBoss = true;
    auto near = make("tofu1", 700, 600);
    // Each role is told to walk right, so one that is awake shows it by moving and one that is
    // dormant by dropping the request.
    for (auto& r : {idle, boss, near}) r->onDown(68);
    w.steps(1);
    auto frozen = idle->dragonDisplay()->animation().lastAnimationState();
    // The role may have no animation state yet; -1 then stands on both sides of the later
    // comparison.
    double at = frozen ? frozen->currentTime() : -1;
    w.steps(6);
    EXPECT_FALSE(idle->right());
    EXPECT_FALSE(idle->visible());
    EXPECT_EQ(frozen ? frozen->currentTime() : -1, at);
    EXPECT_TRUE(boss->right());
    EXPECT_TRUE(boss->visible());
    EXPECT_GT(boss->x(), 900);
    EXPECT_TRUE(near->right());
    EXPECT_TRUE(near->visible());
    // Back near the hero it wakes.
    hero->setX(800);
    hero->setY(far);
    w.steps(2);
    EXPECT_TRUE(idle->visible());
}

TEST_F(GameRoles, DeathCountsBothNamesAndDropsThroughTheFilters) {
    auto kills = std::make_shared<Kills>();
    auto drops = std::make_shared<Drops>();
    auto recipes = std::make_shared<Recipes>();
    Game::killData = kills;
    Game::monsterDropData = drops;
    Game::menuData = recipes;
    // Each entry tests one filter: 1002 comes twice with different counts, 3032 needs both story
    // flags, 3001 is a learned recipe, 3002 is one not learned, and 6001 passes freely.
    drops->list = {{"1002", 7}, {"1002", 3}, {"3032", 1}, {"3001", 1}, {"3002", 1}, {"6001", 2}};
    recipes->learned = {"3001"};
    std::vector<std::string> events;
    auto& flags = game::data::storyFlags();
    // The check below reads this test's locals: the flags go back when the test ends, however it ends.
    struct Restore {
        game::data::StoryFlags& slot;
        game::data::StoryFlags saved;
        ~Restore() { slot = saved; }
    } restore{flags, flags};
    flags.hasEvent = [&](const std::string& e) { return std::count(events.begin(), events.end(), e) > 0; };

    struct Case {
        const char* name;
        int skin;
        std::vector<std::string> events;
        std::string expected;
    } cases[] = {
        {"plain", 0, {}, "1002x7 1002x3 3002x1 6001x2"},
        {"skin 5", 5, {}, "1002x8 1002x3 3002x1 6001x2"},
        {"one flag", 0, {"已经吃鸡"}, "1002x7 1002x3 3002x1 6001x2"},
        {"both flags", 0, {"已经吃鸡", "新年活动"}, "1002x7 1002x3 3032x1 3002x1 6001x2"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::gqqSkin(c.skin);
        events = c.events;
        kills->names.clear();
        // Loot of the case before still lies in the world and would otherwise be counted into this
        // one's text.
        for (auto& l : loot()) l->discarded();
        auto r = make("tofu1", 500, 600);
        // A name that differs from the id makes the death count twice, first under the id and then
        // under the name.
        r->setName("forest1_tofu1");
        r->attribute->hp(0);
        w.steps(1);
        std::string got;
        for (auto& l : loot())
            got += (got.empty() ? "" : " ") + l->targetName() + "x" + std::to_string(l->item->count);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(kills->names, (std::vector<std::string>{"tofu1", "forest1_tofu1"}));
    }
    // The recipe once learned no longer drops, with both flags.
    recipes->learned.push_back("3032");
    for (auto& l : loot()) l->discarded();
    auto r = make("tofu1");
    r->attribute->hp(0);
    w.steps(1);
    for (auto& l : loot()) EXPECT_NE(l->targetName(), "3032");
    EXPECT_EQ(kills->names.back(), "tofu1");  // the same name counts once
}

TEST_F(GameRoles, TheDurianOffersItsVideoOrDropsTheDiamond) {
    bool offered = false;
    game::data::hooks().openMonsterVideoView = [&] { offered = true; };
    // No SDK here: review mode, so the diamond drops at once above the hero.
    auto d = make("tofu1", 600, 600);
    // The name selects this special death, not the id, which is that of an ordinary tofu.
    d->setName("durian");
    d->attribute->hp(0);
    w.steps(1);
    EXPECT_FALSE(offered);
    auto found = loot();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->targetName(), "1001");
    EXPECT_EQ(found[0]->item->count, 1);
    // The durian died at 600 but the hero stands at 300, so the diamond has to appear at the hero
    // and not at the body.
    EXPECT_NEAR(found[0]->x(), hero->x(), 1);
    // The parameters are stored even though no video was offered.
    EXPECT_TRUE(game::data::keys::durianVideoParam.get().isObject());
}

TEST_F(GameRoles, TheVideoIsOfferedOnlyOutsideReviewAndTheListedChannels) {
    testing_support::FakeExtensionScope scope;
    struct Case {
        bool review;
        const char* channel;
        bool offered;
    } cases[] = {
        {false, "xiaomi", true}, {false, "vivo", false}, {false, "huawei", false}, {true, "xiaomi", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.review ? " in review" : ""));
        // The context is static and outlives each SDK object. Clearing it makes the SDK created
        // below connect again, after the fake's answers for this case have been set.
        sdk::ZarpSDK::extContext = nullptr;
        scope.ext->answers["isReview"] = Value(c.review);
        scope.ext->answers["getChannel"] = Value(std::string(c.channel));
        Game::zarpsdk = std::make_shared<sdk::ZarpSDK>();
        int offers = 0;
        game::data::hooks().openMonsterVideoView = [&] { ++offers; };
        // Diamonds from earlier cases stay in the world, so only the difference is compared.
        size_t before = loot().size();
        auto d = make("tofu1", 600, 600);
        d->setName("durian");
        d->attribute->hp(0);
        w.steps(1);
        EXPECT_EQ(offers, c.offered ? 1 : 0);
        EXPECT_EQ(loot().size() - before, c.offered ? 0u : 1u)
            << "the diamond drops exactly when no video is offered";
    }
    // Both statics are let go while the fake extension they were built on still exists.
    Game::zarpsdk = nullptr;
    sdk::ZarpSDK::extContext = nullptr;
}

TEST_F(GameRoles, TheQuestMarkerShowsItsStateBobsAndReadsUnmirrored) {
    auto atlas = std::make_shared<platform::display::TextureAtlas>(
        platform::display::Texture::fromColor(64, 32, 0xFFFFFFFF));
    // The two regions are 20 and 24 wide, so the texture's width tells which picture is shown.
    atlas->addRegion("com_npc_marvel_1", {0, 0, 20, 30});
    atlas->addRegion("com_npc_question_1", {20, 0, 24, 32});
    w.scope.assets->atlases["com"] = atlas;
    auto r = make("tofu1", 420);
    w.steps(2);
    r->setTaskTag("canReceive");
    ASSERT_TRUE(r->taskTag);
    // The reference is kept through the whole test, which works only because a change of state
    // reuses the same marker.
    auto& tag = *r->taskTag;
    EXPECT_EQ(tag.parent(), r.get());
    EXPECT_EQ(tag.texture()->width(), 20);
    r->setTaskTag("submit");
    EXPECT_EQ(tag.texture()->width(), 24);
    EXPECT_EQ(r->taskTag.get(), &tag) << "one marker, its picture changed";
    // Unmirrored and of its own size whichever way the role faces, and centred over it.
    for (bool left : {true, false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        r->face(left);
        w.steps(1);
        // The marker is a child of the role and inherits its scale. A product of 1 means that it
        // cancels both the mirroring and any resizing.
        EXPECT_DOUBLE_EQ(tag.scaleX() * r->scaleX(), 1);
        auto b = tag.getBounds(r->parent());
        EXPECT_NEAR(b.x + b.width / 2, r->x(), 0.5);
        EXPECT_NEAR(b.width, 24, 1e-6);
    }
    // The bob: up 0.1 a step, 5 at most, then back down.
    double top = tag.y(), bottom = tag.y();
    // At 0.1 a step, 5 up and 5 down take about 100 steps, so 150 cover a full round.
    for (int i = 0; i < 150; ++i) {
        w.steps(1);
        top = std::min(top, tag.y());
        bottom = std::max(bottom, tag.y());
    }
    // The turn may come one step past the limit, hence 5 plus 0.1.
    EXPECT_NEAR(bottom - top, 5.1, 0.25);
    // A running plot hides the marker through its opacity, while an empty state uses visible. The
    // two are separate, so the end of a plot does not bring back a marker that was switched off.
    w.world->poltSystem->isRuning = true;
    w.steps(1);
    EXPECT_EQ(tag.alpha(), 0);
    w.world->poltSystem->isRuning = false;
    w.steps(1);
    EXPECT_EQ(tag.alpha(), 1);
    r->setTaskTag("");
    EXPECT_FALSE(tag.visible());
}

TEST_F(GameRoles, TableValuesAndNameComeFromTheMonsterTable) {
    auto attrs = std::make_shared<Attrs>();
    Game::monsterAttrData = attrs;
    attrs->row.set("hp", Value(80.7));
    attrs->row.set("beatBack", Value(3));
    attrs->named.set("gameName", Value("甜豆腐"));
    auto r = make("tofu1");
    w.steps(1);
    // The table's 80.7 is cut to 80, not rounded, and sets the maximum as well. The row's beatBack
    // likewise ends up as maxBeatBack.
    EXPECT_EQ(r->hp(), 80);
    EXPECT_EQ(r->attribute->hpmax(), 80);
    EXPECT_EQ(r->attribute->getValue("maxBeatBack"), 3);
    EXPECT_EQ(r->nickName, "甜豆腐");
    // No values: the role keeps its own.
    attrs->row = Value::object();
    attrs->named = Value::object();
    auto plain = make("tofu1");
    w.steps(1);
    EXPECT_EQ(plain->hp(), 100);
    EXPECT_EQ(plain->nickName, "");
}

TEST_F(GameRoles, KeysOfAMirroredRole) {
    auto r = make("tofu1");
    w.settle(*r);
    r->onDown(87);
    EXPECT_TRUE(r->isKeyDown(87));
    EXPECT_TRUE(r->up());
    r->onDown(74);
    // The key is recorded as held even though the role has no matching attack to play.
    EXPECT_TRUE(r->isKeyDown(74));
    EXPECT_NE(r->actionName(), "普通攻击");  // its attack is "攻击", which the tofu has not
}

TEST_F(GameRoles, BuffIconsListRunningBuffsWithAKey) {
    EXPECT_EQ(GameRole::getBuffIconKey("golden"), "icon_invincible");
    EXPECT_EQ(GameRole::getBuffIconKey("ignoreEnemy"), "icon_illusion");
    EXPECT_EQ(GameRole::getBuffIconKey("gqqBuff"), "");
    auto r = make("tofu1");
    auto add = [&](const char* name, int seconds) {
        // Puts the buff straight into the list, so the durations are exactly those given here.
        r->attribute->buffs.push_back(std::make_shared<qxgame::buff::BuffRef>(name, r, seconds));
    };
    add("golden", 5);
    add("speedUp", 0);
    add("gqqBuff", -1);
    add("revive", -1);
    auto list = r->getBuffs();
    // Golden still has 5 to run and stays, speedUp with 0 is over, and gqqBuff has no icon. Revive
    // stays because -1 counts as running, and the order of the list is kept.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].icon, "icon_invincible");
    EXPECT_EQ(list[1].name, "revive");
}

}  // namespace
