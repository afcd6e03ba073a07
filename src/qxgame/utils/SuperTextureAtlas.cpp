/*
 * Spreads a picture and its XML entries over packed pages and answers lookups across them. The
 * constructor gathers the entries with a real area and calls fillPage until each is placed or
 * dropped; fillPage copies pixels, writes the new positions into a fresh XML text, and both go to
 * TextureAtlas::fromXml. The lookups share two helpers: fromHolder for a single name and
 * fromFirstNonEmpty for a prefix. Both ask the first page before the further ones, so page order
 * decides which page answers.
 */
#include "qxgame/utils/SuperTextureAtlas.hpp"

#include <sstream>

#include <pugixml.hpp>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/utils/MaxRectsBinPack.hpp"

namespace qxgame::utils {

using namespace platform;
using display::Texture;
using display::TextureAtlas;

namespace {

// The xml describes positions in this very texture, so the two are handed on as a pair.
struct Page {
    std::shared_ptr<Texture> texture;
    std::string xml;
};

// Attributes are text; the number is cut to an int32 because pixel loops and the packer work in
// whole pixels.
int32_t intAttr(const pugi::xml_node& e, const char* a) {
    return runtime::doubleToInt32(runtime::stringToNumber(e.attribute(a).value()));
}

// Fills pages from `from` on; returns the page and moves `from` past what it placed.
Page fillPage(const display::TextureData& src, const std::vector<pugi::xml_node>& entries, size_t& from,
              int side) {
    // Four bytes a pixel, zeroed so that gaps between entries stay transparent; a side of 2048
    // takes 16,777,216 bytes. The cast comes first so the product is worked out in size_t.
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 0);
    MaxRectsBinPack pack(side, side);
    pugi::xml_document doc;
    // Our atlas reader wants its own root name; the entries are copied as they were.
    auto root = doc.append_child("TextureAtlas");
    size_t i = from;
    for (; i < entries.size(); ++i) {
        const auto& e = entries[i];
        int32_t w = intAttr(e, "width"), h = intAttr(e, "height");
        // The packer answers a rectangle without area when nothing fits. Entries of zero width or
        // height were filtered out by the constructor, so such an answer can only mean that this
        // page has no room. Filling stops there, even if a later, smaller entry would fit, which
        // lets one index mark where the next page begins.
        PackRect r = pack.insert(w, h, MaxRectsBinPack::BOTTOMLEFTRULE);
        if (r.width == 0 || r.height == 0) break;
        int32_t sx = intAttr(e, "x"), sy = intAttr(e, "y");
        for (int32_t row = 0; row < h; ++row)
            for (int32_t col = 0; col < w; ++col) {
                int32_t x = sx + col, y = sy + row;
                // An entry may reach past the edge of the picture; those pixels are skipped and
                // stay transparent instead of being read out of bounds.
                if (x < 0 || y < 0 || x >= src.width() || y >= src.height()) continue;
                // Rows lie one after another: in a picture 512 wide, the pixel at x 3, y 2 starts
                // at byte (2 * 512 + 3) * 4 = 4108.
                const uint8_t* s = &src.pixels()[(static_cast<size_t>(y) * src.width() + x) * 4];
                uint8_t* d = &px[(static_cast<size_t>(r.y + row) * side + r.x + col) * 4];
                std::copy(s, s + 4, d);
            }
        // The copy keeps its name and other attributes; just the place and size are rewritten to
        // match the page. An attribute that is missing is added first, since a value can't be set
        // on one that doesn't exist.
        auto copy = root.append_copy(e);
        for (auto [k, v] : {std::pair{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}) {
            if (!copy.attribute(k)) copy.append_attribute(k);
            copy.attribute(k).set_value(v);
        }
    }
    // Index of the first entry not placed, or the entry count when all were.
    from = i;
    std::ostringstream ss;
    doc.save(ss, "", pugi::format_raw);
    return {Texture::fromPixels(side, side, std::move(px), true), ss.str()};
}

}  // namespace

SuperTextureAtlas::SuperTextureAtlas(const display::TextureData& source, const pugi::xml_node& xml,
                                     std::string textureType)
    : _textureType(std::move(textureType)) {
    std::vector<pugi::xml_node> entries;
    for (auto e : xml.children())
        if (e.type() == pugi::node_element && intAttr(e, "width") != 0 && intAttr(e, "height") != 0)
            entries.push_back(e);
    size_t at = 0;
    bool first = true;
    // The test on first makes one page even for an empty list, so a first page is still built when
    // the description names nothing.
    while (at < entries.size() || first) {
        size_t before = at;
        int side = first ? 2048 : size;
        Page page = fillPage(source, entries, at, side);
        auto atlas = TextureAtlas::fromXml(page.texture, page.xml);
        if (first) {
            _first = atlas;
        } else if (atlas) {
            _textureAtlas.push_back(atlas);
        }
        // An empty pass over the first page drops nothing, because the entry still gets a try on a
        // further page. With size at 1024, an entry 1500 wide that heads a further page leaves at
        // unchanged, is logged and skipped, and the next page starts with the entry after it.
        if (at == before && at < entries.size() && !first) {
            runtime::trace("图集条目过大，无法分页：" + std::string(entries[at].attribute("name").value()));
            ++at;  // an entry no page can hold would stop every page at the same place
        }
        first = false;
    }
}

}  // namespace qxgame::utils

namespace qxgame::utils {

// The first page that holds the name answers; the first page first, then the others in order.
template <class F>
static auto fromHolder(const std::shared_ptr<TextureAtlas>& first,
                       const std::vector<std::shared_ptr<TextureAtlas>>& rest, std::string_view name, F ask)
    -> decltype(ask(*first)) {
    // has() is asked before the real question, so an answer that is itself empty still comes from
    // the page that owns the name.
    if (first && first->has(name)) return ask(*first);
    for (auto& p : rest)
        if (p->has(name)) return ask(*p);
    // The empty value of whatever ask returns: a null texture or an empty optional.
    return {};
}

// The first page with any entry of the prefix answers; every page asked appends to out.
template <class T, class F>
static std::vector<T> fromFirstNonEmpty(const std::shared_ptr<TextureAtlas>& first,
                                        const std::vector<std::shared_ptr<TextureAtlas>>& rest,
                                        std::vector<T>* out, F ask) {
    std::vector<T> result;
    auto tryPage = [&](const TextureAtlas& a) {
        result = ask(a);
        // out is added to, never cleared, so a caller can collect several prefixes in one list; it
        // may be null.
        if (out) out->insert(out->end(), result.begin(), result.end());
        return !result.empty();
    };
    if (first && tryPage(*first)) return result;
    for (auto& p : rest)
        if (tryPage(*p)) return result;
    return result;
}

void SuperTextureAtlas::dispose() {
    _textureAtlas.clear();
    _first = nullptr;
}

std::shared_ptr<Texture> SuperTextureAtlas::getTexture(std::string_view name) const {
    return fromHolder(_first, _textureAtlas, name, [&](const TextureAtlas& a) { return a.getTexture(name); });
}

std::optional<display::Rectangle> SuperTextureAtlas::getFrame(std::string_view name) const {
    return fromHolder(_first, _textureAtlas, name, [&](const TextureAtlas& a) { return a.getFrame(name); });
}

std::optional<display::Rectangle> SuperTextureAtlas::getRegion(std::string_view name) const {
    return fromHolder(_first, _textureAtlas, name, [&](const TextureAtlas& a) { return a.getRegion(name); });
}

bool SuperTextureAtlas::getRotation(std::string_view name) const {
    // A plain false can't tell "not rotated" from "not here", so the search goes on until some
    // page says true.
    if (_first && _first->getRotation(name)) return true;
    for (auto& p : _textureAtlas)
        if (p->getRotation(name)) return true;
    return false;
}

std::vector<std::string> SuperTextureAtlas::getNames(std::string_view prefix,
                                                     std::vector<std::string>* out) const {
    return fromFirstNonEmpty(_first, _textureAtlas, out,
                             [&](const TextureAtlas& a) { return a.getNames(prefix); });
}

std::vector<std::shared_ptr<Texture>> SuperTextureAtlas::getTextures(
    std::string_view prefix, std::vector<std::shared_ptr<Texture>>* out) const {
    return fromFirstNonEmpty(_first, _textureAtlas, out,
                             [&](const TextureAtlas& a) { return a.getTextures(prefix); });
}

}  // namespace qxgame::utils
