/*
 * Turns a bitmap font description, as text lines or XML, into glyph metrics with sub-textures of
 * one page picture, and sets text as a sprite with one image per drawn glyph. Both forms feed the
 * same handler in parse. fromFile parses twice: first to learn the name of the page picture, then
 * with that picture loaded. createSprite has layout place the glyphs in the font's own units and
 * scales the result afterwards. A registry keeps fonts by name.
 */
#include "platform/display/BitmapFont.hpp"

#include <cmath>
#include <sstream>

#include <pugixml.hpp>

#include "platform/display/Image.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"

namespace platform::display {

namespace {

// "char id=65 x=2 ..." into the tag and its key=value pairs; values may be quoted.
std::string splitLine(std::string_view line, std::map<std::string, std::string, std::less<>>& kv) {
    // The caller reuses one map for all lines, so the pairs of the line before must go.
    kv.clear();
    size_t i = 0;
    auto skip = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skip();
    size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    std::string tag(line.substr(tagStart, i - tagStart));
    while (i < line.size()) {
        skip();
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // A word without "=" is dropped, and reading goes on after it.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line; i then lies past the end,
            // which ends the loop.
            if (end == std::string_view::npos) end = line.size();
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(start, i - start);
        }
        if (!key.empty()) kv[key] = value;
    }
    return tag;
}

// A missing key and a NaN both count as 0, so entries may leave fields out.
double num(const std::map<std::string, std::string, std::less<>>& kv, std::string_view key) {
    auto it = kv.find(key);
    if (it == kv.end()) return 0;
    double n = runtime::stringToNumber(it->second);
    return std::isnan(n) ? 0 : n;
}

// Glyph ids are character codes; a value out of that range would not fit the int it is kept in.
bool charCode(const std::map<std::string, std::string, std::less<>>& kv, std::string_view tag,
              std::string_view key, int& out, std::string* error) {
    // A missing key gives 0, which is in range. The error branch is therefore reached only when
    // the key exists, and its find() can be dereferenced.
    double n = num(kv, key);
    if (n >= 0 && n <= 0x10FFFF) {
        out = static_cast<int>(n);
        return true;
    }
    if (error)
        *error = std::string(tag) + " " + std::string(key) + "=" + kv.find(key)->second +
                 " is not a character code";
    return false;
}

// Built on first use, so it exists however early a font is registered.
std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> fonts;
    return fonts;
}

}  // namespace

// With a null page the glyphs get metrics but no textures. The first bad entry ends the parse with
// null, while unknown tags are passed over.
std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view fnt, std::shared_ptr<Texture> page,
                                              std::string* error) {
    auto font = std::make_shared<BitmapFont>();
    using Pairs = std::map<std::string, std::string, std::less<>>;
    // One entry of either form: the tag and its key=value pairs; false on a broken value.
    auto take = [&](const std::string& tag, Pairs& kv) {
        if (tag == "info") {
            font->_name = kv.count("face") ? kv["face"] : "";
            // A negative size counts by its amount: size=-32 gives 32.
            font->_size = std::abs(num(kv, "size"));
        } else if (tag == "common") {
            font->_lineHeight = num(kv, "lineHeight");
            font->_base = num(kv, "base");
        } else if (tag == "page") {
            if (num(kv, "id") == 0) font->_pageFile = kv["file"];
        } else if (tag == "char") {
            Glyph g;
            if (!charCode(kv, tag, "id", g.id, error)) return false;
            // Only the first page's picture is loaded: a glyph elsewhere would draw the wrong art.
            if (num(kv, "page") != 0) {
                if (error)
                    *error = "char id=" + kv["id"] + " is on page " + kv["page"] + "; only page 0 is read";
                return false;
            }
            g.region = {num(kv, "x"), num(kv, "y"), num(kv, "width"), num(kv, "height")};
            g.xOffset = num(kv, "xoffset");
            g.yOffset = num(kv, "yoffset");
            g.xAdvance = num(kv, "xadvance");
            // A repeated id replaces the earlier glyph together with its kerning.
            font->_glyphs[g.id] = std::move(g);
        } else if (tag == "kerning") {
            int first = 0, second = 0;
            if (!charCode(kv, tag, "first", first, error) || !charCode(kv, tag, "second", second, error))
                return false;
            // Kerning is stored on the second glyph under the first one's id, because layout looks
            // back from the glyph it is placing. A pair whose second glyph is not known yet is
            // dropped, so the chars have to come before the kernings.
            auto it = font->_glyphs.find(second);
            if (it != font->_glyphs.end()) it->second.kerning[first] = num(kv, "amount");
        }
        return true;
    };
    Pairs kv;
    // Skips a UTF-8 byte order mark along with blanks; the first character after them chooses the
    // form. Empty input takes the text branch and fails below for want of glyphs.
    size_t lead = fnt.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (lead != std::string_view::npos && fnt[lead] == '<') {
        // The XML form: the same entries as elements, grouped under <pages>, <chars>, <kernings>.
        pugi::xml_document doc;
        auto res = doc.load_buffer(fnt.data(), fnt.size());
        if (!res || std::string_view(doc.document_element().name()) != "font") {
            if (error)
                *error = res ? std::string("the root element is <") + doc.document_element().name() +
                                   ">, not <font>"
                             : std::string("not XML: ") + res.description();
            return nullptr;
        }
        auto takeElement = [&](pugi::xml_node n) {
            kv.clear();
            for (auto a : n.attributes()) kv[a.name()] = a.value();
            return take(n.name(), kv);
        };
        for (auto n : doc.document_element().children()) {
            std::string_view group = n.name();
            if (group == "pages" || group == "chars" || group == "kernings") {
                for (auto entry : n.children())
                    if (entry.type() == pugi::node_element && !takeElement(entry)) return nullptr;
            } else if (n.type() == pugi::node_element && !takeElement(n)) {
                return nullptr;
            }
        }
    } else {
        size_t pos = 0;
        while (pos < fnt.size()) {
            size_t end = fnt.find('\n', pos);
            if (end == std::string_view::npos) end = fnt.size();
            std::string tag = splitLine(fnt.substr(pos, end - pos), kv);
            pos = end + 1;
            // A blank line has an empty tag, which take() accepts and ignores.
            if (!take(tag, kv)) return nullptr;
        }
    }
    if (font->_glyphs.empty()) {
        if (error) *error = "bitmap font without glyphs";
        return nullptr;
    }
    // createSprite divides by the size, so it must end up above 0. With no size and lineHeight=20
    // both become 20; with neither, both become 1.
    if (font->_size <= 0) font->_size = font->_lineHeight > 0 ? font->_lineHeight : 1;
    if (font->_lineHeight <= 0) font->_lineHeight = font->_size;
    // Glyphs without an area, such as a blank, keep a null texture: layout still advances over
    // them, and createSprite draws nothing.
    if (page)
        for (auto& [id, g] : font->_glyphs)
            if (g.region.width > 0 && g.region.height > 0) g.texture = Texture::fromTexture(page, g.region);
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::filesystem::path& file, std::string* error) {
    auto text = files::readFile(file);
    if (!text) {
        if (error) *error = "cannot read bitmap font " + file.string();
        return nullptr;
    }
    auto metrics = parse(*text, nullptr, error);
    if (!metrics) {
        if (error) *error = file.string() + ": " + *error;
        return nullptr;
    }
    // The page name is taken relative to the font file's folder.
    auto page = Texture::fromFile(file.parent_path() / metrics->_pageFile, error);
    if (!page) return nullptr;
    return parse(*text, page, error);
}

const BitmapFont::Glyph* BitmapFont::glyph(int id) const {
    auto it = _glyphs.find(id);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// Fills out with glyph positions in font units and returns whether the text fits the box in both
// directions. Text that does not fit is still placed in full.
bool BitmapFont::layout(std::u32string_view text, double width, double height, double scale, bool kerning,
                        std::string_view hAlign, std::string_view vAlign, std::vector<Placed>& out) const {
    out.clear();
    // The box is scaled instead of the glyphs: 100 wide at scale 0.5 is 200 font units.
    double boxW = width / scale, boxH = height / scale;
    struct Line {
        size_t begin, end;  // into out
        double width;
    };
    std::vector<Line> lines;
    // Both are indexes into out; SIZE_MAX means the line has no blank to break at.
    size_t lineStart = 0, lastBlank = SIZE_MAX;
    double x = 0, y = 0;
    int previous = -1;
    bool fits = true, breakPending = false;
    // Closes the line at index end. It has to run before glyphs of the next line are added, since
    // that line starts at the same index.
    auto finish = [&](size_t end, double w) {
        lines.push_back({lineStart, end, w});
        lineStart = end;
        y += _lineHeight;
        x = 0;
        previous = -1;
        lastBlank = SIZE_MAX;
        breakPending = false;
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            // If a break is already pending, the newline closes that same line, so the two make
            // one break.
            finish(out.size(), x);
            continue;
        }
        const Glyph* g = glyph(static_cast<int>(c));
        // A character the font lacks leaves no gap, and previous stays, so the glyphs around it
        // are kerned as neighbours.
        if (!g) continue;
        double kern = 0;
        if (kerning && previous >= 0) {
            auto k = g->kerning.find(previous);
            if (k != g->kerning.end()) kern = k->second;
        }
        // A blank that overflows ends the line and is not drawn, nor are the blanks after it;
        // the line breaks when a glyph follows, so trailing blanks add no empty line.
        if (c == U' ' && (breakPending || (x + kern + g->xAdvance > boxW && x > 0))) {
            breakPending = true;
            continue;
        }
        if (breakPending) {
            finish(out.size(), x);
            // The kerning was looked up against a glyph that is now on the line above.
            kern = 0;
        }
        // x > 0 lets a glyph wider than the box stand at the start of a line; otherwise it would
        // only leave empty lines behind.
        if (x + kern + g->xAdvance > boxW && x > 0) {
            if (lastBlank != SIZE_MAX && lastBlank > lineStart) {
                // Carry the word after the last blank to the next line.
                size_t blank = lastBlank;
                // Read before out is cut: the line ends where the blank stood, and the blank
                // itself is dropped.
                double lineWidth = out[blank].x;
                std::vector<Placed> carried(out.begin() + blank + 1, out.end());
                out.resize(blank);
                finish(out.size(), lineWidth);
                // Where the carried word began on the old line. If that was 60, each of its glyphs
                // moves 60 to the left, which keeps their spacing; y has already been moved down
                // by finish().
                double shift = carried.empty() ? 0 : carried.front().x - carried.front().glyph->xOffset;
                for (auto& p : carried) out.push_back({p.glyph, p.x - shift, y + p.glyph->yOffset});
                if (!out.empty() && out.size() > lineStart) {
                    const Placed& last = out.back();
                    // The pen goes behind the carried part of the word, where the current glyph
                    // follows. With nothing carried, x stays at 0.
                    x = last.x - last.glyph->xOffset + last.glyph->xAdvance;
                }
            } else {
                finish(out.size(), x);
            }
        } else {
            x += kern;
        }
        // Taken before the push, so it is the index the blank is about to get.
        if (c == U' ') lastBlank = out.size();
        out.push_back({g, x + g->xOffset, y + g->yOffset});
        x += g->xAdvance;
        previous = g->id;
        if (x > boxW) fits = false;
    }
    // The last line has no break to close it. Empty text therefore counts as one line.
    lines.push_back({lineStart, out.size(), x});
    double textH = lines.size() * _lineHeight;
    if (textH > boxH) fits = false;
    // Negative when the text is too tall: 70 centred in 50 starts at -10 and sticks out evenly
    // above and below.
    double dy = vAlign == "bottom" ? boxH - textH : vAlign == "center" ? (boxH - textH) / 2 : 0;
    for (auto& l : lines) {
        double dx = hAlign == "right" ? boxW - l.width : hAlign == "center" ? (boxW - l.width) / 2 : 0;
        for (size_t i = l.begin; i < l.end; ++i) out[i].x += dx, out[i].y += dy;
    }
    return fits;
}

std::shared_ptr<Sprite> BitmapFont::createSprite(double width, double height, std::string_view text,
                                                 double fontSize, uint32_t color, std::string_view hAlign,
                                                 std::string_view vAlign, bool autoScale,
                                                 bool kerning) const {
    std::u32string chars = runtime::utf8Decode(text);
    std::vector<Placed> placed;
    double size = fontSize > 0 ? fontSize : _size;
    // Each round lays the text out afresh, so placed matches the final size. From 20 it tries 20,
    // 19, 18 and so on, and stops when the text fits or a layout at 3 or less has been tried.
    // Without autoScale there is one round.
    while (!layout(chars, width, height, size / _size, kerning, hAlign, vAlign, placed) && autoScale &&
           size > 3)
        size -= 1;
    double scale = size / _size;
    auto sprite = std::make_shared<Sprite>();
    for (auto& p : placed) {
        if (!p.glyph->texture) continue;
        auto img = Image::create(p.glyph->texture);
        img->setX(p.x * scale);
        img->setY(p.y * scale);
        img->setScale(scale);
        img->setColor(color);
        // The image for id 65 is named "A".
        img->setName(runtime::utf8Encode(static_cast<char32_t>(p.glyph->id)));
        sprite->addChild(img);
    }
    return sprite;
}

void registerBitmapFont(std::shared_ptr<BitmapFont> font, std::string name) {
    if (!font) return;
    // An empty name falls back to the font's own face name; a font already held under the name is
    // replaced.
    if (name.empty()) name = font->name();
    registry()[name] = std::move(font);
}

void unregisterBitmapFont(const std::string& name) {
    registry().erase(name);
}

// The registry remains the owner: replacing or unregistering the font may destroy what this points
// to.
BitmapFont* bitmapFont(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

}  // namespace platform::display
