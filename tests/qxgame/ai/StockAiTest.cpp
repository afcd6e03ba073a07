/*
 * Checks the ready-made AI conditions and actions against two fighters on a flat map, one 100 px
 * right of and 50 px above the other. Conditions read positions, troops and health from the world;
 * actions show up as held keys, a turned scaleX or a recorded skill name. The last test runs a
 * whole behaviour tree from the demo data through AiHeart.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/ai/AI.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using qxgame::ai::AI;
using qxgame::display::BaseRole;

namespace {
// Tells its hated role through the bound name the AI asks for; records the skills it plays.
class Fighter : public BaseRole {
    MUDRIK_BINDABLE(Fighter, "test.Fighter")
public:
    static void bind(platform::runtime::Binding<Fighter>& b) {
        b.inherit<BaseRole>();
        b.method("getHateRole", std::function<platform::runtime::Value(Fighter&, platform::runtime::Args)>(
                                    [](Fighter& f, platform::runtime::Args) {
                                        return f.hated ? platform::runtime::Value(f.hated)
                                                       : platform::runtime::Value();
                                    }));
    }
    // Only notes the name, so a test can see which skill was asked for and how often.
    void playSkill(const std::string& name) override { played.push_back(name); }
    // While this is null the script gets an empty value, and hate, chase and escape answer false.
    std::shared_ptr<Fighter> hated;
    std::vector<std::string> played;
    Fighter(int troop, double x, double y, int hp = 100) {
        troopid = troop;
        setX(x);
        setY(y);
        attribute = std::make_shared<qxgame::data::RoleAttributeData>();
        attribute->setValue("hpmax", 100);
        // With a maximum of 100, `hp` reads as a percentage: 20 is the share 0.2 that enemyHP
        // compares with 0.3.
        attribute->setValue("hp", hp);
    }
    std::string keys() {
        std::string k;
        if (isKeyDown(65)) k += "A";
        if (isKeyDown(68)) k += "D";
        return k;
    }
};

// Members are built in this order and destroyed in reverse: the scope needs the directory's path,
// and both outlive the world and the roles.
struct StockAi : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<qxgame::display::World> world;
    std::shared_ptr<Fighter> me = std::make_shared<Fighter>(2, 600, 500);
    std::shared_ptr<Fighter> foe = std::make_shared<Fighter>(1, 700, 450, 20);
    StockAi() {
        platform::display::Stage::setCurrent(stage);
        // Registered before the World is built, which is given the map by name.
        scope.assets->addXmlFile("world/tmx/flat.tmx");
        world = std::make_shared<qxgame::display::World>("flat");
        stage->addChild(world);
        world->addRole(me);
        world->addRole(foe);
        world->addChild(me);
        world->addChild(foe);
        platform::runtime::Random::seed(7);
    }
    ~StockAi() override {
        world->removeFromParent();
        world->dispose();
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    // Counts how many of n calls answer true, to test chances by their frequency.
    int share(const std::function<bool()>& f, int n = 1000) {
        int yes = 0;
        for (int i = 0; i < n; ++i) yes += f();
        return yes;
    }
};
}  // namespace

// Without both wz and hz the first two numbers are distances, and the foe must be strictly nearer:
// 100 < 101 passes, 100 < 100 does not. With both they are the offset of a box of that size from
// the role: {50, -100, 150, 100} spans x 650 to 800 and y 400 to 500, around the foe at (700,
// 450).
TEST_F(StockAi, FoesAlliesAndTheFacingBox) {
    struct Case {
        double xz, yz, wz, hz;
        bool expect;
    } cases[] = {
        {101, 51, -1, -1, true},    {100, 51, -1, -1, false},
        {101, 50, -1, -1, false},   {101, 51, 200, -1, true},    // only wz given: still the distance test
        {0, -100, 150, 100, true},  {0, -100, 100, 100, false},  // x strictly inside (600, 700)
        {0, -50, 150, 100, false},                               // y 450 is the top edge itself
        {50, -100, 150, 100, true},                              // shifted forward: (650, 800)
    };
    for (auto& c : cases) EXPECT_EQ(AI::enemy(me, c.xz, c.yz, c.wz, c.hz), c.expect) << c.xz << " " << c.wz;
    // Only the offset is mirrored; the box still extends to the right from there, and the foe at
    // 700 lies on its edge.
    me->setScaleX(-1);  // facing left, the shift goes left: (550, 700)
    EXPECT_FALSE(AI::enemy(me, 50, -100, 150, 100));
    // The shift grows with the role's size: twice as big, 60 forward is 120: (720, 770).
    me->contentScale = 2;
    // The box keeps its width of 50, as only the offset is scaled.
    me->setScaleX(2);
    EXPECT_FALSE(AI::enemy(me, 60, -100, 50, 100));
    EXPECT_TRUE(AI::enemy(me, 40, -100, 50, 100));  // (680, 730)
    me->contentScale = 1;
    me->setScaleX(-1);
    // The role itself is no ally: nobody else is in troop 2 yet.
    EXPECT_FALSE(AI::troop(me, 1000, 1000));
    EXPECT_TRUE(AI::enemyHP(me, 0.3));
    EXPECT_FALSE(AI::troopHP(me, 0.3));
    auto friendRole = std::make_shared<Fighter>(2, 300, 500, 10);
    // Being listed as a role is enough for the AI to find it; it is never added as a child.
    world->addRole(friendRole);
    EXPECT_TRUE(AI::troop(me, 301, 1));
    EXPECT_TRUE(AI::troopHP(me, 0.3));
    // The ally is 300 px to the left, more than the 200 allowed, so the role walks. At 300 the
    // distance no longer exceeds the limit.
    EXPECT_TRUE(AI::follow(me, 200));
    EXPECT_EQ(me->keys(), "A");
    EXPECT_FALSE(AI::follow(me, 300));
}

TEST_F(StockAi, AttackByDesireFacingTheHatedRole) {
    EXPECT_FALSE(AI::attack(me));  // desire 0: a roll above 0 always refuses
    me->attribute->setValue("desire", 100);
    me->hated = foe;
    me->setScaleX(-1);
    EXPECT_TRUE(AI::attack(me, "攻击"));
    // The foe stands to the right, so attacking turned the role round from -1.
    EXPECT_EQ(me->scaleX(), 1);
    EXPECT_EQ(me->played, (std::vector<std::string>{"攻击"}));
    me->attribute->setValue("desire", 50);
    int yes = share([&] { return AI::attack(me); });
    // About 500 are expected with a standard deviation near 16, so these bounds leave ample room.
    EXPECT_GT(yes, 400);
    EXPECT_LT(yes, 600);
    // The skill used when the caller names none.
    EXPECT_EQ(me->played.back(), "普通攻击");
}

TEST_F(StockAi, MovesRandomAndHate) {
    EXPECT_FALSE(AI::hate(me));
    EXPECT_FALSE(AI::chase(me));
    EXPECT_FALSE(AI::escape(me, 1000));
    me->hated = foe;
    EXPECT_TRUE(AI::hate(me));
    // Only the horizontal distance counts: it is 100, while the straight line to the foe is about
    // 112 and would be out of range.
    EXPECT_TRUE(AI::escape(me, 101));  // left of the foe: away to the left
    EXPECT_EQ(me->keys(), "A");
    EXPECT_FALSE(AI::escape(me, 100));
    me->setX(1200);  // near the right edge of the 1280-pixel map: never further right
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(AI::move(me));
        EXPECT_NE(me->keys(), "D");
    }
    // The number is a bar that the roll must exceed, not a chance of success: 100 never passes and
    // -1 always does.
    EXPECT_EQ(share([] { return AI::random(100); }), 0);
    EXPECT_EQ(share([] { return AI::random(-1); }), 1000);
    int half = share([] { return AI::random(50); });
    EXPECT_GT(half, 400);
    EXPECT_LT(half, 600);
}

TEST_F(StockAi, DemoMonsterAttacksAHeroInRange) {
    auto agent = std::make_shared<qxgame::core::ScriptCore>();
    agent->initScript(platform::runtime::Value());
    qxgame::ai::AiHeart::allCodeFuncName.clear();
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(doc->load_file(MUDRIK_DEMO_ASSETS "/data/ai/ai_tofu1.xml"));
    me->attribute->setValue("desire", 50);  // the fight table's default
    qxgame::ai::AiHeart heart(me.get(), doc);
    foe->setX(900);  // out of range: no attack
    for (int i = 0; i < 120; ++i) heart.onUpdate();
    EXPECT_TRUE(me->played.empty());
    foe->setX(700);
    // With desire 50 an attempt may be refused, so the tree gets up to 60 updates. Stopping at the
    // first skill keeps the recorded list at one entry.
    for (int i = 0; i < 60 && me->played.empty(); ++i) heart.onUpdate();
    EXPECT_EQ(me->played, (std::vector<std::string>{"普通攻击"}));
    qxgame::script::Script::shutdown();
}
