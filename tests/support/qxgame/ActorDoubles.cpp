/*
 * Runs a world by hand, frame by frame, on documents and atlases held in memory. The ActorWorld
 * constructor registers the map, makes the stage and world current, but leaves the world off the
 * stage until start(), so a test can add sheets first. After that steps() moves the manual clock
 * and the world together. The destructor takes the world down before the stage, while the clock
 * and save scopes are still alive as members.
 */
#include "support/qxgame/ActorDoubles.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"

namespace testing_support {

using namespace qxgame::display;

// Searches this class's own atlases, which hides the base member of the same name; an atlas put in
// the base map is not found here.
std::shared_ptr<platform::display::TextureAtlas> SheetAssets::getTextureAtlas(const std::string& name) {
    auto it = atlases.find(name);
    return it == atlases.end() ? nullptr : it->second;
}

void SheetAssets::addSheet(const std::string& name, int frames, int w, int h, const std::string& rootAttrs,
                           const std::vector<std::string>& entryAttrs, const std::string& prefix) {
    std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\" " + rootAttrs + ">";
    for (int i = 0; i < frames; ++i) {
        char n[16];
        // Frames lie side by side in one row under four-digit names: with prefix f_ and width 32,
        // frame 3 is f_0003 at x = 96.
        std::snprintf(n, sizeof n, "%04d", i);
        xml += "<SubTexture name=\"" + prefix + n + "\" x=\"" + std::to_string(i * w) +
               "\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" " +
               (i < static_cast<int>(entryAttrs.size()) ? entryAttrs[i] : "") + "/>";
    }
    xml += "</TextureAtlas>";
    addXmlText(name, xml);
    // One plain colour is enough, as only the regions matter. The width is kept at 1 or more so
    // that a sheet of no frames still gets a picture.
    auto picture = platform::display::Texture::fromColor(std::max(1, frames * w), h, 0xFF808080);
    atlases[name] = platform::display::TextureAtlas::fromXml(picture, xml);
}

void RecordingRunner::poltFormXML(const XmlDoc& doc) {
    // Takes the place of playing the plot: the base method is not called. A null document is
    // ignored, and a plot without an m child directly under its root records an empty string.
    if (doc) played.push_back(doc->document_element().child_value("m"));
}

void SheetAssets::addSheetFile(const std::filesystem::path& xmlFile) {
    std::string name = xmlFile.stem().string();
    auto doc = std::make_shared<pugi::xml_document>();
    // The failure is recorded without stopping, so the document is registered even when it did not
    // load.
    if (!doc->load_file(xmlFile.c_str())) ADD_FAILURE() << "sheet " << xmlFile;
    xml[name] = doc;
    std::string why;
    atlases[name] = platform::display::TextureAtlas::fromFile(xmlFile, &why);
    if (!atlases[name]) ADD_FAILURE() << "atlas " << xmlFile << ": " << why;
}

TestHero::TestHero(bool gravity) {
    troopid = 1;  // the hero's side
    isCanHit(true);
    isGravMode(gravity);
}

void TestHero::build() {
    // Called by addHero once the role has its position and has joined the world. The corners are
    // relative to the role's origin, with y from -80 up to 0 at the feet.
    createBody({{-20, -80}, {20, -80}, {20, 0}, {-20, 0}});
}

void TestHero::onUp(uint32_t key) {
    released.push_back(key);
    BaseRole::onUp(key);
}

ActorWorld::ActorWorld(const std::string& fixtureMap) {
    // Replaces the store that scope has just installed, so documents for this fixture belong in
    // sheets, not in scope.assets.
    qxgame::core::DataCore::otherAssets = sheets;
    // addXmlFile puts the fixtures folder in front of its path, so an absolute path is loaded here
    // directly. Both branches register the map under its base name, flat for world/tmx/flat.tmx,
    // which is the name the world is built with below.
    if (std::filesystem::path(fixtureMap).is_absolute()) {
        auto doc = std::make_shared<pugi::xml_document>();
        if (!doc->load_file(fixtureMap.c_str())) ADD_FAILURE() << "map " << fixtureMap;
        sheets->xml[std::filesystem::path(fixtureMap).stem().string()] = doc;
    } else {
        sheets->addXmlFile(fixtureMap);
    }
    platform::display::Stage::setCurrent(stage);
    stage->addChild(root);
    world = std::make_shared<World>(std::filesystem::path(fixtureMap).stem().string());
    qxgame::core::GameCore::currentWorld(world);
}

void ActorWorld::start() {
    root->addChild(world);
}

ActorWorld::~ActorWorld() {
    qxgame::core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
}

std::shared_ptr<TestHero> ActorWorld::addHero(double x, double y, bool asHero) {
    auto r = std::make_shared<TestHero>();
    r->world = world;
    r->setX(x);
    r->setY(y);
    world->addRole(r);
    r->build();
    // With asHero false the role joins the world without becoming its current role.
    if (asHero) world->role(r);
    return r;
}

void ActorWorld::steps(int n) {
    for (int i = 0; i < n; ++i) {
        // Time moves before the frame, so the update sees the new time; 60 steps make one second.
        // The world is called directly, not through the stage.
        clock.advance(1.0 / 60);
        platform::runtime::Event e("enterFrame");
        world->onFrameUpdate(&e);
    }
}

}  // namespace testing_support
