/*
 * Steps the fight displays by hand, calling onFrame in place of a running game loop, and checks
 * what is on show after a given number of steps: floating hit numbers, the dodge picture, the
 * combo counter and the small hit point bar. The fixture puts a synthetic font and atlas into
 * process-wide slots, which the displays look up while they are built or added, so these must be
 * in place before a display is made. Tearing down empties the slots again, so that one test's
 * pictures do not reach the next.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapFont.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/HPMini.hpp"
#include "qxgame/display/HitNumer.hpp"
#include "qxgame/display/MissFeedback.hpp"
#include "qxgame/display/NumberFeedback.hpp"
#include "qxgame/display/style/Styles.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace qxgame::display;
using platform::display::Image;
using platform::display::Texture;
using qxgame::core::DataCore;

namespace {

// Digits 0 to 9 of 10 x 20 on one white page, and the fight-state atlas with one critical
// mark and one dodge picture.
class FeedbackScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string fnt =
            "info face=\"fCount\" size=20\ncommon lineHeight=20 base=16\npage id=0 file=\"f.png\"\n";
        // The glyph cells lie side by side on the 100 px page: digit 3 gets character id 51 and x
        // = 30.
        for (int d = 0; d < 10; ++d)
            fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * 10) +
                   " y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10\n";
        platform::display::registerBitmapFont(
            platform::display::BitmapFont::parse(fnt, Texture::fromColor(100, 20, 0xFFFFFFFF)), "fCount");
        auto atlas =
            std::make_shared<platform::display::TextureAtlas>(Texture::fromColor(200, 100, 0xFFFFFFFF));
        // The two critical pictures differ in width, 100 against 50, so a test can tell from the
        // width alone which one was picked.
        atlas->addRegion("暴击0001", {0, 0, 100, 40});
        atlas->addRegion("暴击0002", {0, 0, 50, 50});
        atlas->addRegion("闪避0001", {100, 0, 80, 60});
        assets->atlases["fightState"] = atlas;
        DataCore::otherAssets = assets;
        world->addChild(parent);
    }
    void TearDown() override {
        platform::display::unregisterBitmapFont("fCount");
        DataCore::otherAssets = nullptr;
    }
    // Adds the feedback (running its onInit) as the hit rules do.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> f) {
        parent->addChild(f);
        return f;
    }
    static std::vector<Image*> glyphs(NumberFeedback& n) {
        std::vector<Image*> out;
        for (auto& c : n.fontSprite->children())
            if (auto* i = dynamic_cast<Image*>(c.get())) out.push_back(i);
        return out;
    }
    template <class S>
    static bool styled(const Image& i) {
        // The pointer form of dynamic_cast gives null both for an image without a style and for
        // one with another style, so either counts as not styled.
        return dynamic_cast<const S*>(i.style().get()) != nullptr;
    }

    std::shared_ptr<testing_support::SheetAssets> assets = std::make_shared<testing_support::SheetAssets>();
    std::shared_ptr<platform::display::Stage> world = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<platform::display::Sprite> parent = std::make_shared<platform::display::Sprite>();
};

class Hero : public BaseRole {
public:
    Hero() { attribute = std::make_shared<qxgame::data::RoleAttributeData>(); }
};

}  // namespace

TEST_F(FeedbackScene, FeedbackHoldsThenRisesAndFadesAndIsOnlyDetached) {
    auto f = show(std::make_shared<FeedbackDisplay>(FeedbackDisplay::ENEMY));
    f->setY(100);
    for (int step = 1; step <= 39; ++step) f->onFrame();
    EXPECT_EQ(f->y(), 100);
    EXPECT_EQ(f->alpha(), 1);
    f->onFrame();  // step 40
    EXPECT_EQ(f->y(), 99);
    EXPECT_NEAR(f->alpha(), 0.9, 1e-9);
    // Taking 0.1 from 1 ten times in doubles gives about 1.4e-16, not 0, which is why the removal
    // waits for an eleventh fade.
    for (int step = 41; step <= 49; ++step) f->onFrame();
    EXPECT_EQ(f->parent(), parent.get());  // ten fades leave a remainder above 0
    f->onFrame();                          // step 50
    EXPECT_EQ(f->parent(), nullptr);
    EXPECT_FALSE(f->disposed());
}

TEST_F(FeedbackScene, NumbersColourAndMarkByWhoHitAndWhetherCritical) {
    struct Case {
        const char* name;
        int hurt;
        std::string type;
        bool crit;
        uint32_t color;
        bool grey;
        double scale;
        bool mark;
    };
    // The poisoning row has an empty type and is grey like a hit by the enemy, so the colour of
    // the hero's own hits needs the type "self". Its hurt of 0 must still print one glyph.
    const Case cases[] = {
        {"hero's hit", 45, "self", false, 0xFFFFFF, false, 1, false},
        {"hero's critical hit", 123, "self", true, 0xFF0000, false, 1.5, true},
        {"critical hit on the hero", 123, "enemy", true, 0xFFFFFF, true, 1.5, true},
        {"poisoning tick", 0, "", false, 0xFFFFFF, true, 1, false},
    };
    for (auto& c : cases) {
        auto n = show(std::make_shared<NumberFeedback>(c.hurt, c.type, c.crit));
        auto g = glyphs(*n);
        ASSERT_EQ(g.size(), std::to_string(c.hurt).size()) << c.name;
        for (auto* i : g) {
            EXPECT_EQ(i->color(), c.color) << c.name;
            EXPECT_EQ(styled<qxgame::style::GreyStyle>(*i), c.grey) << c.name;
        }
        // The critical enlargement sits on the font sprite and not on the display, whose own scale
        // stays 1; the mark beside the digits is therefore not enlarged by it.
        EXPECT_EQ(n->fontSprite->scaleX(), c.scale) << c.name;
        EXPECT_DOUBLE_EQ(n->fontSprite->skewX(), 0.25) << c.name;
        EXPECT_EQ(n->scaleX(), 1) << c.name;
        // Centred on the display's origin.
        auto b = n->fontSprite->getBounds(n.get());
        EXPECT_NEAR(b.x + b.width / 2, 0, 1e-6) << c.name;
        auto mark = n->numChildren() > 1 ? dynamic_cast<Image*>(n->getChildAt(1)) : nullptr;
        ASSERT_EQ(mark != nullptr, c.mark) << c.name;
        if (mark) {
            EXPECT_EQ(mark->texture()->width(), 100) << "the first picture of the prefix";
            // At 0.2 the 100 px picture is 20 px wide, and a pivot of 50, half its unscaled width,
            // centres it on its x.
            EXPECT_EQ(mark->scaleX(), 0.2);
            EXPECT_EQ(mark->y(), 16);
            EXPECT_EQ(mark->pivotX(), 50);
            EXPECT_EQ(styled<qxgame::style::GreyStyle>(*mark), c.grey) << c.name;
        }
    }
}

TEST_F(FeedbackScene, WithoutTheAtlasOrTheFontFeedbacksStillShowAndRunOut) {
    // Both resources go after SetUp has installed them; TearDown later unregisters the same font
    // name a second time.
    DataCore::otherAssets = nullptr;
    platform::display::unregisterBitmapFont("fCount");
    auto n = show(std::make_shared<NumberFeedback>(77, "self", true));
    ASSERT_TRUE(n->fontSprite);
    EXPECT_EQ(n->numChildren(), 1);  // the digits, without the critical mark
    auto m = show(std::make_shared<MissFeedback>("enemy"));
    EXPECT_EQ(m->numChildren(), 0);
    for (int i = 0; i < 50; ++i) m->onFrame();
    EXPECT_EQ(m->parent(), nullptr);
}

TEST_F(FeedbackScene, DodgePictureIsBlackUnlessTheHeroCausedIt) {
    for (const std::string kind : {"self", "enemy"}) {
        // Built on the stack and never added to a parent: the picture is there from the
        // constructor on.
        MissFeedback m(kind);
        ASSERT_EQ(m.numChildren(), 1);
        auto* pic = dynamic_cast<Image*>(m.getChildAt(0));
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->texture()->width(), 80);
        EXPECT_DOUBLE_EQ(pic->skewX(), 0.25);
        EXPECT_EQ(styled<qxgame::style::BlackStyle>(*pic), kind != "self");
    }
}

TEST_F(FeedbackScene, HitRulesMakeFeedbacksByClassName) {
    auto& registry = platform::runtime::ClassRegistry::global();
    // Registration has to come first, since create finds the classes by name in the global
    // registry. The arguments are positional: hurt number, type, critical.
    registerFeedbackClasses();
    platform::runtime::Value args[] = {platform::runtime::Value(12), platform::runtime::Value("self"),
                                       platform::runtime::Value(true)};
    auto n = registry.create<NumberFeedback>("qxgame.display.NumberFeedback", args);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->hurtNumber, 12);
    EXPECT_EQ(n->type, "self");
    EXPECT_TRUE(n->crit);
    auto m = registry.create<MissFeedback>("qxgame.display.MissFeedback");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->numChildren(), 1);
}

TEST_F(FeedbackScene, ComboCounterCountsARunAndEndsItWhenFaded) {
    auto hero = std::make_shared<Hero>();
    auto counter = std::make_shared<HitNumer>();
    counter->role = hero;
    world->addChild(counter);
    auto& text = *counter->text();
    EXPECT_EQ(text.alpha(), 0);
    EXPECT_EQ(text.x(), 978 - 150);
    for (int i = 0; i < 5; ++i) counter->onFrame();  // idle: nothing shows
    EXPECT_EQ(text.alpha(), 0);

    for (int h = 1; h <= 3; ++h) {
        // The counter gets no call for a hit; it notices the changed number on its next step.
        hero->hit = h;
        counter->onFrame();
        EXPECT_EQ(text.text(), std::to_string(h) + "h");
        // 1.3 is the popped size. The same step already eases it 35 % of the way back to 1, giving
        // 1.195.
        EXPECT_NEAR(text.scaleX(), 1.3 - 0.3 * 0.35, 1e-9);  // popped, then eased once
        counter->onFrame();
    }
    for (int i = 0; i < 58; ++i) counter->onFrame();
    EXPECT_GT(text.alpha(), 0.99);  // 60 steps after the third hit it is still up
    double before = text.alpha();
    counter->onFrame();
    EXPECT_LT(text.alpha(), before);  // now it fades
    EXPECT_EQ(hero->hit, 3);

    // A hit during the fade continues the run at once.
    hero->hit = 4;
    counter->onFrame();
    EXPECT_EQ(text.text(), "4h");
    // The step that sees the hit restarts the full display time and already counts itself off.
    EXPECT_EQ(counter->displayTime(), HitNumer::DISPLAY_TIME - 1);

    // With the step that showed 4h, 59 more complete the 60 steps of display; the other 12 are
    // enough for the fade to reach 0.
    for (int i = 0; i < 59 + 12; ++i) counter->onFrame();
    EXPECT_EQ(text.alpha(), 0);
    EXPECT_EQ(hero->hit, 0);  // the run is over
    hero->hit = 1;
    counter->onFrame();
    EXPECT_EQ(text.text(), "1h");
}

TEST_F(FeedbackScene, HitPointBarFollowsTheHurtRole) {
    auto role = std::make_shared<Hero>();
    role->troopid = 1;
    role->attribute->setValue("hpmax", 100);
    role->attribute->setValue("hp", 40);
    HPMini bar(role);
    EXPECT_EQ(bar.bar()->color(), 0x00FFFFu);
    // The label starts as the hit points; the first update while hurt replaces it with the level,
    // as checked below.
    EXPECT_EQ(bar.level()->text(), "40");
    bar.onFrame();
    EXPECT_FALSE(bar.visible());  // not hurt

    role->actionName("受伤");
    role->setScaleX(-1);
    bar.onFrame();
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(bar.scaleX(), -1);
    // 40 / 100 gives a bar scale of 0.4; 150 / 100 further down gives 1.5, as the ratio is not
    // capped at 1.
    EXPECT_DOUBLE_EQ(bar.bar()->scaleX(), 0.4);
    EXPECT_EQ(bar.level()->text(), std::to_string(role->attribute->lv()));

    role->attribute->setValue("hp", 150);
    bar.onFrame();
    EXPECT_DOUBLE_EQ(bar.bar()->scaleX(), 1.5);  // longer than the background
    role->attribute->setValue("hpmax", 0);
    bar.onFrame();
    EXPECT_EQ(bar.bar()->scaleX(), 0);  // no maximum: empty, not a division by zero

    auto foe = std::make_shared<Hero>();
    foe->troopid = 2;
    EXPECT_EQ(HPMini(foe).bar()->color(), 0xFF0000u);
}
