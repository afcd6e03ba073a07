#pragma once
// A tile map read for what the levels use: root attributes, map properties, the files it
// asks to preload and the object layers directly under the root. Tile layers, image
// layers and tile sets stay in the document untouched; the document itself stays
// reachable for callers that repair or query the raw XML.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace platform::tmx {

struct Property {
    std::string name;
    std::string value;
};

// In document order; a repeated name keeps every entry, and lookups find the first.
class Properties {
public:
    std::vector<Property> items;
    const std::string* find(std::string_view name) const;
    std::string get(std::string_view name, std::string_view fallback = {}) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    size_t size() const { return items.size(); }
};

struct Point {
    double x = 0, y = 0;
};

enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline };

struct MapObject {
    int id = 0;
    std::string name, type;
    double x = 0, y = 0, width = 0, height = 0;
    Properties properties;
    Shape shape = Shape::Rectangle;
    std::vector<Point> points;  // polygon and polyline outlines, relative to (x, y)
    pugi::xml_node node;
    bool hasPoints() const { return shape == Shape::Polygon || shape == Shape::Polyline; }
};

struct ObjectGroup {
    std::string name;
    Properties properties;
    std::vector<MapObject> objects;
    pugi::xml_node node;
};

class TmxMap {
public:
    // Reads a parsed document; fileName names the map in messages. Null and a reason
    // ("tmx/a.tmx: ...") when the document is not a usable map. An object whose id is out of
    // range is skipped, and templates, rotations, tile objects and object layers inside group
    // layers, none of which the levels read, are logged once per kind with the first object.
    static std::shared_ptr<TmxMap> read(std::shared_ptr<const pugi::xml_document> doc,
                                        std::string_view fileName, std::string* error = nullptr);
    static std::shared_ptr<TmxMap> parse(std::string_view text, std::string_view fileName,
                                         std::string* error = nullptr);

    int width = 0, height = 0;  // in tiles
    int tileWidth = 0, tileHeight = 0;
    // A map whose pixel size would not fit an int is refused when read.
    int pixelWidth() const { return width * tileWidth; }
    int pixelHeight() const { return height * tileHeight; }

    // Any root attribute as written ("world", "lv", "texture", "type", "bg"...).
    std::optional<std::string> attribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback) const;

    Properties properties;
    std::vector<std::string> assets;  // `path` of each child of the root's `assets`
    std::vector<ObjectGroup> objectGroups;
    const ObjectGroup* objectGroup(std::string_view name) const;

    const pugi::xml_document& document() const { return *_doc; }
    std::shared_ptr<const pugi::xml_document> documentPtr() const { return _doc; }
    pugi::xml_node root() const { return _root; }

private:
    std::shared_ptr<const pugi::xml_document> _doc;
    pugi::xml_node _root;
};

// "x,y x,y ..."; false when an entry is not a pair of numbers.
bool parsePoints(std::string_view text, std::vector<Point>& out);

}  // namespace platform::tmx
