#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/BackgroundSprite.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::display;
using platform::runtime::Value;
using qxgame::core::DataCore;

namespace {

struct PictureAssets : testing_support::FakeAssets {
    std::map<std::string, std::shared_ptr<platform::display::Texture>> textures;
    std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) override {
        auto it = textures.find(name);
        return it == textures.end() ? nullptr : it->second;
    }
};

Value layer(const char* name, double move, double moveY, const char* align = "bottom") {
    return Value::object({{"name", name}, {"move", move}, {"moveY", moveY}, {"align", align}, {"scale", 1}});
}

struct Background : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<PictureAssets> pictures = std::make_shared<PictureAssets>();
    Background() {
        DataCore::otherAssets = pictures;
        pictures->textures["wide"] = platform::display::Texture::fromColor(1500, 400, 0xFF00FF00);
        pictures->textures["tall"] = platform::display::Texture::fromColor(800, 1000, 0xFF0000FF);
    }
    // Stage 1000 x 550 over a level of the given size at zoom 1.
    std::shared_ptr<BackgroundSprite> make(std::vector<Value> entries, double mapW = 2048, double mapH = 1000,
                                           double stageW = 1000) {
        auto bg = std::make_shared<BackgroundSprite>(Value::array(std::move(entries)));
        bg->setup({stageW, 550, mapW, mapH, 1});
        return bg;
    }
    static double x(const BackgroundSprite& bg, int i = 0) { return bg.layers()[i].image->x(); }
    static double y(const BackgroundSprite& bg, int i = 0) { return bg.layers()[i].image->y(); }
};

TEST_F(Background, LayersAtBothMapEndsWithTheReferenceWidth) {
    // Level 2048 wide: k = 1 and every layer travels its move over the map.
    auto bg = make({layer("wide", 200, 50)});
    EXPECT_DOUBLE_EQ(bg->widthFactor(), 1);
    ASSERT_EQ(bg->layers().size(), 1u);
    EXPECT_DOUBLE_EQ(bg->layers()[0].centerOffset, (1500 - 200 - 1000) * 0.5);
    bg->place(0, 0);  // left end, top of the map
    EXPECT_DOUBLE_EQ(x(*bg), -150);
    EXPECT_DOUBLE_EQ(y(*bg), 550 - 400 + 50);  // moveY lower at the top
    bg->place(-(2048 - 1000), -(1000 - 550));  // right end, bottom
    EXPECT_DOUBLE_EQ(x(*bg), -150 - 200);
    EXPECT_DOUBLE_EQ(y(*bg), 550 - 400);  // the lower edge meets the stage's
    bg->place(-(2048 - 1000) / 2.0, 0);
    EXPECT_DOUBLE_EQ(x(*bg), -250);
}

TEST_F(Background, TravelScalesWithTheLevelButThePictureAlwaysCoversTheStage) {
    struct Case {
        double mapW, move, travel, rightX;
    } cases[] = {
        {3096, 200, 400, -500},  // k = 2: travel 400, the right end stops at stage width - picture width
        {3096, 300, 300, -400},  // the overhang (500) is short of move x k: travel is move
        {1524, 200, 100, -250},  // k = 0.5
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mapW);
        auto bg = make({layer("wide", c.move, 0)}, c.mapW);
        EXPECT_DOUBLE_EQ(bg->layers()[0].travel, c.travel);
        bg->place(-(c.mapW - 1000), 0);
        EXPECT_DOUBLE_EQ(x(*bg), c.rightX);
        bg->place(0, 0);
        EXPECT_LE(x(*bg), 0);
    }
}

TEST_F(Background, AlignLimitsAndTheLowestPosition) {
    Value capped = layer("wide", 0, 100, "top");
    capped.set("maxY", 60);
    auto bg = make(
        {layer("wide", 0, 40, "center"), layer("wide", 0, 40, "top"), capped, layer("wide", 0, 40, "none")});
    bg->place(0, 0);
    EXPECT_DOUBLE_EQ(y(*bg, 0), (550 - 400) / 2.0 + 40);
    EXPECT_DOUBLE_EQ(y(*bg, 1), 40);
    EXPECT_DOUBLE_EQ(y(*bg, 2), 60);  // 100 below the top is past maxY
    EXPECT_DOUBLE_EQ(y(*bg, 3), 0);   // no limit: the position has no base
    bg->place(0, -(1000 - 550));
    EXPECT_DOUBLE_EQ(y(*bg, 0), (550 - 400) / 2.0);
    EXPECT_DOUBLE_EQ(y(*bg, 2), 0);
}

TEST_F(Background, PictureSettings) {
    Value half = layer("tall", 0, 0);
    half.set("scaleMode", Value::object({{"type", "height"}, {"value", 0.5}}));
    Value blended = layer("wide", 0, 0);
    blended.set("blendMode", "add");
    blended.set("alpha", 0.4);
    blended.set("scale", 0);  // counts as 1
    Value clear = layer("wide", 0, 0);
    clear.set("alpha", 0);  // counts as none
    auto bg = make({half, blended, layer("missing", 0, 0), clear});
    ASSERT_EQ(bg->layers().size(), 3u);  // the picture that is not there is left out
    EXPECT_DOUBLE_EQ(bg->layers()[0].image->height(), 275);
    EXPECT_DOUBLE_EQ(bg->layers()[0].top.value(), 550 - 275);
    EXPECT_EQ(bg->layers()[1].image->blendMode(), "add");
    EXPECT_DOUBLE_EQ(bg->layers()[1].image->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(bg->layers()[1].image->scaleX(), 1);
    EXPECT_DOUBLE_EQ(bg->layers()[2].image->alpha(), 1);
}

TEST_F(Background, RangesOfZeroAndAStageOfTheReferenceWidthStayFinite) {
    // The level exactly as wide and as high as the stage: neither axis can scroll.
    auto flat = make({layer("wide", 200, 50)}, 1000, 550);
    flat->place(0, 0);
    EXPECT_DOUBLE_EQ(x(*flat), -150);
    EXPECT_DOUBLE_EQ(y(*flat), 550 - 400);  // no vertical progress: raised to its limit
    // A stage 2048 wide: the reference travel.
    auto wide = make({layer("wide", 200, 50)}, 4096, 1000, 2048);
    EXPECT_DOUBLE_EQ(wide->widthFactor(), 1);
    wide->place(-(4096 - 2048), 0);
    EXPECT_TRUE(std::isfinite(x(*wide)));
    EXPECT_DOUBLE_EQ(x(*wide), 0);  // a picture narrower than the stage sits at the left
}

TEST_F(Background, MusicEntriesPlayAsBackgroundMusic) {
    qxgame::core::GameCore::soundCore = std::make_unique<qxgame::core::SoundCore>();
    auto bg = make({layer("wide", 0, 0), Value::object({{"type", "sound"}, {"name", "campsite"}})});
    EXPECT_EQ(bg->layers().size(), 1u);
    EXPECT_EQ(qxgame::core::GameCore::soundCore->currentBGSoundName(), "campsite");
    qxgame::core::GameCore::soundCore.reset();
    // Without a set nothing is laid out or played.
    BackgroundSprite none;
    none.setup({1000, 550, 2048, 1000, 1});
    none.place(0, 0);
    EXPECT_TRUE(none.layers().empty());
    EXPECT_EQ(none.numChildren(), 0);
}

// A map's "bg" attribute names the background the world puts behind itself.
struct WorldBackground : Background {
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(1000, 550);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    double savedScale = World::worldScale;
    WorldBackground() {
        platform::display::Stage::setCurrent(stage);
        stage->addChild(root);
        DataCore::assetsMap = std::make_shared<qxgame::utils::MapAssestManage>(
            std::make_shared<platform::assets::AssetStore>(dir.path()));
        DataCore::assetsMap->backgroundConfig =
            Value::object({{"woods", Value::array({layer("wide", 200, 50)})}});
        World::worldScale = 1;
    }
    ~WorldBackground() override {
        World::worldScale = savedScale;
        DataCore::assetsMap = nullptr;
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    std::shared_ptr<World> open(const std::string& bg) {
        pictures->addXmlText("m", "<map width=\"64\" height=\"20\" tilewidth=\"32\" tileheight=\"32\"" + bg +
                                      "><properties/></map>");
        auto w = std::make_shared<World>("m");
        root->addChild(w);
        return w;
    }
};

TEST_F(WorldBackground, TheMapsSetStandsBehindTheWorldAndGoesWithIt) {
    auto w = open(" bg=\"woods\"");
    auto bg = w->backgroundContent();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->targetName(), "woods");
    EXPECT_EQ(root->getChildAt(0), bg.get());
    EXPECT_FALSE(bg->touchable());
    ASSERT_EQ(bg->layers().size(), 1u);
    EXPECT_DOUBLE_EQ(bg->widthFactor(), (64 * 32 - 1000) / 1048.0);
    platform::runtime::Event e("enterFrame");
    w->onFrameUpdate(&e);
    EXPECT_DOUBLE_EQ(bg->layers()[0].image->x(), -150);  // the camera at the left end
    w->removeFromParent();
    w->dispose();
    EXPECT_FALSE(bg->parent());
}

TEST_F(WorldBackground, NoneNamedOrAnUnknownName) {
    for (const char* attr : {"", " bg=\"&lt;null&gt;\""}) {
        auto w = open(attr);
        EXPECT_FALSE(w->backgroundContent()) << attr;
        w->removeFromParent();
        w->dispose();
    }
    auto w = open(" bg=\"moon\"");
    ASSERT_TRUE(w->backgroundContent());
    EXPECT_TRUE(w->backgroundContent()->layers().empty());
    w->onFrameUpdate(nullptr);
    w->removeFromParent();
    w->dispose();
}

}  // namespace
