/*
 * Pushes, removes and replaces views on a stage and checks the children of the root sprite after
 * each step. SceneCore keeps its root in static state, so the fixture sets it before a test and
 * clears it afterwards. The fade runs on the shared juggler, which the test advances by hand.
 */
#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/core/SceneCore.hpp"

using namespace qxgame::core;
using namespace platform::display;

namespace {
struct Scene : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 550);
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    Scene() {
        stage->addChild(root);
        SceneCore::init(root);
    }
    ~Scene() override {
        // Pending animations go first, so that none of them acts on views of a disposed stage.
        platform::anim::Juggler::shared().purge();
        SceneCore::_main = nullptr;
        stage->dispose();
    }
};
}  // namespace

TEST_F(Scene, ModalBlockerGoesWithTheView) {
    auto view = std::make_shared<Sprite>();
    SceneCore::pushView(view, true);
    ASSERT_EQ(root->numChildren(), 2);
    // The blocker lies below the view: it spans the stage's full width of 800 and is invisible at
    // alpha 0.
    auto* blocker = dynamic_cast<Quad*>(root->getChildAt(0));
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->alpha(), 0);
    EXPECT_EQ(blocker->width(), 800);
    EXPECT_EQ(root->getChildAt(1), view.get());
    SceneCore::removeView(view);
    EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(Scene, FadeShowsTheViewWhileCovered) {
    auto view = std::make_shared<Sprite>();
    SceneCore::pushView(view, true, qxgame::ui::Fade::cls());
    EXPECT_EQ(root->numChildren(), 2);  // the blocker at once, and the cover
    EXPECT_FALSE(root->contains(view.get()));
    auto& j = platform::anim::Juggler::shared();
    j.advanceTime(0.2);
    EXPECT_FALSE(root->contains(view.get()));
    // 0.26 in all: the view comes in somewhere after 0.2, hidden by the cover, which is gone by
    // 0.56.
    j.advanceTime(0.06);
    EXPECT_TRUE(root->contains(view.get()));
    // A negative index counts from the end, so -1 is the topmost child.
    auto* cover = root->getChildAt(-1);
    EXPECT_NE(cover, view.get());  // the cover is on top again
    j.advanceTime(0.3);
    EXPECT_EQ(root->getChildAt(-1), view.get());
}

TEST_F(Scene, ReplaceSceneDisposesEverything) {
    auto world = std::make_shared<Sprite>();
    auto loading = std::make_shared<Sprite>();
    SceneCore::replaceScene(world);
    SceneCore::pushView(loading, true);
    auto next = std::make_shared<Sprite>();
    SceneCore::replaceScene(next);
    EXPECT_TRUE(world->disposed());
    EXPECT_TRUE(loading->disposed());
    // One child left means that the blocker pushed with loading is gone too.
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(root->getChildAt(0), next.get());
}
