#pragma once
// Named regions of one texture, read from the atlas XML:
//   <TextureAtlas imagePath="hero.png" ...>
//     <SubTexture name="walk_0001" x="0" y="0" width="64" height="64"
//                 frameX="-2" frameY="0" frameWidth="68" frameHeight="64" rotated="false" .../>
// Attributes we do not interpret stay readable: the game keeps its own data there.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Texture.hpp"

namespace platform::display {

class TextureAtlas {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;  // in document order

    explicit TextureAtlas(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}
    // Null and a reason when the text is no atlas XML. The texture may be null (sizes and
    // names only); textures asked for then are null too.
    static std::shared_ptr<TextureAtlas> fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                                 std::string* error = nullptr);
    // Reads the XML file and the picture its imagePath names, next to it.
    static std::shared_ptr<TextureAtlas> fromFile(const std::filesystem::path& xmlFile,
                                                  std::string* error = nullptr);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const std::string& imagePath() const { return _imagePath; }

    void addRegion(const std::string& name, Rectangle region, std::optional<Rectangle> frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(const std::string& name);
    bool has(std::string_view name) const { return _entries.find(name) != _entries.end(); }

    // Null when the name is unknown. Sub-textures are made once and shared.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // Names beginning with the prefix, in name order (byte order of the UTF-8 text).
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::optional<Rectangle> getRegion(std::string_view name) const;
    std::optional<Rectangle> getFrame(std::string_view name) const;
    bool getRotation(std::string_view name) const;

    const Attributes& rootAttributes() const { return _rootAttributes; }
    std::string rootAttribute(std::string_view key) const;  // "" when missing
    const Attributes* attributes(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view key) const;

private:
    struct Entry {
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
        Attributes attributes;
        mutable std::shared_ptr<Texture> texture;
    };
    std::shared_ptr<Texture> _texture;
    std::string _imagePath;
    Attributes _rootAttributes;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace platform::display
