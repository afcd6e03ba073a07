#include <gtest/gtest.h>

#include <tuple>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "support/qxgame/DemoCore.hpp"

using qxgame::core::DataCore;
using qxgame::core::GameCore;

namespace {
class TestWorld : public qxgame::display::World {
public:
    using World::World;
};

// The campsite's document under another name, its world attribute replaced (or removed).
void addMap(const std::string& name, const char* world) {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->reset(*DataCore::assetsMap->assets->getXml("campsite"));
    auto root = doc->document_element();
    root.remove_attribute("world");
    if (world) root.append_attribute("world") = world;
    DataCore::assetsMap->assets->addXml(name, doc);
}
}  // namespace

// The map's root attribute picks the world class; "<null>" and no attribute take the default,
// a name nobody registered stops with the class named, and "world_created" comes once the new
// world has started.
TEST(CreateWorld, TheMapNamesItsWorldClass) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    platform::runtime::ClassRegistry::global().add("test.TestWorld", [](platform::runtime::Args a) {
        return std::static_pointer_cast<platform::runtime::HostObject>(
            std::make_shared<TestWorld>(platform::runtime::toString(platform::runtime::arg(a, 0))));
    });
    bool startedWhenCreated = false;
    int created = 0;
    demo.core()->addEventListener(qxgame::event::GameCoreEvent::WORLD_CREATED,
                                  [&](platform::runtime::Event&) {
                                      ++created;
                                      auto w = GameCore::currentWorld();
                                      startedWhenCreated = w && w->map() && w->role();
                                  });
    struct Case {
        const char* map;
        const char* world;
        bool custom;
    } cases[] = {
        {"w_null", "<null>", false}, {"w_none", nullptr, false}, {"w_custom", "test.TestWorld", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.map);
        addMap(c.map, c.world);
        created = 0;
        startedWhenCreated = false;
        demo.core()->createWorld(c.map, std::nullopt, std::vector<std::string>{"gqq1"});
        auto w = GameCore::currentWorld();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->targetName(), c.map);
        EXPECT_EQ(dynamic_cast<TestWorld*>(w.get()) != nullptr, c.custom);
        EXPECT_EQ(w->scaleX(), qxgame::display::World::worldScale);
        EXPECT_EQ(created, 1);
        EXPECT_TRUE(startedWhenCreated);
    }
    addMap("w_bad", "no.SuchWorld");
    auto before = GameCore::currentWorld();
    try {
        demo.core()->createWorld("w_bad", std::nullopt, std::vector<std::string>{"gqq1"});
        ADD_FAILURE() << "an unknown world class must stop the creation";
    } catch (const qxgame::debug::QXError& e) {
        EXPECT_NE(std::string(e.what()).find("世界类no.SuchWorld未定义"), std::string::npos);
    }
    EXPECT_EQ(GameCore::currentWorld(), before);
}

namespace {
// The stored save as the next start would read it.
platform::runtime::Value stored() {
    platform::runtime::LocalStore s(DataCore::saveID, platform::files::Folders::applicationStorage());
    return platform::runtime::fromJson(s.data());
}
std::string text(const platform::runtime::Value& v) {
    return v.isString() ? v.asString() : "<" + platform::runtime::toString(v) + ">";
}
}  // namespace

// A change of map records where it goes in storage at once, before the new world exists; told
// not to, it records nothing; without an entry it records none, so the next first load has no
// entry point; an empty name reloads the current map.
TEST(MapChange, LoadTMXMapRecordsTheTripUnlessTold) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    std::vector<std::string> starts;
    demo.core()->addEventListener(qxgame::event::GameCoreEvent::WORLD_LOADING_START,
                                  [&](platform::runtime::Event& e) { starts.push_back(text(e.data)); });
    struct Case {
        const char* url;
        std::optional<std::string> target;
        bool isSave;
        const char* world;        // the map of the world that follows
        const char* savedMap;     // "saveMap" in storage right after the call
        const char* savedTarget;  // "saveMapTarget" there ("<null>": none)
    } cases[] = {
        {"forest1.tmx", "forest1_start", true, "forest1", "forest1.tmx", "forest1_start"},
        {"campsite.tmx", "campsite_house", false, "campsite", "forest1.tmx", "forest1_start"},
        {"", "campsite_house", true, "campsite", "campsite.tmx", "campsite_house"},
        {"forest1.tmx", std::nullopt, true, "forest1", "forest1.tmx", "<null>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("url '") + c.url + "'");
        auto before = GameCore::currentWorld();
        starts.clear();
        demo.core()->loadTMXMap(c.url, c.target, c.isSave);
        EXPECT_TRUE(before->isDiscarded);
        EXPECT_EQ(GameCore::currentWorld(), before);  // the old one stays current until the new exists
        auto s = stored();
        EXPECT_EQ(text(s.get("saveMap")), c.savedMap);
        EXPECT_EQ(text(s.get("saveMapTarget")), c.savedTarget);
        EXPECT_EQ(starts, std::vector<std::string>{std::string(c.world) + ".tmx"});
        ASSERT_TRUE(platform::assets::pumpUntil([&] {
            platform::anim::Juggler::shared().advanceTime(0.01);
            auto w = GameCore::currentWorld();
            return w && w != before;
        }));
        EXPECT_EQ(GameCore::currentWorld()->targetName(), c.world);
        EXPECT_EQ(GameCore::currentWorld()->mapTargetNpcName(), c.target);
    }
}

// The first load takes the saved map at its saved entry, or the project's main map with no
// entry when nothing is saved; a given map and entry override both. The folder prefixes the path.
TEST(MapChange, InitTMXMapChoosesTheMapAndTheEntry) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    using Opt = std::optional<std::string>;
    struct Case {
        Opt savedMap, savedTarget, pmainMap, pTarget;
        const char* map;
        Opt entry;
    } cases[] = {
        {std::nullopt, Opt("campsite_house"), std::nullopt, std::nullopt, "campsite", std::nullopt},
        {Opt("forest1.tmx"), Opt("forest1_start"), std::nullopt, std::nullopt, "forest1",
         Opt("forest1_start")},
        {Opt("forest1.tmx"), std::nullopt, std::nullopt, std::nullopt, "forest1", std::nullopt},
        {Opt("forest1.tmx"), Opt("forest1_start"), Opt("campsite.tmx"), std::nullopt, "campsite",
         Opt("forest1_start")},
        {std::nullopt, std::nullopt, Opt("forest1.tmx"), Opt("campsite"), "forest1", Opt("campsite")},
    };
    std::vector<std::string> starts;
    demo.core()->addEventListener(qxgame::event::GameCoreEvent::WORLD_LOADING_START,
                                  [&](platform::runtime::Event& e) { starts.push_back(text(e.data)); });
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.savedMap.value_or("-") + " " + c.pmainMap.value_or("-"));
        auto& save = DataCore::_saveData.objectRef();
        save.erase("saveMap");
        save.erase("saveMapTarget");
        if (c.savedMap) DataCore::updateValue("saveMap", *c.savedMap);
        if (c.savedTarget) DataCore::updateValue("saveMapTarget", *c.savedTarget);
        starts.clear();
        std::optional<std::tuple<std::string, Opt, std::vector<std::string>>> made;
        demo.core()->initTMXMap("", c.pmainMap, c.pTarget, std::vector<std::string>{"gqq1"},
                                [&](const std::string& m, const Opt& t, const std::vector<std::string>& r) {
                                    made.emplace(m, t, r);
                                });
        EXPECT_EQ(starts, std::vector<std::string>{std::string(c.map) + ".tmx"});
        ASSERT_TRUE(platform::assets::pumpUntil([&] { return made.has_value(); }));
        EXPECT_EQ(std::get<0>(*made), c.map);
        EXPECT_EQ(std::get<1>(*made), c.entry);
        EXPECT_EQ(std::get<2>(*made), std::vector<std::string>{"gqq1"});
    }
    EXPECT_FALSE(GameCore::currentWorld());  // the function given replaces the world's creation
    EXPECT_EQ(demo.core()->loadHeader(), "");
}

// A peace world creates only the hero of a party; an adventure world every member, the
// companions at the hero's position on the hero's side with their AI on.
TEST(MapChange, ThePartyComesWholeOnlyIntoAnAdventure) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    std::vector<std::string> party{"gqq1", "tofu1"};
    ASSERT_TRUE(demo.enter("campsite.tmx", std::string("campsite_house"), party));
    auto camp = GameCore::currentWorld();
    ASSERT_EQ(camp->getRoleList().size(), 1u);
    EXPECT_EQ(camp->getRoleList()[0], camp->role());
    EXPECT_EQ(camp->role()->targetName(), "gqq1");

    ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), party));
    auto w = GameCore::currentWorld();
    auto hero = w->role();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name(), "role0");
    EXPECT_FALSE(hero->ai);
    std::shared_ptr<qxgame::display::BaseRole> mate;
    for (auto& r : w->getRoleList())
        if (r->name() == "role1") mate = r;
    ASSERT_TRUE(mate);
    EXPECT_EQ(mate->targetName(), "tofu1");
    EXPECT_EQ(mate->troopid, 1);
    EXPECT_EQ(hero->troopid, 1);
    EXPECT_TRUE(mate->ai);
    EXPECT_DOUBLE_EQ(mate->x(), hero->x());
    EXPECT_DOUBLE_EQ(mate->y(), hero->y());
    EXPECT_EQ(mate->pid, static_cast<int>(w->getRoleList().size()));  // numbered as it was listed
}

// A role whose skeleton is gone costs that role only: the monster and the companion are left out
// with a line naming them, and the world still comes up with its hero.
TEST(MapChange, ARoleThatCannotBeBuiltCostsOnlyThatRole) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    std::vector<std::string> party{"gqq1", "tofu1"};
    ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), party));
    auto before = GameCore::currentWorld();
    DataCore::assetsMap->assets->remove(platform::assets::Kind::Json, "tofu1_ske");
    testing_support::TraceCapture trace;
    demo.core()->createWorld("forest1", std::string("forest1_start"), party);
    auto w = GameCore::currentWorld();
    ASSERT_NE(w, before);
    ASSERT_TRUE(w->role());
    EXPECT_EQ(w->role()->targetName(), "gqq1");
    EXPECT_EQ(w->getRoleList().size(), 1u);
    EXPECT_TRUE(trace.contains("怪物无法建立：tofu1"));
    EXPECT_TRUE(trace.contains("tofu1 未加载角色资源"));
}
