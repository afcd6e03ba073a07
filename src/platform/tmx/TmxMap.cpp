/*
 * Turns TMX text into a map object the levels can query. parse builds the XML document and hands
 * it to read, which checks the root and its sizes, then copies out properties, asset paths and
 * object groups through the small static readers. Trouble takes one of two paths: a reason in the
 * caller's error string with a null result, or a trace line and a map that still loads. The map
 * shares ownership of the document, because the pugixml nodes kept in it, its groups and its
 * objects are bare handles into that tree.
 */
#include "platform/tmx/TmxMap.hpp"

#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::tmx {

using runtime::stringToNumber;

// The pointer leads into items, so adding or removing entries can leave it dangling.
const std::string* Properties::find(std::string_view name) const {
    for (auto& p : items)
        if (p.name == name) return &p.value;
    return nullptr;
}

// The fallback stands in only for a missing name; a property written with an empty value gives the
// empty string.
std::string Properties::get(std::string_view name, std::string_view fallback) const {
    auto* v = find(name);
    return v ? *v : std::string(fallback);
}

// The editor writes the text in `value`; a multi-line property would carry it as content,
// which the maps never use, so content is deliberately not read.
static Properties readProperties(pugi::xml_node owner) {
    Properties out;
    for (auto p : owner.child("properties").children("property"))
        out.items.push_back({p.attribute("name").value(), p.attribute("value").value()});
    return out;
}

// Fills out as it goes: "0,0 16,-8" gives two points, and blank text gives true with none. On
// false, out still holds the pairs read before the bad one.
bool parsePoints(std::string_view text, std::vector<Point>& out) {
    out.clear();
    size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i >= text.size()) break;
        size_t end = i;
        while (end < text.size() && !isBlank(text[end])) ++end;
        std::string_view pair = text.substr(i, end - i);
        size_t comma = pair.find(',');
        if (comma == std::string_view::npos) return false;
        std::string_view xs = pair.substr(0, comma), ys = pair.substr(comma + 1);
        if (xs.empty() || ys.empty()) return false;
        double x = stringToNumber(xs), y = stringToNumber(ys);
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        out.push_back({x, y});
        i = end;
    }
    return true;
}

// For optional measures: a missing attribute or a value that is not finite becomes 0, so no NaN
// reaches a position or size.
static double number(pugi::xml_node n, const char* name) {
    auto a = n.attribute(name);
    if (!a) return 0;
    double v = stringToNumber(a.value());
    return std::isfinite(v) ? v : 0;
}

static bool requiredInt(pugi::xml_node n, const char* name, int& out, std::string& why) {
    auto a = n.attribute(name);
    if (!a) {
        why = std::string("the map has no '") + name + "' attribute";
        return false;
    }
    double v = stringToNumber(a.value());
    // The range test comes before the cast, as converting a double beyond int is undefined. Zero
    // passes, and a fraction is cut: 12.9 becomes 12.
    if (!std::isfinite(v) || v < 0 || v > INT_MAX) {
        why = std::string("the map's '") + name + "' is not a size: \"" + a.value() + "\"";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

static std::string describe(const MapObject& o, const std::string& layer) {
    std::string d = "object " + std::to_string(o.id);
    if (!o.name.empty()) d += " \"" + o.name + "\"";
    return d + " in layer \"" + layer + "\"";
}

// What the editor can write but the levels never read. A map that uses one of them gets one
// line per kind, so that a designer learns why a piece is missing or misplaced.
struct Unread {
    std::string first;
    int count = 0;
    void note(std::string what) {
        if (count++ == 0) first = std::move(what);
    }
    void report(std::string_view map) const {
        if (count == 0) return;
        // first has the text of the first note only, while count runs on: three notes end in "(and
        // 2 more)".
        std::string more = count > 1 ? " (and " + std::to_string(count - 1) + " more)" : "";
        runtime::trace(std::string(map) + ": " + first + more);
    }
};

// The first object inside a group layer, searching nested groups too.
static std::string firstGroupedObject(pugi::xml_node group) {
    // Goes depth first in document order. An empty result means no object was found, and read then
    // has nothing to note for that group.
    for (auto child : group.children()) {
        std::string_view kind = child.name();
        if (kind == "objectgroup")
            for (auto o : child.children("object"))
                return "object " + std::string(o.attribute("id").value()) + " in layer \"" +
                       child.attribute("name").value() + "\"";
        if (kind == "group")
            if (auto found = firstGroupedObject(child); !found.empty()) return found;
    }
    return {};
}

std::shared_ptr<TmxMap> TmxMap::read(std::shared_ptr<const pugi::xml_document> doc, std::string_view fileName,
                                     std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<TmxMap> {
        if (error) *error = std::string(fileName) + ": " + why;
        return nullptr;
    };
    if (!doc) return fail("no document");
    pugi::xml_node root = doc->document_element();
    // An empty document gives a null node whose name is "", so this one test catches it too; the
    // message then tells the two cases apart.
    if (std::string_view(root.name()) != "map")
        return fail(root ? std::string("the root element is <") + root.name() + ">, not <map>"
                         : std::string("the document is empty"));

    auto map = std::make_shared<TmxMap>();
    map->_doc = doc;
    map->_root = root;
    std::string why;
    if (!requiredInt(root, "width", map->width, why) || !requiredInt(root, "height", map->height, why) ||
        !requiredInt(root, "tilewidth", map->tileWidth, why) ||
        !requiredInt(root, "tileheight", map->tileHeight, why))
        return fail(why);
    // Widened to 64 bits before multiplying: 50000 tiles of 50000 pixels make 2,500,000,000, above
    // the int limit of 2,147,483,647. pixelWidth and pixelHeight multiply plain ints and rely on
    // this test.
    if (int64_t(map->width) * map->tileWidth > INT_MAX || int64_t(map->height) * map->tileHeight > INT_MAX)
        return fail("the map is " + std::to_string(map->width) + " x " + std::to_string(map->height) +
                    " tiles of " + std::to_string(map->tileWidth) + " x " + std::to_string(map->tileHeight) +
                    " pixels, too large to measure in pixels");

    map->properties = readProperties(root);
    // Comments and text between the elements are passed over, but an element without a path still
    // adds an empty string.
    for (auto a : root.child("assets").children())
        if (a.type() == pugi::node_element) map->assets.emplace_back(a.attribute("path").value());

    Unread templates, rotated, tiles, groups;
    for (auto g : root.children("group")) {
        std::string first = firstGroupedObject(g);
        if (!first.empty())
            groups.note("the object layers of the group layer \"" + std::string(g.attribute("name").value()) +
                        "\" are not read: the layers must stand directly in the map (first: " + first + ")");
    }
    for (auto g : root.children("objectgroup")) {
        ObjectGroup group;
        group.name = g.attribute("name").value();
        group.properties = readProperties(g);
        group.node = g;
        for (auto o : g.children("object")) {
            MapObject obj;
            // Stays a double until the range test, since casting 2147483648 to int would be
            // undefined. A missing id reads as 0 and the object is kept.
            double id = number(o, "id");
            obj.name = o.attribute("name").value();
            if (id < INT_MIN || id > INT_MAX) {
                runtime::trace(std::string(fileName) + ": object \"" + obj.name + "\" in layer \"" +
                               group.name + "\" is skipped: its id " + o.attribute("id").value() +
                               " is not a number of objects");
                continue;
            }
            obj.id = static_cast<int>(id);
            // Newer editors write the object type as `class`.
            obj.type = o.attribute("type") ? o.attribute("type").value() : o.attribute("class").value();
            obj.x = number(o, "x");
            obj.y = number(o, "y");
            obj.width = number(o, "width");
            obj.height = number(o, "height");
            obj.properties = readProperties(o);
            obj.node = o;
            // Stays null unless a polygon or polyline child is found, so a point list is read for
            // those two alone. With none of the four children the shape remains Rectangle.
            pugi::xml_node outline;
            if ((outline = o.child("polygon")))
                obj.shape = Shape::Polygon;
            else if ((outline = o.child("polyline")))
                obj.shape = Shape::Polyline;
            else if (o.child("ellipse"))
                obj.shape = Shape::Ellipse;
            else if (o.child("point"))
                obj.shape = Shape::Point;
            // A broken outline refuses the whole map, where an id out of range costs only that one
            // object.
            if (outline && !parsePoints(outline.attribute("points").value(), obj.points))
                return fail("object " + std::to_string(obj.id) + " in layer \"" + group.name +
                            "\" has a broken point list: \"" + outline.attribute("points").value() + "\"");
            if (auto t = o.attribute("template"))
                templates.note(
                    describe(obj, group.name) + " comes from the template \"" + t.value() +
                    "\", which is not read: it has only the size, name, type and properties written "
                    "in the map");
            if (double turn = number(o, "rotation"); turn != 0)
                rotated.note(describe(obj, group.name) + " is turned by " + o.attribute("rotation").value() +
                             " degrees; rotation is not read, it stands upright");
            if (o.attribute("gid"))
                tiles.note(describe(obj, group.name) +
                           " is a tile object; its tile is not drawn and its y, "
                           "the tile's bottom edge, is read as its top");
            group.objects.push_back(std::move(obj));
        }
        map->objectGroups.push_back(std::move(group));
    }
    // Runs after the last group, when the counts are final.
    for (auto* kind : {&templates, &rotated, &groups, &tiles}) kind->report(fileName);
    return map;
}

std::shared_ptr<TmxMap> TmxMap::parse(std::string_view text, std::string_view fileName, std::string* error) {
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy, so the text need not outlive this call, and the explicit
    // length means it needs no terminating zero.
    auto res = doc->load_buffer(text.data(), text.size());
    if (!res) {
        if (error)
            *error = std::string(fileName) + ": not XML (" + res.description() + " at offset " +
                     std::to_string(res.offset) + ")";
        return nullptr;
    }
    return read(doc, fileName, error);
}

// Copied to a string because a view need not end in the zero that pugixml expects. nullopt means
// the attribute is absent; one written as "" gives an empty string, which the overload with a
// fallback also returns as it is.
std::optional<std::string> TmxMap::attribute(std::string_view name) const {
    auto a = _root.attribute(std::string(name).c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string TmxMap::attribute(std::string_view name, std::string_view fallback) const {
    auto v = attribute(name);
    return v ? *v : std::string(fallback);
}

// Points into objectGroups, so it holds only while that vector is unchanged. Of groups sharing a
// name, the first is found.
const ObjectGroup* TmxMap::objectGroup(std::string_view name) const {
    for (auto& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

}  // namespace platform::tmx
