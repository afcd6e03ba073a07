#include "platform/tmx/TmxMap.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"

namespace platform::tmx {

using runtime::stringToNumber;

const std::string* Properties::find(std::string_view name) const {
    for (auto& p : items)
        if (p.name == name) return &p.value;
    return nullptr;
}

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
    if (!std::isfinite(v) || v < 0) {
        why = std::string("the map's '") + name + "' is not a size: \"" + a.value() + "\"";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

std::shared_ptr<TmxMap> TmxMap::read(std::shared_ptr<const pugi::xml_document> doc, std::string_view fileName,
                                     std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<TmxMap> {
        if (error) *error = std::string(fileName) + ": " + why;
        return nullptr;
    };
    if (!doc) return fail("no document");
    pugi::xml_node root = doc->document_element();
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

    map->properties = readProperties(root);
    for (auto a : root.child("assets").children())
        if (a.type() == pugi::node_element) map->assets.emplace_back(a.attribute("path").value());

    for (auto g : root.children("objectgroup")) {
        ObjectGroup group;
        group.name = g.attribute("name").value();
        group.properties = readProperties(g);
        group.node = g;
        for (auto o : g.children("object")) {
            MapObject obj;
            obj.id = static_cast<int>(number(o, "id"));
            obj.name = o.attribute("name").value();
            // Newer editors write the object type as `class`.
            obj.type = o.attribute("type") ? o.attribute("type").value() : o.attribute("class").value();
            obj.x = number(o, "x");
            obj.y = number(o, "y");
            obj.width = number(o, "width");
            obj.height = number(o, "height");
            obj.properties = readProperties(o);
            obj.node = o;
            pugi::xml_node outline;
            if ((outline = o.child("polygon")))
                obj.shape = Shape::Polygon;
            else if ((outline = o.child("polyline")))
                obj.shape = Shape::Polyline;
            else if (o.child("ellipse"))
                obj.shape = Shape::Ellipse;
            else if (o.child("point"))
                obj.shape = Shape::Point;
            if (outline && !parsePoints(outline.attribute("points").value(), obj.points))
                return fail("object " + std::to_string(obj.id) + " in layer \"" + group.name +
                            "\" has a broken point list: \"" + outline.attribute("points").value() + "\"");
            group.objects.push_back(std::move(obj));
        }
        map->objectGroups.push_back(std::move(group));
    }
    return map;
}

std::shared_ptr<TmxMap> TmxMap::parse(std::string_view text, std::string_view fileName, std::string* error) {
    auto doc = std::make_shared<pugi::xml_document>();
    auto res = doc->load_buffer(text.data(), text.size());
    if (!res) {
        if (error)
            *error = std::string(fileName) + ": not XML (" + res.description() + " at offset " +
                     std::to_string(res.offset) + ")";
        return nullptr;
    }
    return read(doc, fileName, error);
}

std::optional<std::string> TmxMap::attribute(std::string_view name) const {
    auto a = _root.attribute(std::string(name).c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string TmxMap::attribute(std::string_view name, std::string_view fallback) const {
    auto v = attribute(name);
    return v ? *v : std::string(fallback);
}

const ObjectGroup* TmxMap::objectGroup(std::string_view name) const {
    for (auto& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

}  // namespace platform::tmx
