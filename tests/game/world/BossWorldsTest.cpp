#include <gtest/gtest.h>

#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/world/Tower3World.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "support/game/WorldFixture.hpp"

using game::data::Game;
using qxgame::core::PoltCore;
using testing_support::FixtureMap;

namespace {

struct BossWorldsTest : ::testing::Test {
    std::unique_ptr<testing_support::WorldFixture> fx = std::make_unique<testing_support::WorldFixture>();
    testing_support::WorldFixture& f = *fx;
    // A new save and game data for the next case of a table.
    testing_support::WorldFixture& fresh() {
        fx.reset();
        fx = std::make_unique<testing_support::WorldFixture>();
        return *fx;
    }

    static bool finished(const std::string& task) {
        auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
        return book && book->checkIsFinishTask(task);
    }
    static bool usable(const std::shared_ptr<qxgame::display::Actor>& a) {
        return a && platform::runtime::toBoolean(a->getField("isCanAsk"));
    }
};

}  // namespace

TEST_F(BossWorldsTest, FixtureBuildsTheNamedThingsUnderTheWorldClassAndTearsDown) {
    auto w = f.open("game.world.Tower3World", FixtureMap()
                                                  .hero(200)
                                                  .role("boss_mooncake", 900, 900, "mooncake")
                                                  .npc("egg2", 500, 900)
                                                  .actor("a", 1200, 900)
                                                  .event("event_t3", 100, 800));
    ASSERT_TRUE(std::dynamic_pointer_cast<game::world::Tower3World>(w));
    ASSERT_TRUE(w->role());
    EXPECT_EQ(w->role()->targetName(), "fixture_hero");
    EXPECT_EQ(f.role("boss_mooncake"), f.role("mooncake")) << "map name and role name";
    EXPECT_NE(f.role("boss_mooncake"), w->role());
    EXPECT_TRUE(f.actor("egg2"));
    EXPECT_TRUE(f.event("event_t3"));
    EXPECT_FALSE(f.actor("nosuch"));
    f.steps(5);
    f.close();
    f.steps(5);
}

TEST_F(BossWorldsTest, Tower3EntryRules) {
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        bool beaten;
        bool bossVisible, bossAi, bossThere, doorUsable, arena, eventT3;
    } cases[] = {
        {"fresh", {}, false, false, false, true, true, false, false},
        {"summoned", {"召唤月饼"}, false, true, true, true, true, true, false},
        {"solved, boss ahead", {"完成拼图"}, false, false, false, true, false, false, true},
        {"solved and beaten", {"完成拼图"}, true, false, false, false, true, false, true},
        {"in the fight", {"完成拼图", "召唤月饼", "bossFight"}, false, true, true, true, false, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        if (c.beaten) f.kill("boss_mooncake");
        f.open("game.world.Tower3World", FixtureMap()
                                             .role("boss_mooncake", 900, 900, "mooncake")
                                             .npc("egg2", 500, 900)
                                             .actor("a", 1200, 900)
                                             .event("event_t3", 100, 800));
        f.steps(1);
        auto boss = f.role("boss_mooncake");
        EXPECT_EQ(bool(boss), c.bossThere);
        if (boss) {
            EXPECT_EQ(boss->alpha() == 1, c.bossVisible);
            EXPECT_EQ(boss->ai, c.bossAi);
            EXPECT_EQ(boss->troopid, c.bossVisible ? 0 : 1);
        }
        EXPECT_FALSE(f.actor("egg2")->show);
        EXPECT_EQ(usable(f.actor("a")), c.doorUsable);
        EXPECT_EQ(f.world->isLimitProp, c.arena);
        EXPECT_EQ(f.available("event_t3"), c.eventT3);
        EXPECT_GE(f.flagCount("食谱不出现"), 1);
    }
}

TEST_F(BossWorldsTest, Tower3CompletesItsTaskOnTheNextStepOnce) {
    f.flag("bossFight");
    f.acceptTask("611037", false);
    f.open("game.world.Tower3World",
           FixtureMap().actor("a", 1200, 900).event("event2_t3", 100, 800).event("event_t3", 300, 800));
    f.steps(3);
    EXPECT_FALSE(finished("611037")) << "its test does not hold yet";
    EXPECT_FALSE(usable(f.actor("a")));

    f.passTask("611037");
    f.steps(1);
    EXPECT_TRUE(finished("611037"));
    EXPECT_EQ(f.flagCount("bossFight"), 0);
    EXPECT_TRUE(usable(f.actor("a")));
    EXPECT_FALSE(f.available("event2_t3"));
    auto tips = f.game->tips().size();
    f.steps(5);
    EXPECT_EQ(f.game->tips().size(), tips) << "completed once";
}
