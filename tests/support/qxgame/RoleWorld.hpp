#pragma once
// A world on real physics with the roles of tests/fixtures/roles: the level "ground" (a floor
// at y 600 and a 40 px block from x 1400), the skeletal role "hero" and its description.
// Steps advance the manual clock by one logic step each.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/display/SpriteRole.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

namespace testing_support {

// Pictures and atlases by base name, for sprite-sheet roles.
class PictureAssets : public qxgame::core::AssetSource {
public:
    std::map<std::string, std::shared_ptr<platform::display::TextureAtlas>> atlases;
    std::shared_ptr<pugi::xml_document> getXml(const std::string&) override { return nullptr; }
    platform::runtime::Value getJSON(const std::string&) override { return platform::runtime::Value::null(); }
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name) override {
        auto it = atlases.find(name);
        return it == atlases.end() ? nullptr : it->second;
    }
    void addXml(const std::string&, std::shared_ptr<pugi::xml_document>) override {}
    void removeXml(const std::string&) override {}
};

class RoleWorld {
public:
    // level: a level of tests/fixtures/roles/tmx ("ladders": a floor at y 600 and a platform at
    // y 400 from x 800 to 1100).
    explicit RoleWorld(const std::string& level = "ground");
    ~RoleWorld();
    ManualClockScope clock;
    TempDir dir;
    DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage;
    std::shared_ptr<platform::display::Sprite> root;
    std::shared_ptr<qxgame::display::World> world;

    // Registers a role description under its base name, from a fixture file or a text.
    void addDescriptionFile(const std::string& fixturePath);
    void addDescription(const std::string& name, const std::string& text);
    std::shared_ptr<PictureAssets> pictures = std::make_shared<PictureAssets>();
    // Registers an atlas XML text under name, as the XML document and as an atlas on a blank
    // picture of its root's width and height.
    void addAtlas(const std::string& name, const std::string& xml, int width = 256, int height = 128);
    // Parses the skeleton pair of tests/fixtures/roles named name into the factory.
    void addSkeleton(const std::string& name);
    // A skeletal role of the bundled demo: assets/demo/role/NAME.data and the data sets it names
    // under role/dragon (NAME_ske.json, NAME_tex.json), or the given sets.
    void addDemoRole(const std::string& name, const std::vector<std::string>& sets = {});
    // A skeleton pair from its two texts, on a blank picture of the atlas's size.
    void addSkeletonText(const std::string& name, const std::string& ske, const std::string& tex);
    // The attribute set of the tests: hp 100, speed 4, jump 20 at full gravity.
    static std::shared_ptr<qxgame::data::RoleAttributeData> attributes();
    std::shared_ptr<qxgame::display::DragonRole> hero(double x = 300, double y = 600, double scale = 1);
    // The framework's demo hero: the sprite-sheet role of tests/fixtures/sprite_hero on its atlas,
    // with the hero's row of the demo's fight table. descriptionEdit may change the description text first.
    std::shared_ptr<qxgame::display::SpriteRole> demoHero(
        double x = 300, double y = 600, const std::string& id = "gqq1",
        std::function<void(std::string&)> descriptionEdit = {});
    void steps(int n);
    // Steps until the role stands unlocked on the ground, or n steps pass.
    void settle(qxgame::display::BaseRole& r, int n = 120);
};

}  // namespace testing_support
