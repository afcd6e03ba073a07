#include <gtest/gtest.h>

#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "support/DemoCore.hpp"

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
