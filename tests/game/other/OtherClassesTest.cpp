/*
 * Checks loot, damage numbers, speech bubbles and their registration by class name against the
 * real display and physics code. The loot tests share a fixture that prepares the props table,
 * icon atlases and random seed before anything is dropped, and loot ages only when the fixture
 * steps the world. The bubble instead types its text by a manual clock together with explicit
 * onFrame calls. Static hooks and the shared juggler are cleared after each loot test.
 */
#include <gtest/gtest.h>

#include "game/other/GameMessage.hpp"
#include "game/other/GameNumber.hpp"
#include "game/other/GameSpoils.hpp"
#include "game/other/MessageImage.hpp"
#include "game/other/OtherInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace game::other;
using platform::runtime::Value;

namespace {

std::shared_ptr<platform::display::TextureAtlas> atlas(
    std::initializer_list<std::pair<const char*, platform::display::Rectangle>> regions) {
    // All regions lie on one plain 128 by 128 texture, so tests can tell pictures apart only by
    // region size.
    auto a = std::make_shared<platform::display::TextureAtlas>(
        platform::display::Texture::fromColor(128, 128, 0xFFFFFFFF));
    for (auto& [name, r] : regions) a->addRegion(name, r);
    return a;
}

struct GameLoot : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<qxgame::display::DragonRole> hero;
    GameLoot() {
        // 6001 finds its icon in the icon atlas, 6002 in com, and 6003 names none. Currency 1001
        // also names icon_flour, but its expected width is that of gift_diamond.
        w.scope.assets->addXmlText("propsdata", R"(<props><material>
            <item id="6001" name="面粉" icon="icon_flour"/>
            <item id="6002" name="鸡蛋" icon="com_egg"/>
            <item id="6003" name="盐"/>
          </material><currency><item id="1001" name="钻石" icon="icon_flour"/><item id="1002" name="金币"/></currency></props>)");
        w.scope.assets->addXmlFile("data/fight.xml");
        w.scope.initData();
        w.scope.assets->atlases["icon"] = atlas({{"icon_flour", {0, 0, 40, 30}}});
        w.scope.assets->atlases["com"] = atlas(
            {{"com_egg", {0, 0, 20, 20}}, {"gift_diamond", {0, 40, 50, 50}}, {"gift_gold", {60, 0, 30, 30}}});
        platform::runtime::Random::seed(7);
    }
    ~GameLoot() override {
        // The callback is static and may hold references to a finished test's locals, so it is
        // cleared before the next test runs.
        qxgame::display::Spoils::addPropFunc = nullptr;
        platform::anim::Juggler::shared().purge();
    }
    std::shared_ptr<GameSpoils> drop(const std::string& id, int x = 900, int y = 560) {
        auto s = std::make_shared<GameSpoils>(w.world, nullptr, x, y, id);
        w.world->addChild(s);
        return s;
    }
};

TEST_F(GameLoot, TouchedInItsFirst59StepsItHopsAtStep60ItIsTaken) {
    hero = w.hero(300, 590);
    w.world->role(hero);
    w.settle(*hero);
    int offered = 0;
    qxgame::display::Spoils::addPropFunc = [&](qxgame::data::ItemPropsData&) { return ++offered, true; };
    auto s = drop("6001", 900, 590);
    // After 59 steps the countdown stands at 1, so a touch may only knock the loot upwards. Step
    // 60 brings it to 0 and sets isHitMap.
    w.steps(59);
    EXPECT_EQ(s->time, 1);
    EXPECT_FALSE(s->isHitMap) << "resting on the floor, yet not takeable";
    s->pickUp(*hero);
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(s->isPickUp);
    w.steps(1);
    EXPECT_LT(s->body()->velocity().y, 0) << "knocked away";
    EXPECT_EQ(s->time, 0);
    EXPECT_TRUE(s->isHitMap);
    s->pickUp(*hero);
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(s->isPickUp);
}

TEST_F(GameLoot, PictureFromTheCurrencyGiftsTheIconAtlasOrCom) {
    // The widths are 0.6 of 50, 30, 40 and 20. No two regions share a width, so the width alone
    // shows which one was chosen.
    struct Case {
        const char* id;
        double width;  // 0.6 of the picture's own size
    } cases[] = {{"1001", 30}, {"1002", 18}, {"6001", 24}, {"6002", 12}};
    for (auto c : cases) {
        SCOPED_TRACE(c.id);
        auto s = drop(c.id);
        ASSERT_TRUE(s->display);
        EXPECT_NEAR(s->display->width(), c.width, 1e-9);
        EXPECT_NEAR(s->display->scaleX(), 0.6, 1e-9);
    }
    // The capture has to exist before the drop, because the missing icon is logged while the loot
    // is created and added.
    testing_support::TraceCapture log;
    auto missing = drop("6003");  // no icon anywhere: no picture, the loot still works
    EXPECT_FALSE(missing->display);
    EXPECT_TRUE(log.contains("掉落物图标缺失 com 6003"));
    w.steps(60);
    EXPECT_TRUE(missing->isHitMap);
}

TEST(GameNumberTest, DigitsScaleByTheCriticalMark) {
    for (bool crit : {false, true}) {
        GameNumber n(42, "self", crit);
        n.onInit();
        ASSERT_TRUE(n.fontSprite);
        EXPECT_EQ(n.fontSprite->scaleX(), crit ? 2.5 : 1.7);
        EXPECT_EQ(n.fontSprite->scaleY(), crit ? 2.5 : 1.7);
    }
}

TEST(GameMessageTest, WaitsForTheKeyAndMirrorsItsPivot) {
    testing_support::ManualClockScope clock;
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    scope.assets->atlases["com"] = atlas({{"com_dialog_box", {0, 0, 70, 30}}});
    auto m = GameMessage::create("你好");
    EXPECT_FALSE(m->autoRemove());
    EXPECT_EQ(m->pivotX(), -24);
    // A new bubble already has the pivot of the mirrored side, so -1 leaves it at -24 and only 1
    // moves it to 24.
    m->setScaleX(-1);
    EXPECT_EQ(m->pivotX(), -24);
    EXPECT_EQ(m->dialogScaleX(), -1);
    m->setScaleX(1);
    EXPECT_EQ(m->pivotX(), 24);

    scope.assets->atlases.erase("com");
    testing_support::TraceCapture log;
    auto bare = GameMessage::create("hi");  // logged; the bubble still types its text
    EXPECT_TRUE(log.contains("com com_dialog_box"));
    // Thirty frames make half a second of manual time, enough for both letters.
    for (int i = 0; i < 30; ++i) {
        clock.advance(1.0 / 60);
        bare->onFrame();
    }
    EXPECT_EQ(bare->shownText(), "hi");
}

TEST(GameMessageTest, MessageImageKeepsItsMirroringWhenFitted) {
    auto img = MessageImage::create(platform::display::Texture::fromColor(40, 20, 0xFFFFFFFF));
    img->setScaleX(-1);
    // The picture is 40 wide, so 100 gives 2.5 with the minus sign kept, and 20 gives 0.5.
    img->setWidth(100);
    EXPECT_NEAR(img->scaleX(), -2.5, 1e-9);
    img->setScaleX(1);
    img->setWidth(20);
    EXPECT_NEAR(img->scaleX(), 0.5, 1e-9);
}

TEST(OtherClasses, RegisteredByFullName) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    registerOtherClasses();
    auto& r = platform::runtime::ClassRegistry::global();
    EXPECT_TRUE(r.isA("game.other.GameSpoils", "qxgame.display.Spoils"));
    // The values fill the constructor's parameters in order, so the third one must arrive as crit.
    Value number[] = {Value(7), Value("self"), Value(true)};
    auto n = std::dynamic_pointer_cast<GameNumber>(r.create("game.other.GameNumber", number));
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->crit);
    Value text[] = {Value("嗨")};
    EXPECT_TRUE(std::dynamic_pointer_cast<GameMessage>(r.create("game.other.GameMessage", text)));
}

}  // namespace
