/*
 * Checks what a role takes from its XML description and its atlas: rates, key maps, attack and
 * hurt outlines, effects, picture offsets, AI document and sound names. Parsed frame groups are
 * shared between roles through a cache that is emptied with the world, while the current frame and
 * attack data belong to each role. Several tests call updateActionTexture directly, so that
 * lifetimes are counted in frame changes instead of steps. Two static hooks take the place of
 * effect spawning and AI creation and record what was asked for.
 */
#include <gtest/gtest.h>

#include "platform/physics/Space.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/IRunModel.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/display/SpriteRole.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;
using qxgame::data::RoleFrameGroupCache;
using qxgame::data::RoleXMLData;

namespace {

// Twelve cells of 20 px side by side fill the 240 by 100 sheet that the tests register. Only the
// first cell carries the outline, and an empty hitPoint leaves the attribute out altogether. walk1
// is a trimmed cell: 20 px stored, 24 px untrimmed.
std::string atlasXml(const std::string& hitPoint) {
    std::string names[] = {"idle0", "walk0", "walk1", "walk2", "fall0", "fall1",
                           "a0",    "a1",    "a2",    "a3",    "a4",    "a5"};
    std::string out = R"(<TextureAtlas imagePath="x.png" px="-10" py="-100">)";
    bool first = true;
    int x = 0;
    for (auto& n : names) {
        out += "<SubTexture name=\"" + n + "\" x=\"" + std::to_string(x) +
               "\" y=\"0\" width=\"20\" height=\"100\"";
        if (n == "walk1") out += R"( frameX="-2" frameY="0" frameWidth="24" frameHeight="104")";
        if (first && !hitPoint.empty()) out += " hitPoint=\"" + hitPoint + "\"";
        first = false;
        out += "/>";
        x += 20;
    }
    return out + "</TextureAtlas>";
}

struct RoleDescription : ::testing::Test {
    testing_support::RoleWorld w;
    testing_support::TraceCapture trace;
    std::vector<std::string> spawned;
    std::vector<std::string> aiNames;
    RoleDescription() {
        // Both hooks are static and capture this, so the destructor clears them; otherwise a role
        // built by a later test would write into a dead fixture. They are set before any role
        // exists because building one already spawns effects.
        RoleXMLData::spawnEffect = [this](const std::string& cls, const std::string& name,
                                          const platform::runtime::Value&, BaseRole&, double sx, double) {
            spawned.push_back(cls + " " + name + " " + std::to_string(static_cast<int>(sx)));
        };
        BaseRole::aiFactory = [this](BaseRole&, std::shared_ptr<pugi::xml_document> doc) {
            aiNames.push_back(doc->document_element().attribute("id").value());
            return std::shared_ptr<RoleAi>();
        };
        w.addDescriptionFile("roles/spr.data");
        w.addAtlas("spr", atlasXml("-10,-100 10,-100 10,0 -10,0"), 240, 100);
        // An effect counts as loaded once its atlas is there, even one without cells.
        w.scope.assets->addXmlText("puff", "<TextureAtlas/>");
        w.scope.assets->addXmlText("ordinary", R"(<ai id="ordinary"/>)");
    }
    ~RoleDescription() override {
        RoleXMLData::spawnEffect = nullptr;
        BaseRole::aiFactory = nullptr;
    }
    std::shared_ptr<SpriteRole> sprite(const std::string& id = "spr", double scale = 1) {
        auto r = std::make_shared<SpriteRole>(id, 300, 600, w.world, 24, scale, 1,
                                              testing_support::RoleWorld::attributes());
        w.world->addRole(r);
        return r;
    }
    // A body that a test still holds can be asked after its removal; its space() is null by then.
    static bool inSpace(const std::shared_ptr<platform::physics::Body>& b) { return b && b->space(); }
};

TEST_F(RoleDescription, GroupsRatesKeyMapsAndBrokenJson) {
    auto r = sprite();
    auto& d = *r->roleXmlData();
    EXPECT_EQ(d.getGroupAt("待机")->fps, 12);  // the root's rate
    EXPECT_EQ(d.getGroupAt("行走")->fps, 30);
    EXPECT_EQ(r->fps(), 12);
    EXPECT_EQ(w.hero()->roleXmlData()->getGroupAt("待机")->fps, 24);  // neither: 24
    EXPECT_EQ(d.getActionLength("普通攻击"), 6);
    EXPECT_EQ(d.getActionLength("无"), 0);
    EXPECT_EQ(d.getFrameAt("行走", 3), nullptr);
    auto move = d.getMoveSpeed("行走", 0, 30);
    ASSERT_TRUE(move);
    EXPECT_DOUBLE_EQ(move->x, -3);  // 6 px over the two steps one frame lasts at 30
    EXPECT_EQ(d.getGroupAt("技")->get("power").asNumber(), 3);

    EXPECT_EQ(r->getActionNameFromKey("U"), "技");
    EXPECT_EQ(r->getActionNameFromKey("O"), "全");
    EXPECT_EQ(d.roleFrameGroupActions->airActions.at("U")->name, "技2");
    EXPECT_EQ(d.roleFrameGroupActions->airActions.at("O")->name, "全");

    // Broken JSON is logged and skipped; the group and its frame stay.
    EXPECT_TRUE(trace.contains("not json"));
    EXPECT_TRUE(trace.contains("{oops"));
    EXPECT_EQ(d.getActionLength("坏"), 1);
    EXPECT_TRUE(d.getFrameAt("坏", 0)->effects.empty());
}

TEST_F(RoleDescription, AttackBodyLifeReArmStiffnessAndSpark) {
    auto r = sprite();
    auto& d = *r->roleXmlData();
    auto apply = [&](int i) { d.updateActionTexture("普通攻击", i); };
    apply(0);
    // One body is followed through its life: frame 0 arms it, the hit disarms it but leaves it in
    // the space, the second change arms it again and the third removes it. Being armed and being
    // in the space are separate states, so both are checked.
    auto body = d.currentHitBody();
    ASSERT_TRUE(inSpace(body));
    EXPECT_TRUE(d.hitBody());
    EXPECT_EQ(d.hitData->straight, 30);  // 0 counts as 30
    EXPECT_EQ(d.hitData->hitEffect, "slash");
    EXPECT_EQ(d.hitData->armorScale, 0);
    d.hited();
    EXPECT_FALSE(d.hitBody());
    apply(1);
    EXPECT_FALSE(d.hitBody());
    apply(2);
    EXPECT_TRUE(d.hitBody());  // re-armed two frame changes after the hit
    EXPECT_TRUE(inSpace(body));
    apply(3);
    EXPECT_FALSE(inSpace(body));  // the third change takes it away
    apply(4);
    EXPECT_EQ(d.hitData->hitEffect, "slash");  // kept from the earlier frame
    EXPECT_DOUBLE_EQ(d.hitData->armorScale, 1.5);
    EXPECT_EQ(d.hitData->straight, 12);
    auto second = d.currentHitBody();
    apply(5);
    EXPECT_FALSE(inSpace(second));  // two points: the old body goes, no new one
    apply(5);                       // the same frame again changes nothing
    EXPECT_EQ(d.hitData->straight, 12);
}

// Attack bodies are built with the role, for both facings; an outline that cannot be built is
// still reported when it is swung, not before, and a swing facing left gets the mirrored body.
TEST_F(RoleDescription, AttackBodiesBuiltAheadFaceBothWaysAndReportWhenSwung) {
    // The outline of a1 crosses itself: the edge from 0,0 to 60,-60 meets the one from 60,0 to
    // 0,-60 at 30,-30. No body can be made from it, and that must stay silent until the frame is
    // applied.
    w.addDescription("cross", R"(<role fps="12"><action><g name="待机"><f name="idle0"/></g>
        <g name="普通攻击"><f name="a0" hitPoint="0,-80 60,-80 60,-20"/>
        <f name="a1" hitPoint="0,0 60,-60 60,0 0,-60"/></g></action></role>)");
    w.addAtlas("cross", atlasXml("-10,-100 10,-100 10,0 -10,0"), 240, 100);
    auto r = sprite("cross");
    auto& d = *r->roleXmlData();
    EXPECT_FALSE(trace.contains("攻击多边形无法建立"));
    auto swing = [&](bool left) {
        r->face(left);
        // Applying the frame that is already current changes nothing, so it is forgotten first;
        // otherwise the second swing would keep the body of the earlier facing.
        d.currentRoleFrame = nullptr;
        d.updateActionTexture("普通攻击", 0);
        auto b = d.currentHitBody();
        EXPECT_TRUE(inSpace(b));
        double minX = 1e9, maxX = -1e9;
        for (auto& s : b->shapes())
            for (auto& v : s.vertices()) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
            }
        return std::pair(minX, maxX);
    };
    EXPECT_EQ(swing(false), std::pair(0.0, 60.0));
    EXPECT_EQ(swing(true), std::pair(-60.0, 0.0));
    // Facing right once more shows that the mirroring left the original body as it was.
    EXPECT_EQ(swing(false), std::pair(0.0, 60.0));
    d.updateActionTexture("普通攻击", 1);
    EXPECT_TRUE(trace.contains("攻击多边形无法建立"));
}

TEST_F(RoleDescription, SpritePictureEffectsOnceAndShakes) {
    auto r = sprite("spr", 2);
    auto& img = *r->image();
    EXPECT_DOUBLE_EQ(img.x(), -20);  // the atlas offset times the content scale
    EXPECT_DOUBLE_EQ(img.y(), -200);
    EXPECT_DOUBLE_EQ(img.width(), 40);
    // At 12 frames a second a frame lasts 60 / 12 = 5 steps, so 40 steps go through the idle about
    // eight times, yet it spawns once.
    w.steps(40);
    // The one-frame idle spawns its loaded effect once, on entry; the unloaded one never.
    EXPECT_EQ(spawned, (std::vector<std::string>{"qxgame.display.EffectDisplay puff 4"}));
    r->roleXmlData()->updateActionTexture("行走", 1, r->image().get(), r->texture().get());
    // 24 * 2 = 48. Taking the trimmed 20 px would give 40 and change the picture's size from frame
    // to frame.
    EXPECT_DOUBLE_EQ(img.width(), 48);  // the untrimmed frame size
    EXPECT_EQ(w.world->mapVibrationTimeLeft(), 0);
    r->roleXmlData()->updateActionTexture("普通攻击", 1, r->image().get(), r->texture().get());
    EXPECT_EQ(w.world->mapVibrationTimeLeft(), 20);
}

TEST_F(RoleDescription, RunModelMayTakeOverAFramesEffects) {
    struct Model : qxgame::core::IRunModel {
        std::vector<size_t> lists;
        bool onEffectPasing(const platform::runtime::Value& effects) override {
            lists.push_back(effects.arrayRef().size());
            return true;
        }
    };
    auto model = std::make_shared<Model>();
    // Set before the role is built, since the idle's effects are handed over without a single
    // step. Returning true keeps them from being spawned, although puff is loaded.
    w.world->runModel = model;
    sprite();
    EXPECT_TRUE(spawned.empty());
    ASSERT_FALSE(model->lists.empty());
    EXPECT_EQ(model->lists.front(), 2u);  // the idle frame's two effect entries
}

// With fewer than four points hurtBody() is null while hitBody() is not, which is what the second
// comparison shows. The other two cases reuse the spr description under their own ids, so just the
// atlas outline differs.
TEST_F(RoleDescription, HurtBodyNeedsFourPoints) {
    struct Case {
        std::string id, points;
        bool hurt;
    } cases[] = {{"spr", "", true}, {"tri", "-10,-100 10,-100 0,0", false}, {"none", "", false}};
    for (auto& c : cases) {
        if (c.id != "spr") {
            w.addDescription(c.id,
                             testing_support::readText(std::string(MUDRIK_FIXTURES) + "/roles/spr.data"));
            w.addAtlas(c.id, atlasXml(c.points), 240, 100);
        }
        auto r = sprite(c.id);
        EXPECT_EQ(r->hurtBody() != nullptr, c.hurt) << c.id;
        EXPECT_EQ(r->hitBody() == r->hurtBody(), c.hurt) << c.id;
        if (c.id == "none") {
            EXPECT_EQ(r->roleXmlData()->bodyVec->size(), 1u);  // a single point
        }
    }
}

TEST_F(RoleDescription, LandingFrameHoldsUntilTheRoleStands) {
    auto r = sprite();
    r->setY(300);
    int held = 0;
    for (int i = 0; i < 20; ++i) {  // 168 px of the 300 to the floor
        w.steps(1);
        if (r->actionName() == "降落" && r->currentFrame() == 1) ++held;
    }
    // Counted while the role is still in the air, as the next check confirms; after landing the
    // frame would be free to go.
    EXPECT_GT(held, 5);
    EXPECT_TRUE(r->isJump());
    w.settle(*r);
    EXPECT_FALSE(r->isJump());
}

TEST_F(RoleDescription, AiDocumentByKind) {
    // Four roles leave three names, in the order they were built: the first sprite falls back to
    // the common document, the second finds its own, sk adds nothing and the hero gets the common
    // one.
    sprite();  // "ai_tomato" is not loaded: the common one
    w.scope.assets->addXmlText("ai_tomato", R"(<ai id="tomato"/>)");
    sprite();
    w.addDescription("sk", R"(<role type="dragonbone" initName="hero" ai="ai/ai_missing.xml"><action>
        <g name="待机"><f/></g></action></role>)");
    w.world->addRole(std::make_shared<DragonRole>("sk", 0, 0, w.world));  // no such document: no AI at all
    w.hero();                                                             // no attribute: the common one
    EXPECT_EQ(aiNames, (std::vector<std::string>{"ordinary", "tomato", "ordinary"}));
}

TEST_F(RoleDescription, SoundNamesAndTheCacheAcrossWorlds) {
    struct Case {
        const char *in, *out;
    } cases[] = {{"sound/hit.mp3", "hit"}, {"a/b/c.mp3", "b/c"}, {"plain", "plain"}};
    // The first folder and the extension are dropped and deeper folders stay, so a/b/c.mp3 becomes
    // b/c.
    for (auto c : cases) EXPECT_EQ(RoleXMLData::soundNameOf(c.in), c.out);

    sprite();
    // Held until the end of the test: while the old groups are alive, new ones cannot get the same
    // address, so the last comparison really proves a second parse.
    auto cached = RoleFrameGroupCache::cache().getRoleFrameGroup("spr");
    ASSERT_TRUE(cached);
    EXPECT_EQ(sprite()->roleXmlData()->roleFrameGroupActions, cached);  // shared by the second role
    w.world->removeFromParent();
    w.world->dispose();
    EXPECT_FALSE(RoleFrameGroupCache::cache().getRoleFrameGroup("spr"));
    w.world = std::make_shared<World>("ground");
    qxgame::core::GameCore::currentWorld(w.world);
    w.root->addChild(w.world);
    EXPECT_NE(sprite()->roleXmlData()->roleFrameGroupActions, cached);  // parsed again
}

}  // namespace

// Steps between neighbouring frames wrap at 32 bits like the data's other integers.
TEST(RoleFrameGroupSteps, FarApartOffsetsWrapInsteadOfOverflowing) {
    // A step is the next frame's offset minus the frame's own, modulo 2^32. For gox of frame 0,
    // -2147483648 - 2147483647 = -4294967295, which wraps to 1; goy gives 4294967295, which wraps
    // to -1. Frame 1 has 5 + 2147483648 = 2147483653, or -2147483643. The last frame has no next
    // one and gets 0.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<act name="a"><f gox="2147483647" goy="-2147483648"/>)"
                                R"(<f gox="-2147483648" goy="2147483647"/><f gox="5" goy="0"/></act>)"));
    qxgame::data::RoleFrameGroup group(doc.first_child());
    ASSERT_EQ(group.frames.size(), 3u);
    EXPECT_EQ(group.frames[0]->nextGox, 1);
    EXPECT_EQ(group.frames[0]->nextGoy, -1);
    EXPECT_EQ(group.frames[1]->nextGox, -2147483643);
    EXPECT_EQ(group.frames[2]->nextGox, 0);
}
