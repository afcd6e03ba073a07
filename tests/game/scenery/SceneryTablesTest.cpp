/*
 * Writes a small map whose extend data lists scenery entries, starts a world on it and checks
 * which entries became actors, which stayed pictures and which left nothing. The fixture's build
 * makes the map file, then the world, then the test's atlases, and starts the world last, so the
 * atlases are in place when the scenery is looked at. The tests then find each result by the x its
 * entry was given, which therefore has to differ within one map. The last test needs no world and
 * holds the tables themselves against fixed sizes and the class registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "game/actor/ActorInclude.hpp"
#include "game/scenery/SceneryInclude.hpp"
#include "platform/display/Image.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/tmx/SceneryTable.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using platform::runtime::ClassRegistry;
using qxgame::tmx::SceneryTable;

namespace {

// Short names; the last test puts "game.scenery." before each. A table added here also needs its
// size in that test's list, as the two are kept by hand.
const char* kTables[] = {"Forest", "Cave",    "Desert", "Volcano", "Glacier",
                         "Shtimp", "Weapons", "Common", "Food"};

// An atlas of 40 x 30 sprites under that name, its root naming the table when one is given.
void addAtlas(testing_support::SheetAssets& sheets, const std::string& name, const std::string& table,
              const std::vector<std::string>& sprites) {
    // Without a table the class attribute is left out altogether rather than written empty, which
    // is how the "plain" atlas comes to name no table.
    std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\"" +
                      (table.empty() ? "" : " class=\"" + table + "\"") + ">";
    // The sprites stand side by side in the order given: the third begins at x = 2 * 40 = 80. That
    // order also gives the frame numbers the tests expect.
    for (size_t i = 0; i < sprites.size(); ++i)
        xml += "<SubTexture name=\"" + sprites[i] + "\" x=\"" + std::to_string(i * 40) +
               "\" y=\"0\" width=\"40\" height=\"30\"/>";
    xml += "</TextureAtlas>";
    sheets.addXmlText(name, xml);
    // One gray strip wide enough for the whole row, 120 x 30 for three sprites. It is cut by the
    // same xml that was registered as text, so the two cannot disagree.
    sheets.atlases[name] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(40 * static_cast<int>(sprites.size()), 30, 0xFF808080), xml);
}

// One placement as a JSON object. The names go in unescaped, so they must hold no quote or
// backslash; y, scale and rotation are the same for each entry, and x tells them apart.
std::string entry(const std::string& atlas, const std::string& sprite, int x) {
    return R"({"target":")" + atlas + R"(","name":")" + sprite + R"(","x":)" + std::to_string(x) +
           R"(,"y":300,"scaleX":1,"scaleY":1,"rotation":0})";
}

// A copy of the flat map whose extend data places the given scenery entries.
std::string sceneryMap(const testing_support::TempDir& dir, const std::vector<std::string>& entries) {
    std::string list;
    // The list is empty only before the first entry, so the comma lands between entries and never
    // in front.
    for (auto& e : entries) list += (list.empty() ? "" : ",") + e;
    std::string json = R"({"scenerySprites":[)" + list + "]}";
    std::string quoted;
    // The JSON goes into an XML attribute held in double quotes; a bare quote would end the value
    // at its first key.
    for (char c : json) quoted += c == '"' ? std::string("&quot;") : std::string(1, c);
    auto path = dir / "scenery.tmx";
    testing_support::writeText(
        path,
        "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"40\" "
        "height=\"20\" tilewidth=\"32\" tileheight=\"32\"><properties><property name=\"extend\" "
        "value=\"" +
            quoted + "\"/></properties></map>");
    return path.string();
}

// The directory is declared before the world and so destroyed after it: the map file exists as
// long as the world does.
struct Scenery : ::testing::Test {
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::ActorWorld> w;
    Scenery() {
        // Runs anew for each test of the fixture, so both registrations have to bear being
        // repeated.
        game::actor::registerActorClasses();
        game::scenery::registerSceneryTables();
    }
    // The atlases come as a callback because they go into the sheets of a world that does not
    // exist until build has made it. The returned map belongs to that world: a second build would
    // leave the reference dangling.
    qxgame::tmx::Map& build(const std::vector<std::string>& entries,
                            const std::function<void(testing_support::SheetAssets&)>& atlases) {
        w = std::make_unique<testing_support::ActorWorld>(sceneryMap(dir, entries));
        atlases(*w->sheets);
        w->start();
        return *w->world->map();
    }
    // What the entry at x became: the actor's class, "picture", or "" for nothing.
    std::string at(qxgame::tmx::Map& map, double x) {
        // Actors may move their picture's centre onto x: they are known by their map entry.
        for (auto& c : map.topLayer()->children()) {
            // An actor with another x is passed over here and never reaches the picture check,
            // even if it happens to stand at x.
            if (auto* a = dynamic_cast<qxgame::display::Actor*>(c.get())) {
                if (platform::runtime::toNumber(a->rootData.get("x")) == x) return a->className();
            } else if (dynamic_cast<platform::display::Image*>(c.get()) && c->x() == x) {
                return "picture";
            }
        }
        return "";
    }
};

}  // namespace

TEST_F(Scenery, SpritesComeToLifeOnlyThroughTheTableTheirAtlasNames) {
    // The x values double as keys into the case table below, in steps of ten.
    auto& map = build({entry("forest", "forest_water.png", 10), entry("forest", "forest_stump.png", 20),
                       entry("forest", "forest_treasure.png", 30), entry("forest", "FOREST_WATER.png", 40),
                       entry("plain", "forest_water.png", 50), entry("glacier", "glacier_water.png", 60),
                       entry("shtimp", "glacier_water.png", 70), entry("food", "backpack_food_7.png", 80)},
                      [](testing_support::SheetAssets& s) {
                          // Holds no forest_treasure.png, for the case at 30. The two spellings of
                          // the water sprite are separate frames: capitals 0, stump 1, lower case
                          // 2.
                          addAtlas(s, "forest", "game.scenery.Forest",
                                   {"FOREST_WATER.png", "forest_stump.png", "forest_water.png"});
                          addAtlas(s, "plain", "", {"forest_water.png"});
                          addAtlas(s, "glacier", "game.scenery.Glacier", {"glacier_water.png"});
                          addAtlas(s, "shtimp", "game.scenery.Shtimp", {"glacier_water.png"});
                          addAtlas(s, "food", "game.scenery.Food", {"backpack_food_7.png"});
                      });
    struct Case {
        double x;
        const char* expected;
        const char* why;
    } cases[] = {
        {10, "game.actor.Water", "a listed sprite of a table's atlas"},
        {20, "picture", "a sprite the table does not list"},
        {30, "", "listed, but the atlas lacks it: nothing at all"},
        {40, "picture", "names differ only in letter case: not the table's"},
        {50, "picture", "an atlas without a table"},
        {60, "game.actor.Water", "glacier_water under Glacier"},
        {70, "game.actor.Water", "glacier_water under Shtimp"},
        {80, "game.actor.TreasureChest", "Food is found though the required list leaves it out"},
    };
    // EXPECT rather than ASSERT, so one wrong entry does not hide the others.
    for (auto& c : cases) EXPECT_EQ(at(map, c.x), c.expected) << c.why;
    // The actor stops on its sprite's frame and joins the NPC list; pictures do not.
    auto* water = dynamic_cast<qxgame::display::Actor*>(map.topLayer()->getChildAt(0));
    // The first entry, at x 10, is expected to be the first child; the lines below use the
    // pointer, so the test stops here if it is no actor.
    ASSERT_TRUE(water);
    EXPECT_EQ(water->frame(), 2);
    EXPECT_FALSE(water->playing());
    // The actors at 10, 60, 70 and 80; the pictures at 20, 40 and 50 and the missing 30 add none.
    EXPECT_EQ(map.getNpcs().size(), 4u);
}

TEST_F(Scenery, TheForestBoxIsABoxOnItsFrame) {
    auto& map = build({entry("forest", "forest_box.png", 10)}, [](testing_support::SheetAssets& s) {
        // The box is put second on purpose: frame 1 cannot be mistaken for an actor left on frame
        // 0.
        addAtlas(s, "forest", "game.scenery.Forest", {"board.png", "forest_box.png"});
    });
    auto* box = dynamic_cast<qxgame::display::Actor*>(map.topLayer()->getChildAt(0));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->className(), "game.actor.Box");
    EXPECT_EQ(box->frame(), 1);
}

// The demo forest's own scenery atlas, as forest1 places it: its box comes to life, its flower is
// only a picture.
TEST_F(Scenery, TheDemoForestAtlasGivesABoxAndAPicture) {
    std::string demo = std::string(MUDRIK_DEMO_ASSETS) + "/scenery/forest1_scenery";
    auto& map =
        build({entry("forest1_scenery", "forest_box", 10), entry("forest1_scenery", "forest_flower", 20)},
              [&](testing_support::SheetAssets& s) {
                  // The callback runs inside build, so taking demo by reference is sound. Here
                  // sprite names and picture come from disk, and the names carry no ".png".
                  std::string xml = testing_support::readText(demo + ".xml");
                  s.addXmlText("forest1_scenery", xml);
                  s.atlases["forest1_scenery"] = platform::display::TextureAtlas::fromXml(
                      platform::display::Texture::fromFile(demo + ".png"), xml);
              });
    EXPECT_EQ(at(map, 10), "game.actor.Box");
    EXPECT_EQ(at(map, 20), "picture");
}

TEST(SceneryTables, HoldTheirEntriesAndEveryEntryNamesARegisteredClass) {
    game::actor::registerActorClasses();
    // The tables may name display classes as well as game actors, so both groups are registered
    // before the lookup at the end.
    qxgame::display::registerDisplayClasses();
    game::scenery::registerSceneryTables();
    struct Size {
        const char* table;
        // Exact counts, 145 entries together: adding or dropping a sprite in a table means
        // changing its number here.
        size_t entries;
    } sizes[] = {{"Forest", 33}, {"Cave", 22},   {"Desert", 5},  {"Volcano", 10}, {"Glacier", 7},
                 {"Shtimp", 1},  {"Weapons", 3}, {"Common", 42}, {"Food", 22}};
    for (auto& s : sizes)
        EXPECT_EQ(SceneryTable::fields("game.scenery." + std::string(s.table)).size(), s.entries) << s.table;
    // Collects each unknown class once, in sorted order, so a single failure lists them together
    // instead of stopping at the first.
    std::set<std::string> missing;
    for (auto* t : kTables)
        for (auto& [sprite, cls] : SceneryTable::fields("game.scenery." + std::string(t)))
            if (!ClassRegistry::global().has(cls)) missing.insert(cls);
    std::string list;
    for (auto& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << "entries naming no registered class:" << list;
}
