/*
 * Checks how TmxMap::parse turns the text of a TMX map into sizes, properties, assets and object
 * groups, and how it reports what it cannot use. Faults in the map as a whole, or in an object's
 * point list, give a null map and an error that starts with the file path. Smaller troubles, such
 * as an object id out of range or an editor feature that is not read, leave the map usable and go
 * to the trace log. The tests use one shared fixture for the good case and short inline documents
 * for the rest.
 */
#include "platform/tmx/TmxMap.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/platform/Support.hpp"

using namespace platform::tmx;

namespace {

std::shared_ptr<TmxMap> fixtureMap() {
    std::string error;
    auto map = TmxMap::parse(testing_support::readText(MUDRIK_FIXTURES "/tmx/two_groups.tmx"),
                             "tmx/two_groups.tmx", &error);
    // ASSERT macros work only in functions returning void, so this helper merely records the
    // failure; each caller has to assert the pointer itself before using it.
    EXPECT_TRUE(map) << error;
    return map;
}

}  // namespace

TEST(TmxMap, ReadsRootAttributesPropertiesAndAssets) {
    auto map = fixtureMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 75);
    EXPECT_EQ(map->tileHeight, 32);
    // Pixel sizes are tiles times tile size: 75 tiles of 32 pixels make 2400, and a height of 800
    // is 25 tiles of 32.
    EXPECT_EQ(map->pixelWidth(), 2400);
    EXPECT_EQ(map->pixelHeight(), 800);
    EXPECT_EQ(map->attribute("world", ""), "game.world.ForestWorld");
    // Attributes come back as text, even the number -4. The second argument is the fallback for a
    // missing one; the call without it further down gives a result that tests false.
    EXPECT_EQ(map->attribute("textureOffsetY", ""), "-4");
    EXPECT_EQ(map->attribute("bg", ""), "forest");
    EXPECT_FALSE(map->attribute("missing"));

    // The property's text is its attribute, never the element's content.
    EXPECT_EQ(map->properties.get("note"), "from the attribute");
    // JSON written inside an attribute comes back unescaped and parses.
    auto extend = nlohmann::json::parse(map->properties.get("extend"));
    // The expected path has a single backslash. JSON would read a lone backslash before the "t" as
    // a tab, so this also shows that the escape survives the step from attribute to JSON.
    EXPECT_EQ(extend["npc"][0]["path"], "npc\\tofu.xml");

    EXPECT_EQ(map->assets, (std::vector<std::string>{"sound/hit.mp3", "altas/forest_extra.xml"}));
}

TEST(TmxMap, ReadsTopLevelObjectGroupsOnlyInDocumentOrder) {
    auto map = fixtureMap();
    ASSERT_TRUE(map);
    // The tile layer and the group nested in a layer group are not object groups of the map.
    ASSERT_EQ(map->objectGroups.size(), 2u);
    EXPECT_EQ(map->objectGroups[0].name, "hit_layer");
    EXPECT_EQ(map->objectGroups[1].name, "through");
    EXPECT_EQ(map->objectGroups[0].properties.get("wenli"), "forest_fill");
    // A group that was not collected is looked up as null, so callers must test the pointer.
    EXPECT_EQ(map->objectGroup("hidden"), nullptr);

    auto& floor = map->objectGroups[0].objects[0];
    EXPECT_EQ(floor.id, 7);
    EXPECT_EQ(floor.name, "floor");
    EXPECT_EQ(floor.type, "ground");
    EXPECT_DOUBLE_EQ(floor.x, 10.75);
    EXPECT_EQ(floor.shape, Shape::Polygon);
    ASSERT_EQ(floor.points.size(), 4u);
    EXPECT_DOUBLE_EQ(floor.points[1].x, 2400);
    EXPECT_DOUBLE_EQ(floor.points[1].y, -40.5);
    EXPECT_EQ(floor.properties.get("lines"), "0,1");

    auto& box = map->objectGroups[0].objects[1];
    // An object without a point list is described by its width and height alone.
    EXPECT_FALSE(box.hasPoints());
    EXPECT_DOUBLE_EQ(box.width, 64);

    auto& plank = map->objectGroups[1].objects[0];
    EXPECT_EQ(plank.shape, Shape::Polyline);
    ASSERT_EQ(plank.points.size(), 2u);
    EXPECT_DOUBLE_EQ(plank.points[1].x, 300);

    // The raw document stays reachable for callers that rewrite it.
    EXPECT_STREQ(map->document().document_element().child("tileset").attribute("name").value(), "ground");
}

TEST(TmxMap, BrokenFilesNameTheFileAndTheFault) {
    // Each text is paired with a fragment its error must contain. The sizes fail in different
    // ways: "x" is no number, 1e20 is a number too big for an int, and 100000 tiles of 100000
    // pixels are fine one by one but multiply to 10,000,000,000, beyond the 2,147,483,647 a 32-bit
    // int can hold.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"<map width=\"2\" height=\"2\" tilewidth=\"32\"", "not XML"},
        {"<level/>", "<level>"},
        {"<map width=\"2\" height=\"2\" tilewidth=\"32\"/>", "tileheight"},
        {"<map width=\"x\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"/>", "'width'"},
        {"<map width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"><objectgroup name=\"g\">"
         "<object id=\"4\"><polygon points=\"0,0 10\"/></object></objectgroup></map>",
         "object 4"},
        {"<map width=\"1e20\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"/>",
         "'width' is not a size: \"1e20\""},
        {"<map width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"1e20\"/>", "'tileheight'"},
        {"<map width=\"100000\" height=\"2\" tilewidth=\"100000\" tileheight=\"32\"/>", "too large"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TmxMap::parse(c.text, "tmx/bad.tmx", &error)) << c.text;
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // message must open with the path given to parse.
        EXPECT_EQ(error.rfind("tmx/bad.tmx: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(TmxMap, PointListsAcceptDecimalsAndRefuseBrokenPairs) {
    std::vector<Point> pts;
    // The double space before the last pair is deliberate: runs of spaces must not count as an
    // empty point.
    EXPECT_TRUE(parsePoints("0,0 -1.5,2.25  3,4", pts));
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_DOUBLE_EQ(pts[1].x, -1.5);
    EXPECT_DOUBLE_EQ(pts[2].y, 4);
    // In turn: a second pair without its comma, a letter for a number, a missing y and a missing
    // x. The list is not looked at after a refusal, so nothing is promised about its contents.
    for (const char* bad : {"1,2 3", "a,1", "1,", ",1"}) EXPECT_FALSE(parsePoints(bad, pts)) << bad;
}

TEST(TmxMap, ObjectsWithAnIdOutOfRangeAreSkippedWithALine) {
    testing_support::TraceCapture trace;
    std::string error;
    auto map = TmxMap::parse(
        "<map width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"><objectgroup name=\"g\">"
        "<object id=\"1e20\" name=\"huge\"/><object id=\"-1e20\"/><object id=\"3\" name=\"kept\"/>"
        "</objectgroup></map>",
        "tmx/ids.tmx", &error);
    ASSERT_TRUE(map) << error;
    // An id of 1e20 costs only its own object, whereas the same value as the map's width makes the
    // whole parse fail.
    ASSERT_EQ(map->objectGroups[0].objects.size(), 1u);
    EXPECT_EQ(map->objectGroups[0].objects[0].name, "kept");
    // The full list is compared, so there must be one line for each skipped object and none for
    // the kept one. A nameless object is still reported, with empty quotes.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "tmx/ids.tmx: object \"huge\" in layer \"g\" is skipped: its id 1e20 is not "
                                 "a number of objects",
                                 "tmx/ids.tmx: object \"\" in layer \"g\" is skipped: its id -1e20 is not a "
                                 "number of objects",
                             }));
}

TEST(TmxMap, EditorFeaturesTheLevelsDoNotReadAreLoggedOncePerKind) {
    // Two of each kind: one line per kind names the first and counts the others.
    const char* text = R"(<map width="10" height="10" tilewidth="32" tileheight="32">
  <objectgroup name="things">
    <object id="1" name="a" template="tree.tx" x="5" y="5"/>
    <object id="2" template="tree.tx"/>
    <object id="3" name="turned" x="0" y="0" width="40" height="10" rotation="30"/>
    <object id="4" rotation="0"/>
    <object id="5" rotation="-90"/>
    <object id="6" name="coin" gid="12" x="10" y="40" width="16" height="16"/>
    <object id="7" name="typed">
      <properties>
        <property name="hp" type="int" value="12"/>
        <property name="on" type="bool" value="true"/>
        <property name="tint" type="color" value="#ff00ff00"/>
        <property name="art" type="file" value="../pic/a.png"/>
      </properties>
    </object>
  </objectgroup>
  <group name="decor">
    <group name="inner"><objectgroup name="deep"><object id="8" name="lamp"/></objectgroup></group>
  </group>
  <group name="empty"/>
</map>)";
    testing_support::TraceCapture trace;
    std::string error;
    auto map = TmxMap::parse(text, "tmx/editor.tmx", &error);
    ASSERT_TRUE(map) << error;
    // Four kinds give four lines: templates, turned objects, group layers and tile objects. The
    // empty group adds none.
    ASSERT_EQ(trace.lines().size(), 4u);
    // Lines follow the order of the kinds, not of the document: the group layer is reported before
    // the coin, which stands earlier in the text.
    const char* expected[] = {
        ("tmx/editor.tmx: object 1 \"a\" in layer \"things\" comes from the template \"tree.tx\", which is "
         "not read"),
        "tmx/editor.tmx: object 3 \"turned\" in layer \"things\" is turned by 30 degrees",
        "tmx/editor.tmx: the object layers of the group layer \"decor\" are not read",
        "tmx/editor.tmx: object 6 \"coin\" in layer \"things\" is a tile object",
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trace.lines()[i].rfind(expected[i], 0), 0u) << trace.lines()[i];
    // Objects 1 and 2 both use a template, so the second is only counted. For rotation the pair is
    // 3 and 5, as the 0 degrees of object 4 is no turn.
    EXPECT_NE(trace.lines()[0].find("(and 1 more)"), std::string::npos);
    EXPECT_NE(trace.lines()[1].find("(and 1 more)"), std::string::npos);
    // The outermost group is the one named, while the example object is found two levels further
    // down.
    EXPECT_NE(trace.lines()[2].find("first: object 8 in layer \"deep\""), std::string::npos)
        << trace.lines()[2];
    EXPECT_EQ(trace.lines()[3].find("more"), std::string::npos);

    // Typed properties keep their text; the game converts them itself.
    auto& typed = map->objectGroups[0].objects[6].properties;
    // Index 6 is the object with id 7, so none of the six before it was dropped for using an
    // unread feature.
    EXPECT_EQ(typed.get("hp"), "12");
    EXPECT_EQ(typed.get("on"), "true");
    EXPECT_EQ(typed.get("tint"), "#ff00ff00");
    EXPECT_EQ(typed.get("art"), "../pic/a.png");
}
