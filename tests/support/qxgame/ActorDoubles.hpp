#pragma once
// Sprite sheets in memory, a hero stand-in for map objects to react to, and a world on a
// fixture map with the manual clock, for the actor and event-rectangle tests.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

namespace testing_support {

class SheetAssets : public FakeAssets {
public:
    std::map<std::string, std::shared_ptr<platform::display::TextureAtlas>> atlases;
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name) override;
    // An atlas of `frames` names prefix0000.. of w x h, each entry carrying `entryAttrs[i]`
    // (raw attribute text) when given, and the root carrying `rootAttrs`.
    void addSheet(const std::string& name, int frames, int w = 32, int h = 40,
                  const std::string& rootAttrs = "", const std::vector<std::string>& entryAttrs = {},
                  const std::string& prefix = "f_");
    // An atlas XML file and the picture it names, under the file's base name.
    void addSheetFile(const std::filesystem::path& xmlFile);
};

// A role with a 40 x 80 box body standing on its feet; records released keys.
class TestHero : public qxgame::display::BaseRole {
public:
    explicit TestHero(bool gravity = false);
    void build();
    void onUp(uint32_t key) override;
    std::vector<uint32_t> released;
};

// A story runner that records the plots handed to it, by the text of their first bubble.
class RecordingRunner : public qxgame::core::PoltSystem {
public:
    using PoltSystem::PoltSystem;
    void poltFormXML(const XmlDoc& doc) override;
    std::vector<std::string> played;
};

// The spark a hit leaves: its name and owner as the hit gave them.
class SparkDouble : public qxgame::display::EffectDisplay {
public:
    void onInit() override {}  // no atlas behind it
    std::string sparkName;
    std::weak_ptr<qxgame::display::BaseRole> owner;
};

// A stage, a root and a world on a fixture map, made current; the save is fresh.
struct ActorWorld {
    // A map under tests/fixtures, or a map file given by its absolute path.
    explicit ActorWorld(const std::string& fixtureMap = "world/tmx/flat.tmx");
    ~ActorWorld();
    ManualClockScope clock;
    TempDir dir;
    DataCoreScope scope{dir.path()};
    std::shared_ptr<SheetAssets> sheets = std::make_shared<SheetAssets>();
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world;
    std::shared_ptr<TestHero> addHero(double x, double y, bool asHero = true);
    void start();  // puts the world on the stage: the level and its objects initialise
    void steps(int n);
};

}  // namespace testing_support
