/*
 * Turns atlas XML into a map from region name to rectangle, optional frame, rotation flag and raw
 * attributes, and cuts sub-textures out of the one picture on request. fromFile() builds on
 * fromXml(), which stores each named SubTexture through addRegion(), and the lookups read that
 * same map. getTexture() makes a sub-texture on first use and keeps it in the entry, so this const
 * method still writes to shared state.
 */
#include "platform/display/TextureAtlas.hpp"

#include <pugixml.hpp>

#include "platform/files/Files.hpp"

namespace platform::display {

// The first of two equal keys wins; a missing key and an empty value both come back as "".
static std::string find(const TextureAtlas::Attributes& attrs, std::string_view key) {
    for (auto& [k, v] : attrs)
        if (k == key) return v;
    return {};
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                                    std::string* error) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node root = doc.child("TextureAtlas");
    // A failed parse can leave a partial tree that already has the root, so the parse result is
    // tested as well as the root.
    if (!parsed || !root) {
        if (error)
            *error = parsed ? "no TextureAtlas root" : std::string("bad atlas XML: ") + parsed.description();
        return nullptr;
    }
    auto atlas = std::make_shared<TextureAtlas>(std::move(texture));
    for (auto a : root.attributes()) atlas->_rootAttributes.emplace_back(a.name(), a.value());
    atlas->_imagePath = root.attribute("imagePath").value();
    for (auto sub : root.children("SubTexture")) {
        auto num = [&](const char* k) { return sub.attribute(k).as_double(0); };
        std::string name = sub.attribute("name").value();
        if (name.empty()) continue;  // nothing could ask for it
        Rectangle region{num("x"), num("y"), num("width"), num("height")};
        std::optional<Rectangle> frame;
        // Missing numbers read as 0, and both frame sizes must be above 0: frameWidth="68" without
        // a frameHeight gives the region no frame.
        if (num("frameWidth") > 0 && num("frameHeight") > 0)
            frame = Rectangle{num("frameX"), num("frameY"), num("frameWidth"), num("frameHeight")};
        // Just the exact text "true" sets the flag; "1" or "True" leaves it false.
        atlas->addRegion(name, region, frame, std::string_view(sub.attribute("rotated").value()) == "true");
        // addRegion() has just stored this name with an empty attribute list, so find() cannot
        // miss, and a repeated name ends up with the last element's attributes alone.
        auto& attrs = atlas->_entries.find(name)->second.attributes;
        for (auto a : sub.attributes()) attrs.emplace_back(a.name(), a.value());
    }
    return atlas;
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::filesystem::path& xmlFile,
                                                     std::string* error) {
    auto text = files::readFile(xmlFile);
    if (!text) {
        if (error) *error = "cannot read atlas " + xmlFile.string();
        return nullptr;
    }
    // The picture's name is known only once the XML is parsed, so the atlas starts without a
    // texture and gets it below. Broken XML fails before a picture is loaded.
    auto atlas = fromXml(nullptr, *text, error);
    if (!atlas) return nullptr;
    auto picture = Texture::fromFile(xmlFile.parent_path() / atlas->_imagePath, error);
    if (!picture) return nullptr;
    atlas->_texture = std::move(picture);
    return atlas;
}

void TextureAtlas::addRegion(const std::string& name, Rectangle region, std::optional<Rectangle> frame,
                             bool rotated) {
    // Replaces the whole entry when the name exists, attributes and cached sub-texture included,
    // so the next getTexture() cuts a new one.
    _entries[name] = Entry{region, frame, rotated, {}, nullptr};
}

void TextureAtlas::removeRegion(const std::string& name) {
    auto it = _entries.find(name);
    if (it != _entries.end()) _entries.erase(it);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = _entries.find(name);
    if (it == _entries.end() || !_texture) return nullptr;
    const Entry& e = it->second;
    if (!e.texture) e.texture = Texture::fromTexture(_texture, e.region, e.frame, e.rotated);
    return e.texture;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    // Names sharing a prefix stand side by side in the sorted map, so the walk can stop at the
    // first mismatch. Numbers sort as text: walk_10 comes before walk_2.
    for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Keeps one element per name: without a picture the list is full of nulls, not shorter.
    for (auto& n : getNames(prefix)) out.push_back(getTexture(n));
    return out;
}

std::optional<Rectangle> TextureAtlas::getRegion(std::string_view name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    return it->second.region;
}

// Empty for an unknown name and for a region without a frame; has() tells the two apart.
std::optional<Rectangle> TextureAtlas::getFrame(std::string_view name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    return it->second.frame;
}

bool TextureAtlas::getRotation(std::string_view name) const {
    auto it = _entries.find(name);
    return it != _entries.end() && it->second.rotated;
}

std::string TextureAtlas::rootAttribute(std::string_view key) const {
    return find(_rootAttributes, key);
}

// The pointer leads into the map entry: removeRegion() makes it dangle, and addRegion() with the
// same name changes what it shows.
const TextureAtlas::Attributes* TextureAtlas::attributes(std::string_view name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second.attributes;
}

std::string TextureAtlas::attribute(std::string_view name, std::string_view key) const {
    auto* a = attributes(name);
    return a ? find(*a, key) : std::string();
}

}  // namespace platform::display
