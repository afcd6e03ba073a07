/*
 * Builds test worlds in memory. FixtureMap calls collect placed things as values, open() writes
 * them into a map document in the asset store with the rows and sheets they need, then creates the
 * named world class on it and puts it on the stage. After that steps() drives clock, tweens and
 * frame updates, while the lookups and the task, kill and flag helpers read and change the game
 * data. The constructor fills process-wide state such as the class registry, current stage and
 * story runner factory, and the destructor takes most of it back, so only one fixture can be alive
 * at a time.
 */
#include "support/game/WorldFixture.hpp"

#include <cmath>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/actor/ActorInclude.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/KillCountData.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/utils/MapAssestManage.hpp"

namespace testing_support {

using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;

namespace {
// open() uses this one id both for the hero's rows in the role tables and for the party, so the
// two match.
const char* const HERO_ID = "fixture_hero";
// The asset a map entry names decides the class the level builds it with.
std::string classAsset(const std::string& cls) {
    // The prefix lets open() tell map objects from fighting roles: "game.actor.GameActor" becomes
    // "fixture~game.actor.GameActor", and open() cuts the eight characters off again to get the
    // class.
    return "fixture~" + cls;
}
}  // namespace

// The attributes are filled here by hand, so a fixture role has its 100 hit points without any
// numbers in the fight table, where open() adds just an empty row.
FixtureRole::FixtureRole(const std::string& roleId) : TestHero(false) {
    setTargetName(roleId);
    troopid = 0;
    attribute = std::make_shared<qxgame::data::RoleAttributeData>();
    attribute->hpmax(100);
    attribute->hp(100);
}

void FixtureRole::onInit() {
    TestHero::onInit();
    build();
}

FixtureMap& FixtureMap::npc(const std::string& name, double x, double y, const std::string& lines) {
    return actor(name, x, y, "game.actor.GameActor", lines);
}

FixtureMap& FixtureMap::actor(const std::string& name, double x, double y, const std::string& cls,
                              const std::string& lines) {
    Value e = Value::object({{"instanceName", Value(name)},
                             {"name", Value(classAsset(cls))},
                             {"x", Value(x)},
                             {"y", Value(y)},
                             {"scaleX", Value(1)},
                             {"scaleY", Value(1)}});
    // With no property lines the key is left out altogether instead of being set to an empty text.
    if (!lines.empty()) e.set("other", Value(lines));
    entries.arrayRef().push_back(e);
    lastWasEntry = true;
    return *this;
}

FixtureMap& FixtureMap::role(const std::string& name, double x, double y, const std::string& roleId) {
    // With no role id the map name serves as both: role("wolf", ...) asks for role "wolf", while
    // role("wolf1", ..., "wolf") is found as "wolf1" and built from "wolf".
    entries.arrayRef().push_back(Value::object({{"instanceName", Value(name)},
                                                {"name", Value(roleId.empty() ? name : roleId)},
                                                {"x", Value(x)},
                                                {"y", Value(y)},
                                                {"scaleX", Value(1)},
                                                {"scaleY", Value(1)}}));
    lastWasEntry = true;
    return *this;
}

FixtureMap& FixtureMap::event(const std::string& name, double x, double y, double w, double h,
                              const std::string& type) {
    events.arrayRef().push_back(Value::object({{"instanceName", Value(name)},
                                               {"x", Value(x)},
                                               {"y", Value(y)},
                                               {"width", Value(w)},
                                               {"height", Value(h)},
                                               {"type", Value(type)},
                                               {"go", Value(name)}}));
    lastWasEntry = false;
    return *this;
}

// lastWasEntry decides only when both lists hold something; otherwise the one list with content is
// used, and on an empty map the call does nothing. The text goes into the markup as it stands, so
// it has to be valid XML content.
FixtureMap& FixtureMap::story(const std::string& text) {
    Value* last = nullptr;
    if (!events.arrayRef().empty()) last = &events.arrayRef().back();
    if (!entries.arrayRef().empty() && (!last || lastWasEntry)) last = &entries.arrayRef().back();
    if (!last) return *this;
    last->set("poltData",
              Value::array({Value::object(
                  {{"name", Value("默认")}, {"data", Value("<polt><m>" + text + "</m></polt>")}})}));
    return *this;
}

FixtureMap& FixtureMap::hero(double x, double y) {
    hasHero = true;
    heroX = x;
    heroY = y;
    return *this;
}

WorldFixture::WorldFixture() {
    // The game scope works in the temporary directory, so `dir` must stay declared before `game`
    // in the class: members die in reverse order and the directory has to outlast it.
    game = std::make_unique<GameScope>(dir.path());
    auto& assets = *game->data.assets;
    auto fight = std::make_shared<pugi::xml_document>();
    // The fight and task tables start as bare roots. open() appends role rows to the first and
    // taskRow() task rows to the second, so both roots must exist before either is called.
    fight->append_child("data");
    assets.xml["fight"] = fight;
    DataCore::fightData = std::make_shared<qxgame::data::GameFightData>(fight);
    auto tasks = std::make_shared<pugi::xml_document>();
    tasks->append_child("data");
    assets.xml["tasks"] = tasks;
    // The makers are set before init() so that the kill counts and tasks are the real classes when
    // the game data is made.
    game::data::Game::makers.killData = [] { return std::make_shared<game::data::KillCountData>(); };
    game::data::Game::makers.taskData = [] { return std::make_shared<game::data::GameTaskData>(); };
    game->init();

    // This asset store is separate from game->data.assets: role data goes through the map asset
    // manager, while sheets, maps and tables go into the game's own store.
    DataCore::assetsMap = std::make_shared<qxgame::utils::MapAssestManage>(
        std::make_shared<platform::assets::AssetStore>(dir.path()));
    ClassRegistry::global().add(
        FixtureRole::CLASS,
        [](Args a) {
            // The arguments come by position: role id, x, y. The id becomes the target name
            // through the FixtureRole constructor.
            auto r = std::make_shared<FixtureRole>(platform::runtime::toString(platform::runtime::arg(a, 0)));
            r->setX(platform::runtime::toNumber(platform::runtime::arg(a, 1)));
            r->setY(platform::runtime::toNumber(platform::runtime::arg(a, 2)));
            return std::static_pointer_cast<HostObject>(r);
        },
        "qxgame.display.BaseRole");
    qxgame::display::registerActorClasses();
    game::actor::registerActorClasses();
    game::world::registerWorldClasses();
    // Far objects step too: the map is wider than the stage.
    qxgame::display::DisplayObjectContainer::disableIFMustDraw = true;
    platform::display::Stage::setCurrent(stage);
    stage->addChild(root);
    qxgame::core::SceneCore::init(root);
    qxgame::script::Script::init(Value::object());
    // played() casts the world's runner to RecordingRunner, so the factory has to be in place
    // before open() creates a world.
    qxgame::core::PoltSystem::factory =
        [](qxgame::display::World* w) -> std::unique_ptr<qxgame::core::PoltSystem> {
        return std::make_unique<RecordingRunner>(w);
    };
}

WorldFixture::~WorldFixture() {
    // The world goes first, while the script engine, scene root, registered classes and stage it
    // was built with are all still there.
    close();
    qxgame::core::PoltSystem::factory = nullptr;
    qxgame::script::Script::shutdown();
    // Tweens left in the shared juggler would otherwise run on into the next test, which uses the
    // same one.
    platform::anim::Juggler::shared().purge();
    qxgame::core::SceneCore::init(nullptr);
    // Only the fixture's own class is taken out; the actor and world classes registered by the
    // constructor stay in the registry.
    ClassRegistry::global().remove(FixtureRole::CLASS);
    qxgame::display::DisplayObjectContainer::disableIFMustDraw = false;
    DataCore::assetsMap = nullptr;
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
}

// Tables, sheets and the map document are all written before the world is created, since the world
// is given nothing but the map's name to find them by. An unknown class fails the test and returns
// null with no world open, so the lookups then return null too.
std::shared_ptr<game::world::GameWorld> WorldFixture::open(const std::string& cls, const FixtureMap& map) {
    close();
    auto& assets = *game->data.assets;
    auto fight = DataCore::fightData->data->document_element();
    auto roles = DataCore::assetsMap->roles;
    // Adds a role's rows only where they are missing. The tables outlive a single open(), and
    // several entries may share a role id, so "wolf" used by three monsters still gets one row.
    // The id becomes an element name and must be valid as one.
    auto knowRole = [&](const std::string& id) {
        if (!fight.child(id.c_str())) fight.append_child(id.c_str());
        if (!roles->getXmlData(id))
            roles->addRoleData(id, std::string("<role><class src=\"") + FixtureRole::CLASS + "\"/></role>");
    };
    for (auto& e : map.entries.arrayRef()) {
        std::string asset = platform::runtime::toString(e.get("name"));
        // This rfind with position 0 is a starts-with test: objects get a sheet that names their
        // class, and any other asset is a role id.
        if (asset.rfind("fixture~", 0) == 0) {
            // The class's sheet: one 40 x 80 frame, its root naming the class.
            std::string xml = "<TextureAtlas class=\"" + asset.substr(8) + "\" imagePath=\"f.png\">" +
                              "<SubTexture name=\"f_0000\" x=\"0\" y=\"0\" width=\"40\" height=\"80\"/>" +
                              "</TextureAtlas>";
            assets.addXmlText(asset, xml);
            // The atlas is given a plain 40 x 80 grey texture directly, the same size as the frame
            // in the sheet.
            assets.atlases[asset] = platform::display::TextureAtlas::fromXml(
                platform::display::Texture::fromColor(40, 80, 0xFF808080), xml);
        } else {
            knowRole(asset);
        }
    }

    auto doc = std::make_shared<pugi::xml_document>();
    auto root = doc->append_child("map");
    root.append_attribute("version") = "1.0";
    root.append_attribute("orientation") = "orthogonal";
    // Sizes are in tiles of 32, rounded up so that a partial tile still counts: a width of 4000
    // gives 125 columns, and a floor at 900 gives 1000 / 32 = 31.25, so 32 rows. The extra 100
    // leaves room for the floor's thickness.
    root.append_attribute("width") = static_cast<int>(std::ceil(map.width / 32));
    root.append_attribute("height") = static_cast<int>(std::ceil((map.floorY + 100) / 32));
    root.append_attribute("tilewidth") = 32;
    root.append_attribute("tileheight") = 32;
    root.append_attribute("type") = "adventure";
    Value extend = Value::object({{"events", map.events}, {"npc", map.entries}});
    // Without a hero the map carries no target point at all, rather than one at the default
    // position.
    if (map.hasHero)
        extend.set("targetPoint", Value::object({{"x", Value(map.heroX)}, {"y", Value(map.heroY)}}));
    auto prop = root.append_child("properties").append_child("property");
    prop.append_attribute("name") = "extend";
    prop.append_attribute("value") = platform::runtime::stringifyJson(extend).c_str();
    auto floor = root.append_child("objectgroup");
    floor.append_attribute("name") = "hit_layer";
    auto o = floor.append_child("object");
    o.append_attribute("id") = 1;
    o.append_attribute("x") = 0;
    o.append_attribute("y") = map.floorY;
    o.append_child("properties").append_child("property").append_attribute("name") = "mode";
    o.child("properties").child("property").append_attribute("value") = "not_penetrate";
    // The points are relative to the object, which sits at floorY. With the defaults they span 0
    // to 4000 across and 0 to 40 down, so the walking surface is at y = 900 and the slab ends at
    // 940.
    std::string pts = "0,0 " + std::to_string(map.width) + ",0 " + std::to_string(map.width) + ",40 0,40";
    o.append_child("polygon").append_attribute("points") = pts.c_str();
    assets.xml[map.name] = doc;

    Value args[] = {Value(map.name)};
    world = ClassRegistry::global().create<game::world::GameWorld>(cls, args);
    if (!world) {
        ADD_FAILURE() << "no world class " << cls;
        return nullptr;
    }
    if (map.hasHero) {
        // The party is set before the world goes on the stage, because the level and entry rules
        // run then and need the hero's role to be known.
        knowRole(HERO_ID);
        world->createRole({HERO_ID});
    }
    // The world is made current before it is added, so code that runs as it enters the stage can
    // find it through GameCore.
    qxgame::core::GameCore::currentWorld(world);
    // `this->` is needed: the local `root` is the map's XML node and hides the display root.
    this->root->addChild(world);
    return world;
}

// Does nothing when no world is open, so open() and the destructor call it without checking. The
// world stops being current before it is taken apart, and a second call is harmless.
void WorldFixture::close() {
    if (!world) return;
    qxgame::core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    world = nullptr;
}

void WorldFixture::steps(int n) {
    for (int i = 0; i < n; ++i) {
        clock.advance(1.0 / 60);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
        // The check comes after the tweens because one of them may dispose the world. Clock and
        // tweens still advance for the remaining steps, only the frame update is left out.
        if (!world || world->disposed()) continue;
        platform::runtime::Event e("enterFrame");
        world->onFrameUpdate(&e);
    }
}

void WorldFixture::seconds(double s) {
    // Rounds up to whole steps, with a tiny allowance so that floating-point noise above a whole
    // number adds no extra one: 0.5 s gives 30 steps, 0.51 s gives 30.6 and so 31.
    steps(static_cast<int>(std::ceil(s * 60 - 1e-6)));
}

std::shared_ptr<qxgame::display::BaseRole> WorldFixture::role(const std::string& name) const {
    return world ? world->getRoleFormName(name) : nullptr;
}

std::shared_ptr<qxgame::display::Actor> WorldFixture::actor(const std::string& name) const {
    return world ? world->getActorFormName(name) : nullptr;
}

std::shared_ptr<qxgame::display::EventDisplay> WorldFixture::event(const std::string& name) const {
    return world ? world->getEventFormName(name) : nullptr;
}

bool WorldFixture::available(const std::string& name) const {
    auto e = event(name);
    return e && e->available();
}

const std::vector<std::string>& WorldFixture::played() const {
    // Stands in when there is no world or its runner is not a recording one, so that a reference
    // can always be returned. Otherwise the list belongs to the world's runner, so copy it if it
    // is needed after close().
    static const std::vector<std::string> none;
    auto* r = world ? dynamic_cast<RecordingRunner*>(world->poltSystem.get()) : nullptr;
    return r ? r->played : none;
}

void WorldFixture::taskRow(const std::string& id, bool passes) {
    auto table = game->data.assets->xml["tasks"]->document_element();
    for (auto item : table.children("item"))
        if (id == item.attribute("id").value()) table.remove_child(item);
    auto item = table.append_child("item");
    item.append_attribute("id") = id.c_str();
    item.append_attribute("title") = ("任务" + id).c_str();
    item.append_attribute("type") = passes ? "4" : "3";  // always, or one kill
    // A waiting task asks for one kill of a quarry named after its own id, so that passTask("12")
    // counts "fixture_quarry_12" and no other task's target.
    if (!passes) {
        auto t = item.append_child("target").append_child("item");
        t.append_attribute("id") = ("fixture_quarry_" + id).c_str();
        t.append_attribute("num") = 1;
    }
}

// Matters only for a task written with passes = false; a passing row has no target to count.
void WorldFixture::passTask(const std::string& id) {
    kill("fixture_quarry_" + id);
}

void WorldFixture::acceptTask(const std::string& id, bool passes) {
    // The row is written first so that the table already has the task when it is added by id.
    taskRow(id, passes);
    game::data::Game::taskData->add(id);
}

void WorldFixture::finishTask(const std::string& id) {
    // Writes the task as one whose test holds, even if it was accepted earlier as a waiting one,
    // before adding and completing it.
    taskRow(id, true);
    game::data::Game::taskData->add(id);
    game::data::Game::taskData->complete(id, false, true);
}

void WorldFixture::propRow(const std::string& id, const std::string& name, const std::string& type) {
    auto table = game->data.assets->xml["props"]->document_element();
    auto row = table.append_child("item");
    row.append_attribute("id") = id.c_str();
    row.append_attribute("name") = name.c_str();
    row.append_attribute("type") = type.c_str();
    // Appending to the XML does not change the converted prop data, so the whole table is
    // converted again after each new row.
    game::utils::DataConversion::conversionPropsData(table);
}

void WorldFixture::kill(const std::string& name, const std::string& roleId) {
    game::data::Game::killData->add(name, 1);
    // Equal names count once: kill("wolf", "wolf") adds 1 to "wolf", while kill("wolf1", "wolf")
    // adds 1 to each.
    if (!roleId.empty() && roleId != name) game::data::Game::killData->add(roleId, 1);
}

void WorldFixture::flag(const std::string& f) {
    PoltCore::addEvent(f);
}

int WorldFixture::flagCount(const std::string& f) {
    int n = 0;
    Value all = PoltCore::getEvents();
    if (!all.isArray()) return 0;
    // Each comparison adds 0 or 1, so repeats are counted: flags a, b, a give 2 for "a". Values
    // are compared as text.
    for (auto& v : all.arrayRef()) n += platform::runtime::toString(v) == f;
    return n;
}

Value WorldFixture::run(const std::string& script) {
    return qxgame::script::Script::execute(script);
}

}  // namespace testing_support
