/*
 * Drives the choice panel from its opening animation to the callback that reports the chosen
 * option. A test opens the panel from XML on a 978 by 550 stage, advances the clock and the
 * Juggler by hand, and sends touches in stage coordinates. The timing matters: the frame grows
 * first, then the list and title bar open, then the title shows, and a choice is reported only
 * after the fade.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/other/GamePoltSelect.hpp"
#include "game/other/PoltSelectItem.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace game::other;

namespace {

struct Panel : ::testing::Test {
    testing_support::ManualClockScope clock;
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    // The panel works with pugi nodes, which are mere handles into their document, so the document
    // lives in the fixture and outlasts the open() call.
    pugi::xml_document doc;
    std::vector<std::string> chosen;

    Panel() {
        platform::display::Stage::setCurrent(stage);
        auto atlas = std::make_shared<platform::display::TextureAtlas>(
            platform::display::Texture::fromColor(256, 256, 0xFFFFFFFF));
        atlas->addRegion("option_bottom.png", {0, 0, 114, 114});
        atlas->addRegion("option_title.png", {0, 120, 66, 40});
        atlas->addRegion("option_btn_bottom.png", {120, 0, 81, 51});
        scope.assets->atlases["main_key"] = atlas;
    }
    // Animations are purged before the stage is disposed, so no tween is left to run on objects of
    // a finished test.
    ~Panel() override {
        platform::anim::Juggler::shared().purge();
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    std::shared_ptr<GamePoltSelect> open(const char* xml) {
        doc.load_string(xml);
        auto p = std::make_shared<GamePoltSelect>(doc.document_element(), [this](pugi::xml_node option) {
            chosen.push_back(option.attribute("message").value());
        });
        stage->addChild(p);
        // Initialises the panel by hand only if adding it to the stage has not done so already,
        // which avoids a second onInit().
        if (!p->isInited) p->onInit();
        return p;
    }
    void advance(double s) {
        // In exact small steps: each tween that ends starts the next.
        for (long i = std::lround(s * 64); i > 0; --i) {
            // A step of 1/64 second is exact in binary, so the sums carry no rounding error and a
            // tween ends on the expected step. advance(0.75) makes 48 steps.
            clock.advance(1.0 / 64);
            platform::anim::Juggler::shared().advanceTime(1.0 / 64);
        }
    }
    void tap(double x, double y) {
        stage->processTouch(0, platform::display::TouchPhase::BEGAN, x, y);
        stage->processTouch(0, platform::display::TouchPhase::ENDED, x, y);
    }
};

const char* kThree =
    R"(<xml message="{hero.name}去哪？"><s message="左#L"/><s message="中"/><s message="右"/></xml>)";

TEST_F(Panel, GrowsInThenTheListOpensAndTextsStayAsStored) {
    auto p = open(kThree);
    EXPECT_EQ(p->frame()->alpha(), 0);
    EXPECT_EQ(p->list()->scaleX(), 0);
    EXPECT_FALSE(p->titleBar()->parent()) << "the bar comes once the frame has grown";
    advance(0.5);
    EXPECT_NEAR(p->frame()->height(), 293, 1e-6);
    EXPECT_NEAR(p->frame()->width(), 500, 1e-6);
    EXPECT_EQ(p->frame()->alpha(), 1);
    EXPECT_EQ(p->titleBar()->parent(), p.get());
    // 275 is the middle of the 550 high stage, so the bar sits on the top edge of the frame: 275 -
    // 146.5 = 128.5.
    EXPECT_EQ(p->titleBar()->y(), 275 - 293.0 / 2);
    advance(0.75);
    EXPECT_NEAR(p->list()->scaleX(), 1, 1e-9);
    // Three rows at 71 apart make 213.
    EXPECT_EQ(p->list()->height(), 213);
    EXPECT_NEAR(p->titleBar()->width(), 380, 1e-6);
    advance(0.25);
    EXPECT_EQ(p->title()->alpha(), 1);
    EXPECT_EQ(p->title()->text(), "{hero.name}去哪？");
    p->list()->validate();
    auto* first = dynamic_cast<PoltSelectItem*>(p->list()->rendererFor(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->label()->text(), "左#L");
    EXPECT_EQ(first->width(), 400);
}

TEST_F(Panel, TouchingARowCallsBackWithItAfterTheFade) {
    auto p = open(kThree);
    advance(1.25);
    p->list()->validate();
    // Row 2's middle: the list's top is at 275 + 20 - 213 / 2, rows 71 apart, 51 high.
    tap(489, 275 + 20 - 106.5 + 71 + 25.5);
    // The panel stops taking touches at the moment of choice, so a second tap during the fade
    // can't choose again.
    EXPECT_FALSE(p->touchable());
    EXPECT_TRUE(chosen.empty());
    // These 12 steps plus the next 4 make the 0.25 seconds of the fade, so the callback is checked
    // just before its end and at its end.
    advance(0.1875);
    EXPECT_TRUE(chosen.empty());
    advance(0.0625);
    EXPECT_EQ(chosen, (std::vector<std::string>{"中"}));
    EXPECT_FALSE(p->parent());
    tap(489, 275);  // keys and touches on a closed panel do nothing
    p->onDown(74);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(Panel, MissingPicturesAreLeftOutAndThePanelStillChooses) {
    scope.assets->atlases.erase("main_key");
    testing_support::TraceCapture log;
    auto p = open(R"(<xml message="q"><s message="a"/><s message="b"/></xml>)");
    advance(1.25);
    p->list()->validate();
    for (const char* name : {"option_bottom.png", "option_title.png", "option_btn_bottom.png"})
        EXPECT_TRUE(log.contains(std::string("main_key ") + name)) << name;
    // Two rows are 142 high, so the list starts at 275 + 20 - 71 = 224 and the middle of its first
    // row lies at 249.5.
    tap(489, 249);  // the first of two rows
    // Rounds to 19 steps, about 0.297 seconds, which still covers the fade.
    advance(0.3);
    EXPECT_EQ(chosen, (std::vector<std::string>{"a"}));
}

}  // namespace
