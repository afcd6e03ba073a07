#include <gtest/gtest.h>

#include <set>

#include "game/world/FPSWorld.hpp"
#include "game/world/WarpWorld.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using game::world::FPSWorld;
using game::world::WarpWorld;
using qxgame::core::DataCore;
using qxgame::display::EventDisplay;

namespace {

// A world of the given class on a fixture map, in place of the fixture's plain world.
template <class W>
struct ChainWorld {
    testing_support::ActorWorld w;
    std::shared_ptr<W> world;
    explicit ChainWorld(const std::string& map) : w(map) {
        world = std::make_shared<W>(std::filesystem::path(map).stem().string());
        w.world = world;
        qxgame::core::GameCore::currentWorld(world);
    }
};

std::set<std::string> names(const WarpWorld::WarpMap& warps) {
    std::set<std::string> out;
    for (auto& [e, c] : warps) out.insert(e->getName());
    return out;
}

struct Warps : ::testing::Test {
    ChainWorld<WarpWorld> c{"game/world/warps.tmx"};
    std::vector<std::string> warpedTo;
    std::shared_ptr<testing_support::TestHero> hero;

    Warps() {
        EventDisplay::goMap = [this](const std::string& map, const std::optional<std::string>&) {
            warpedTo.push_back(map);
        };
        c.w.start();
        hero = c.w.addHero(640, 500);
        c.w.steps(4);  // past the rectangles' first steps, in which they warp no one
    }
    ~Warps() override { EventDisplay::goMap = EventDisplay::agentGoMap; }
    // The hero stands at (x, y) for one step of the world's own hook.
    void standAt(double x, double y) {
        hero->setX(x);
        hero->setY(y);
        c.world->onFrame();
    }
};

}  // namespace

TEST_F(Warps, RectanglesAreSortedBySideOfTheMap) {
    auto& w = *c.world;
    EXPECT_EQ(names(w.topWarp), (std::set<std::string>{"wideTop"}));
    EXPECT_EQ(names(w.bottomWarp), (std::set<std::string>{"wideBottom"}));
    // Tall ones and squares (width equal to height) go left or right by their left edge.
    EXPECT_EQ(names(w.leftWarp), (std::set<std::string>{"nearLeft", "farLeft", "squareLeft"}));
    EXPECT_EQ(names(w.rightWarp), (std::set<std::string>{"square", "tallRight"}));
    // Story rectangles are no warps; the centre is kept with each.
    ASSERT_FALSE(w.leftWarp.empty());
    EXPECT_EQ(w.leftWarp.front().first->getName(), "nearLeft");
    EXPECT_DOUBLE_EQ(w.leftWarp.front().second.x, 30);
    EXPECT_DOUBLE_EQ(w.leftWarp.front().second.y, 200);
}

TEST_F(Warps, TheHeroOutsideGoesThroughTheNearestWarpOfThatSide) {
    struct Case {
        double x, y;
        const char* expected;
    } cases[] = {
        {-50, 150, "nearLeft"},   {-50, 520, "farLeft"},
        {-50, 350, "nearLeft"},  // equally near both: the first in map order
        {-50, 700, "farLeft"},   // left and below at once: the left side only
        {1300, 120, "tallRight"}, {300, -10, "wideTop"},
        {300, 660, "wideBottom"},
    };
    for (auto& k : cases) {
        warpedTo.clear();
        standAt(k.x, k.y);
        ASSERT_EQ(warpedTo.size(), 1u) << k.x << "," << k.y;
        EXPECT_EQ(warpedTo[0], k.expected) << k.x << "," << k.y;
    }
    warpedTo.clear();
    standAt(640, 300);  // inside the map
    EXPECT_TRUE(warpedTo.empty());
}

TEST_F(Warps, ASideWithoutWarpsDoesNothingAtEveryStep) {
    c.world->bottomWarp.clear();
    for (int i = 0; i < 5; ++i) standAt(300, 700);
    EXPECT_TRUE(warpedTo.empty());
    // The left side still decides for a hero beyond both edges.
    c.world->leftWarp.clear();
    for (int i = 0; i < 5; ++i) standAt(-50, 700);
    EXPECT_TRUE(warpedTo.empty());
}

TEST(PlayTime, OnlyUnpausedStepsCountAndWholeSecondsAreAddedAtTeardown) {
    ChainWorld<FPSWorld> c{"world/tmx/flat.tmx"};
    DataCore::updateValue("onlineGameTime", platform::runtime::Value(7));
    c.w.start();
    c.w.steps(659);  // 10.98 s
    c.world->pause();
    c.w.steps(300);
    c.world->resume();
    EXPECT_DOUBLE_EQ(c.world->frameCount(), 659);
    EXPECT_DOUBLE_EQ(DataCore::getNumber("onlineGameTime"), 7);  // nothing before the teardown
    c.world->removeFromParent();
    c.world->dispose();
    EXPECT_DOUBLE_EQ(DataCore::getNumber("onlineGameTime"), 17);
    c.world->dispose();  // a second teardown adds nothing
    EXPECT_DOUBLE_EQ(DataCore::getNumber("onlineGameTime"), 17);
}
