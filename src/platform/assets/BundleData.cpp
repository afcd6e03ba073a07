/*
 * Turns a zlib-compressed JSON description of sprites, 9-slice images and movies into a checked
 * BundleData, and packs such a description back into bytes. fromBytes inflates and parses, then
 * hands the tree to fromJson, which reads the sections through a Reader, checks that linked names
 * exist, and last measures nesting; each of these stages starts only when the ones before it left
 * no error. That order matters, since the nesting walk looks links up without testing them.
 * packBundle runs the same checks first, so a description fromJson refuses is not packed.
 */
#include "platform/assets/BundleData.hpp"

#include <zlib.h>
#include <pugixml.hpp>

#include <cmath>
#include <functional>
#include <set>

namespace platform::assets {

using runtime::Json;

// compressBound gives the worst case for this input length, so one buffer is enough; compress2
// then writes the real length back into size. A failure gives an empty string, which no zlib
// stream is: even empty input yields a header and a checksum.
std::string zlibCompress(std::string_view data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// Inflates in 16 KiB pieces, because a zlib stream does not state its output size. Only a stream
// that reaches its end gives a result: empty, truncated or foreign input gives null, and so does
// output past the limit.
std::optional<std::string> zlibUncompress(std::string_view data, size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buf[16384];
    int rc;
    // Output can still be pending inside zlib when all input is consumed, so the loop also goes on
    // while the last piece filled buf completely.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buf, sizeof buf - z.avail_out);
        // Tested after each piece, so out passes the limit by 16 KiB at most. Overwriting rc also
        // covers Z_STREAM_END, so a stream that ends in the very piece that crosses the limit is
        // refused too.
        if (out.size() > limit) rc = Z_MEM_ERROR;
    } while (rc == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

namespace {

// Checks and reads JSON values, keeping one reason for failure. An absent key is no error: number
// and text then return true and leave out untouched, so the default already in it stands.
struct Reader {
    std::string error;

    bool fail(const std::string& where, const std::string& why) {
        // The first reason wins; failures met later, for instance in the next section, do not
        // replace it. Returning false lets callers write "return fail(...)".
        if (error.empty()) error = where + ": " + why;
        return false;
    }
    bool onlyKeys(const Json& o, const std::string& where, std::initializer_list<const char*> keys) {
        for (auto& [k, v] : o.items()) {
            bool known = false;
            for (auto* key : keys) known = known || k == key;
            if (!known) return fail(where, "unknown key \"" + k + "\"");
        }
        return true;
    }
    bool number(const Json& o, const char* key, const std::string& where, double& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        // Refusing non-finite values is what lets callers preset NAN and read it afterwards as
        // "key absent".
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return fail(where, std::string("\"") + key + "\" is not a number");
        out = it->get<double>();
        return true;
    }
    bool text(const Json& o, const char* key, const std::string& where, std::string& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_string()) return fail(where, std::string("\"") + key + "\" is not a text");
        out = it->get<std::string>();
        return true;
    }

    bool child(const Json& c, const std::string& where, BundleChild& out) {
        if (!c.is_object()) return fail(where, "a child is not an object");
        if (!onlyKeys(c, where,
                      {"image", "sprite", "children", "scale9", "movie", "name", "x", "y", "scaleX", "scaleY",
                       "rotation", "width", "height"}))
            return false;
        // Counted instead of stopping at the first match, so that a child with both "image" and
        // "movie" (2) and one with neither (0) are refused alike below.
        int kinds = 0;
        using K = BundleChild::Kind;
        for (auto [key, kind] : {std::pair{"image", K::Image}, std::pair{"sprite", K::Sprite},
                                 std::pair{"scale9", K::Scale9}, std::pair{"movie", K::Movie}})
            if (c.contains(key)) {
                ++kinds;
                out.kind = kind;
                if (!text(c, key, where, out.ref)) return false;
                if (out.ref.empty()) return fail(where, std::string("\"") + key + "\" is empty");
            }
        if (c.contains("children")) {
            ++kinds;
            out.kind = K::InlineSprite;
            // The path grows with each level, so an error deep inside reads like
            // "sprites/hero[0]/body[2]"; a child without a name shows as "?".
            if (!children(c["children"], where + "/" + (c.value("name", std::string("?"))), out.children))
                return false;
        }
        if (kinds != 1)
            return fail(where, "a child must be exactly one of image, sprite, children, scale9, movie");
        // Width and height have no default number that could mean "not given", so NAN marks
        // absence and the optionals stay empty.
        double w = NAN, h = NAN;
        if (!text(c, "name", where, out.name) || !number(c, "x", where, out.x) ||
            !number(c, "y", where, out.y) || !number(c, "scaleX", where, out.scaleX) ||
            !number(c, "scaleY", where, out.scaleY) || !number(c, "rotation", where, out.rotation) ||
            !number(c, "width", where, w) || !number(c, "height", where, h))
            return false;
        if (!std::isnan(w)) out.width = w;
        if (!std::isnan(h)) out.height = h;
        return true;
    }

    bool children(const Json& list, const std::string& where, std::vector<BundleChild>& out) {
        if (!list.is_array()) return fail(where, "\"children\" is not a list");
        for (size_t i = 0; i < list.size(); ++i) {
            BundleChild c;
            if (!child(list[i], where + "[" + std::to_string(i) + "]", c)) return false;
            out.push_back(std::move(c));
        }
        return true;
    }
};

// Calls fn for each child, a parent before its inline children. Sprites named by link are not
// followed, so this ends even while circular links are still possible.
void collectChildren(const std::vector<BundleChild>& list,
                     const std::function<void(const BundleChild&)>& fn) {
    for (auto& c : list) {
        fn(c);
        collectChildren(c.children, fn);
    }
}

}  // namespace

std::optional<BundleData> BundleData::fromJson(const Json& doc, std::string* error) {
    Reader r;
    BundleData out;
    // The one way out: success means that no error was noted, so a failing path must call r.fail
    // before it returns through here.
    auto done = [&]() -> std::optional<BundleData> {
        if (r.error.empty()) return out;
        if (error) *error = r.error;
        return std::nullopt;
    };
    if (!doc.is_object()) {
        r.fail("bundle", "the document is not an object");
        return done();
    }
    if (!r.onlyKeys(doc, "bundle", {"bundle", "sprites", "scale9", "movies"})) return done();
    // An absent key reads as null and is refused like a wrong number.
    if (doc.value("bundle", Json()) != Json(1)) {
        r.fail("bundle", "\"bundle\" must be 1");
        return done();
    }
    // An absent section is allowed and leaves its map empty. Reading stops at the first bad entry
    // of a section; the following sections still run, and the error test after them ends the
    // parse.
    auto section = [&](const char* key, auto&& readOne) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        if (!it->is_object()) {
            r.fail(key, "is not an object");
            return;
        }
        for (auto& [link, def] : it->items()) {
            std::string where = std::string(key) + "/" + link;
            if (!def.is_object()) {
                r.fail(where, "is not an object");
                return;
            }
            if (!readOne(link, def, where)) return;
        }
    };
    section("sprites", [&](const std::string& link, const Json& def, const std::string& where) {
        if (!r.onlyKeys(def, where, {"children"})) return false;
        SpriteDef s;
        if (def.contains("children") && !r.children(def["children"], where, s.children)) return false;
        out.sprites.emplace(link, std::move(s));
        return true;
    });
    section("scale9", [&](const std::string& link, const Json& def, const std::string& where) {
        if (!r.onlyKeys(def, where, {"texture", "grid"})) return false;
        Scale9Def s;
        // The link doubles as the sub-texture name unless "texture" says otherwise: "panel" with
        // only a grid uses the sub-texture "panel".
        s.texture = link;
        if (!r.text(def, "texture", where, s.texture)) return false;
        auto g = def.find("grid");
        if (g == def.end() || !g->is_array() || g->size() != 4 ||
            !std::all_of(g->begin(), g->end(), [](auto& v) { return v.is_number(); }))
            return r.fail(where, "\"grid\" must be four numbers: x, y, width, height");
        s.x = (*g)[0], s.y = (*g)[1], s.width = (*g)[2], s.height = (*g)[3];
        if (s.width < 0 || s.height < 0) return r.fail(where, "the grid's size is negative");
        out.scale9.emplace(link, std::move(s));
        return true;
    });
    section("movies", [&](const std::string& link, const Json& def, const std::string& where) {
        if (!r.onlyKeys(def, where, {"frames", "fps", "loop"})) return false;
        MovieDef m;
        auto f = def.find("frames");
        if (f == def.end() || !f->is_array() || f->empty() ||
            !std::all_of(f->begin(), f->end(), [](auto& v) { return v.is_string(); }))
            return r.fail(where, "\"frames\" must be a list of sub-texture names");
        for (auto& v : *f) m.frames.push_back(v.template get<std::string>());
        // Without "fps" the movie's rate stays unset, and Bundle::createMovieClip falls back to
        // the rate its bundle was made with.
        double fps = NAN;
        if (!r.number(def, "fps", where, fps)) return false;
        if (!std::isnan(fps)) {
            if (!(fps > 0)) return r.fail(where, "\"fps\" must be above 0");
            m.fps = fps;
        }
        if (def.contains("loop")) {
            if (!def["loop"].is_boolean()) return r.fail(where, "\"loop\" is not true or false");
            m.loop = def["loop"].template get<bool>();
        }
        out.movies.emplace(link, std::move(m));
        return true;
    });
    if (!r.error.empty()) return done();

    // Every link a child names must exist, and no sprite may contain itself.
    for (auto& [name, s] : out.sprites) {
        const std::string& link = name;  // clang before 16 cannot capture a structured binding
        // Image names are not checked here, because they refer to the atlas, which this function
        // does not have; packBundle checks them when it is given the atlas XML.
        collectChildren(s.children, [&](const BundleChild& c) {
            using K = BundleChild::Kind;
            if (c.kind == K::Sprite && !out.sprites.count(c.ref))
                r.fail("sprites/" + link, "no sprite \"" + c.ref + "\"");
            if (c.kind == K::Scale9 && !out.scale9.count(c.ref))
                r.fail("sprites/" + link, "no 9-slice image \"" + c.ref + "\"");
            if (c.kind == K::Movie && !out.movies.count(c.ref))
                r.fail("sprites/" + link, "no movie \"" + c.ref + "\"");
        });
    }
    if (!r.error.empty()) return done();
    // Each sprite's height (levels of children below it) once, through a walk that stops at the
    // bound, so that a long chain of links cannot run the stack out either.
    constexpr int Open = -1;
    // A link missing from the map is unvisited, Open means its walk is still under way further up
    // the stack, and any other value is its finished height. Sprites shared by many parents are
    // therefore walked once.
    std::map<std::string, int, std::less<>> height;
    auto tooDeep = [&](const std::string& link) {
        r.fail("sprites/" + link, "nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return -1;
    };
    std::function<int(const std::vector<BundleChild>&, int, const std::string&)> walk;
    // Gives the height of a linked sprite, or -1 once an error is noted. Meeting an Open link
    // means the walk came back to a sprite it is still inside. A height does not depend on depth,
    // so it can be reused wherever the link appears.
    std::function<int(const std::string&, int)> visit = [&](const std::string& link, int depth) {
        auto [it, fresh] = height.try_emplace(link, Open);
        if (!fresh) {
            if (it->second != Open) return it->second;
            r.fail("sprites/" + link, "the sprite contains itself");
            return -1;
        }
        // The lookup cannot miss: the link check above has already refused names without a sprite.
        int h = walk(out.sprites.find(link)->second.children, depth, link);
        height[link] = h;
        return h;
    };
    // Gives the levels below a list that itself sits at depth: 0 for an empty list, 1 for children
    // without children. Inline sprites recurse directly, linked ones through visit.
    walk = [&](const std::vector<BundleChild>& list, int depth, const std::string& link) {
        int h = 0;
        for (auto& c : list) {
            if (depth + 1 > kMaxDepth) return tooDeep(link);
            int below = 0;
            if (c.kind == BundleChild::Kind::Sprite) below = visit(c.ref, depth + 1);
            if (c.kind == BundleChild::Kind::InlineSprite) below = walk(c.children, depth + 1, link);
            if (below < 0) return -1;
            // A remembered height skips the walk, so the test at the top of the loop never sees
            // those levels. A sprite of height 60 linked from a list at depth 49 gives 49 + 1 + 60
            // = 110, past 100, and is refused here.
            if (depth + 1 + below > kMaxDepth) return tooDeep(link);
            h = std::max(h, 1 + below);
        }
        return h;
    };
    // Starts from every sprite, since some may be linked by no other. The first -1 ends the loop:
    // the reason is noted, and the failed link keeps -1, the same value as Open.
    for (auto& [link, s] : out.sprites)
        if (visit(link, 0) < 0) break;
    return done();
}

std::optional<BundleData> BundleData::fromBytes(std::string_view bytes, std::string* error) {
    auto text = zlibUncompress(bytes);
    if (!text) {
        if (error) *error = "the data file is not zlib-compressed";
        return std::nullopt;
    }
    std::string why;
    auto doc = runtime::parseJsonTree(*text, &why);
    if (!doc) {
        if (error) *error = "the data file does not hold JSON: " + why;
        return std::nullopt;
    }
    return fromJson(*doc, error);
}

// Links to other sprites need no following, because each linked sprite is an entry of the same map
// and gets its own turn. The set sorts the names and drops duplicates.
std::vector<std::string> BundleData::textureNames() const {
    std::set<std::string> names;
    for (auto& [link, s] : sprites)
        collectChildren(s.children, [&](const BundleChild& c) {
            if (c.kind == BundleChild::Kind::Image) names.insert(c.ref);
        });
    for (auto& [link, s] : scale9) names.insert(s.texture);
    for (auto& [link, m] : movies) names.insert(m.frames.begin(), m.frames.end());
    return {names.begin(), names.end()};
}

std::optional<std::string> packBundle(std::string_view description, std::string_view atlasXml,
                                      std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    auto doc = runtime::parseJsonTree(description, &why);
    if (!doc) return fail("the description is not JSON: " + why);
    auto data = BundleData::fromJson(*doc, &why);
    if (!data) return fail(why);
    // An empty atlas XML skips this check, and the description is packed on its own.
    if (!atlasXml.empty()) {
        pugi::xml_document atlas;
        if (!atlas.load_buffer(atlasXml.data(), atlasXml.size()) ||
            std::string_view(atlas.document_element().name()) != "TextureAtlas")
            return fail("the atlas is not a texture atlas XML");
        std::set<std::string, std::less<>> have;
        for (auto sub : atlas.document_element().children("SubTexture"))
            have.insert(sub.attribute("name").value());
        // Covers movie frames and 9-slice textures as well as images; the first missing name is
        // the one reported.
        for (auto& name : data->textureNames())
            if (!have.count(name)) return fail("the atlas has no sub-texture \"" + name + "\"");
    }
    // Written compact: the file ships inside the game.
    return zlibCompress(doc->dump());
}

}  // namespace platform::assets
