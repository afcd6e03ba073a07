#pragma once
// The data file of a display-asset bundle (the format is in README.md beside this file):
// what can be built, by link name, from the sub-textures of the bundle's atlas.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Json.hpp"

namespace platform::assets {

struct BundleChild {
    enum class Kind { Image, Sprite, InlineSprite, Scale9, Movie };
    Kind kind = Kind::Image;
    std::string ref;                    // sub-texture or link name; empty for an inline sprite
    std::vector<BundleChild> children;  // an inline sprite's
    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;  // rotation in degrees
    std::optional<double> width, height;                        // 9-slice size
};

struct SpriteDef {
    std::vector<BundleChild> children;
};

struct Scale9Def {
    std::string texture;
    double x = 0, y = 0, width = 0, height = 0;  // the stretching middle
};

struct MovieDef {
    std::vector<std::string> frames;
    std::optional<double> fps;
    bool loop = true;
};

struct BundleData {
    // Deepest nesting of children, counting inline sprites and sprites named by link; a
    // description past it is refused (building a sprite recurses once a level).
    static constexpr int kMaxDepth = 100;

    std::map<std::string, SpriteDef, std::less<>> sprites;
    std::map<std::string, Scale9Def, std::less<>> scale9;
    std::map<std::string, MovieDef, std::less<>> movies;

    // Null and a reason when the document is not a well-formed bundle description (a link to
    // nothing, a sprite that contains itself, nesting past kMaxDepth).
    static std::optional<BundleData> fromJson(const runtime::Json& doc, std::string* error = nullptr);
    // The compressed data file.
    static std::optional<BundleData> fromBytes(std::string_view bytes, std::string* error = nullptr);
    // Every sub-texture name the description uses, sorted, once each.
    std::vector<std::string> textureNames() const;
};

// What tools/bundle-pack does: checks a description and, when the atlas XML is given, that
// every sub-texture it names is in the atlas; gives the data file's bytes.
std::optional<std::string> packBundle(std::string_view description, std::string_view atlasXml = {},
                                      std::string* error = nullptr);

// zlib streams (header and checksum). Uncompressing refuses output beyond the limit.
std::string zlibCompress(std::string_view data);
std::optional<std::string> zlibUncompress(std::string_view data, size_t limit = 256u << 20);

}  // namespace platform::assets
