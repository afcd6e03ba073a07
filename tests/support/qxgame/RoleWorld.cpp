/*
 * Builds a world in which roles can be made from descriptions, atlases and skeletons that a test
 * supplies as text. Data goes in first, since a role is created by name and looks its parts up:
 * descriptions through the map assets, pictures through the picture store, skeletons through the
 * shared factory. The role makers then add the role to the world, and steps() or settle() moves
 * it. Much of this sits in statics, which the destructor empties again.
 */
#include "support/qxgame/RoleWorld.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/display/Texture.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"
#include "support/platform/SpriteHero.hpp"

namespace testing_support {

using qxgame::core::DataCore;

// A missing fixture fails the test and gives an empty string, so the caller still goes on to parse
// that.
static std::string fixtureText(const std::string& path) {
    std::ifstream in(std::string(MUDRIK_FIXTURES) + "/" + path, std::ios::binary);
    if (!in) ADD_FAILURE() << "fixture " << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RoleWorld::RoleWorld(const std::string& level) {
    stage = std::make_shared<platform::display::Stage>(978, 550);
    root = std::make_shared<platform::display::Sprite>();
    platform::display::Stage::setCurrent(stage);
    stage->addChild(root);
    // Must exist before the first addDescription(), which writes into its roles. The descriptions
    // are handed over as text there, not read from this store's folder.
    DataCore::assetsMap = std::make_shared<qxgame::utils::MapAssestManage>(
        std::make_shared<platform::assets::AssetStore>(dir.path()));
    qxgame::display::registerRoleClasses();
    // Roles walk far past the stage's first screen; culling would stop their frames there.
    qxgame::display::DisplayObjectContainer::disableIFMustDraw = true;
    DataCore::mapAssets = pictures;
    // The map and the standard hero's description and skeleton are registered before the world is
    // built and put on the stage, so they are there for anything that looks them up.
    scope.assets->addXmlFile("roles/tmx/" + level + ".tmx");
    addDescriptionFile("roles/hero.data");
    addSkeleton("hero");
    world = std::make_shared<qxgame::display::World>(level);
    qxgame::core::GameCore::currentWorld(world);
    root->addChild(world);
}

// The world goes first, while the caches and factory its roles draw on still exist. Frame groups
// and skeletons are kept by name, so without the clearing and the new factory the next test could
// get this one's data under the same name. Culling is switched on again for the same reason.
RoleWorld::~RoleWorld() {
    qxgame::core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    qxgame::data::RoleFrameGroupCache::cache().clearAll();
    DataCore::assetsMap = nullptr;
    DataCore::mapAssets = nullptr;
    DataCore::_factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    qxgame::display::DisplayObjectContainer::disableIFMustDraw = false;
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
}

void RoleWorld::addDescriptionFile(const std::string& fixturePath) {
    // The base name becomes the role's name: roles/hero.data describes hero.
    addDescription(std::filesystem::path(fixturePath).stem().string(), fixtureText(fixturePath));
}

void RoleWorld::addDescription(const std::string& name, const std::string& text) {
    DataCore::assetsMap->roles->addRoleData(name, text);
}

void RoleWorld::addAtlas(const std::string& name, const std::string& xml, int width, int height) {
    // The XML is registered as a document as well as cut into an atlas, so both kinds of lookup by
    // this name agree.
    scope.assets->addXmlText(name, xml);
    std::string error;
    // A plain white picture of the given size stands behind the regions. On failure the entry
    // stays in the map as null and the test fails with the parser's reason.
    pictures->atlases[name] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(width, height, 0xFFFFFFFF), xml, &error);
    if (!pictures->atlases[name]) ADD_FAILURE() << "atlas " << name << ": " << error;
}

// Feeds a skeleton to its two users: the asset store keeps the parsed values under the _ske and
// _tex names, and the factory gets the same values written out again as text.
void RoleWorld::addSkeletonText(const std::string& name, const std::string& skeText,
                                const std::string& texText) {
    auto& assets = *scope.assets;
    auto ske = platform::runtime::parseJson(skeText);
    auto tex = platform::runtime::parseJson(texText);
    assets.json[name + "_ske"] = ske;
    assets.json[name + "_tex"] = tex;
    DataCore::_factory->parseSkeletonData(platform::runtime::toJson(ske));
    auto w = static_cast<int>(platform::runtime::toNumber(tex.get("width")));
    auto h = static_cast<int>(platform::runtime::toNumber(tex.get("height")));
    DataCore::_factory->parseTextureAtlasData(platform::runtime::toJson(tex),
                                              platform::display::Texture::fromColor(w, h, 0xFFFFFFFF));
}

// Loads a role of the demo with the skeleton sets it needs. With no sets given, the role's own
// name is the set: name x reads x_ske.json and x_tex.json. A set already in the store is skipped,
// so roles that share one can be added in turn without parsing it twice.
void RoleWorld::addDemoRole(const std::string& name, const std::vector<std::string>& sets) {
    const std::string demo = MUDRIK_DEMO_ASSETS;
    addDescription(name, readText(demo + "/role/" + name + ".data"));
    for (auto& set : sets.empty() ? std::vector<std::string>{name} : sets)
        if (!scope.assets->json.count(set + "_ske"))
            addSkeletonText(set, readText(demo + "/role/dragon/" + set + "_ske.json"),
                            readText(demo + "/role/dragon/" + set + "_tex.json"));
}

void RoleWorld::addSkeleton(const std::string& name) {
    addSkeletonText(name, fixtureText("roles/" + name + "_ske.json"),
                    fixtureText("roles/" + name + "_tex.json"));
}

// A new object for each call, so that roles made by hero() do not share their health. It starts at
// 100 of 100, which makes damage easy to read off.
std::shared_ptr<qxgame::data::RoleAttributeData> RoleWorld::attributes() {
    auto a = std::make_shared<qxgame::data::RoleAttributeData>();
    a->hpmax(100);
    a->hp(100);
    a->setValue("speed", 4);
    a->setValue("jump", 20);
    a->setValue("gravity", 100);
    return a;
}

// Uses the description and skeleton that the constructor loaded under the name hero. Fractions of
// the position are cut off: 10.9 becomes 10.
std::shared_ptr<qxgame::display::DragonRole> RoleWorld::hero(double x, double y, double scale) {
    auto r = std::make_shared<qxgame::display::DragonRole>("hero", static_cast<int>(x), static_cast<int>(y),
                                                           world, 24, scale, 1, attributes());
    world->addRole(r);
    return r;
}

std::shared_ptr<qxgame::display::SpriteRole> RoleWorld::demoHero(double x, double y, const std::string& id,
                                                                 std::function<void(std::string&)> edit) {
    const std::string demo = MUDRIK_DEMO_ASSETS;
    // The fight table is loaded for the first demo hero and kept for later ones. The document has
    // to be in the store before initData() reads it.
    if (!DataCore::fightData) {
        scope.assets->addXmlText("fight", readText(demo + "/data/fight.xml"));
        scope.initData();
    }
    // The atlas marks an id as prepared. The edit is therefore applied just the first time an id
    // is used; a test that wants a different description must pass a new id.
    if (!pictures->atlases.count(id)) {
        std::string text = readText(spriteHeroFixture("gqq1.data"));
        if (edit) edit(text);
        addDescription(id, text);
        // The atlas's picture size; the pixels do not matter here.
        addAtlas(id, readText(spriteHeroFixture("gqq1.xml")), 1002, 308);
    }
    // The fight table has a row for the demo hero only; a renamed copy takes that row.
    auto attr = std::make_shared<qxgame::data::RoleAttributeData>(std::string("gqq1"));
    // The role looks up its looks by id but takes its attributes from the row named above.
    auto r = std::make_shared<qxgame::display::SpriteRole>(id, static_cast<int>(x), static_cast<int>(y),
                                                           world, 24, 1, 1, attr);
    world->addRole(r);
    return r;
}

void RoleWorld::steps(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the update, so the frame sees the new time; 30 steps are half a
        // second.
        clock.advance(1.0 / 60);
        platform::runtime::Event e("enterFrame");
        world->onFrameUpdate(&e);
    }
}

// Steps until the role stands still on the ground, for at most n frames. It ends quietly when the
// frames run out, so a test that depends on the landing should check it afterwards.
void RoleWorld::settle(qxgame::display::BaseRole& r, int n) {
    // A landing may lock the role for a moment: wait it out.
    for (int i = 0; i < n; ++i) {
        steps(1);
        // The state is first trusted at i = 5, after six frames, because a role just placed may
        // not have started to fall yet. With n below 6 the early return is never reached and all n
        // frames run.
        if (i >= 5 && !r.isJump() && r.mapHitType == "hit" && !r.isLock()) return;
    }
}

}  // namespace testing_support
