// Draws pictures from JSON descriptions and packs each description into one atlas (PNG and
// atlas XML). See README.md for the description format.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "platform/display/Fonts.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/runtime/Convert.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs each description through buildAtlas, which gives every frame of every picture a canvas of
// its own. drawShape moves a shape to its place in that frame and paints it through drawPath or
// drawText, which both end in Canvas::blend. The finished canvases are then packed on shelves,
// copied into one sheet and written as a PNG, with atlas XML or font text beside it unless the
// picture is plain. Colours have straight alpha here, are premultiplied on the canvas and become
// straight again in the sheet. Reported errors end the process through fail, so files of earlier
// descriptions stay.
struct Color {
    double r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

struct Canvas {
    int w, h;
    std::vector<double> px;  // premultiplied RGBA, 0..1
    Canvas(int w, int h) : w(w), h(h), px(static_cast<size_t>(w) * h * 4, 0.0) {}
    // Source-over on premultiplied values: opaque white at coverage 0.5 on an empty pixel stores
    // 0.5 in all four channels. Pixels outside the canvas are dropped, so callers may paint past
    // the border.
    void blend(int x, int y, const Color& c, double coverage) {
        if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0) return;
        double a = c.a * coverage;
        double* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }
};

struct Pt {
    double x, y;
};

// Being noreturn, it lets callers use a value straight after the check that rejects it. It leaves
// through std::exit, so the callers' local objects are not destroyed.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "demo-art: %s\n", what.c_str());
    std::exit(1);
}

// The length includes the leading sign, so the pairs start at 1, 3, 5 and 7. "#ff8000" gives 1,
// 128/255 = 0.502 and 0, with alpha 1 because there is no fourth pair.
Color parseColor(const json& j, const std::string& where) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) fail(where + ": colour " + s + " is not #rrggbb or #rrggbbaa");
    auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0};
}

double distToSegment(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    // len is the squared length. Clamping t to the segment's ends gives strokes round caps and
    // joints: for p (5,3) and a segment from (0,0) to (4,0), t is 1.25, becomes 1, and the
    // distance is 3.16. A segment of no length counts as the point a.
    double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Even-odd rule: each edge crossed by a ray to the right flips the result, so overlapping parts of
// an outline can become holes. An edge counts only when its ends lie on different sides of p.y,
// which also keeps horizontal edges out of the division.
bool inside(const std::vector<Pt>& poly, Pt p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// Fills and strokes an outline with 4 x 4 samples a pixel.
void drawPath(Canvas& c, const std::vector<Pt>& pts, bool closed, const Color* fill, const Color* stroke,
              double lineWidth) {
    // The bounding box starts from the first point, so an empty outline has to leave here.
    if (pts.empty()) return;
    double minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (auto& p : pts)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
        maxY = std::max(maxY, p.y);
    // A stroke reaches half its width beyond the points; growing the box by the whole width leaves
    // room to spare.
    double grow = stroke ? lineWidth : 0;
    int x0 = std::max(0, int(std::floor(minX - grow))), x1 = std::min(c.w - 1, int(std::ceil(maxX + grow)));
    int y0 = std::max(0, int(std::floor(minY - grow))), y1 = std::min(c.h - 1, int(std::ceil(maxY + grow)));
    // A closed path has one more segment, from the last point back to the first, which the modulo
    // below reaches. A single open point has none and draws nothing.
    size_t segments = closed ? pts.size() : pts.size() - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int inFill = 0, onStroke = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Pt p{x + (sx + 0.5) / 4, y + (sy + 0.5) / 4};
                    if (fill && closed && inside(pts, p)) ++inFill;
                    if (stroke) {
                        for (size_t i = 0; i < segments; ++i)
                            if (distToSegment(p, pts[i], pts[(i + 1) % pts.size()]) <= lineWidth / 2) {
                                // One hit is enough: counting a sample again for a neighbouring
                                // segment would push the coverage above 16 of 16.
                                ++onStroke;
                                break;
                            }
                    }
                }
            // The fill goes first so that the stroke covers its edge. With 8 of 16 samples hit,
            // the pixel gets coverage 0.5.
            if (fill) c.blend(x, y, *fill, inFill / 16.0);
            if (stroke) c.blend(x, y, *stroke, onStroke / 16.0);
        }
}

std::vector<Pt> roundRect(double x, double y, double w, double h, double r) {
    // Corners can't be larger than half the shorter side, or opposite arcs would cross.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    std::vector<Pt> out;
    const Pt centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 8; ++i) {
            // Angles are quarter turns with y pointing down: corner 0, top right, runs from -90 to
            // 0 degrees, corner 1 from 0 to 90, and so on clockwise. The 4 x 9 points need no
            // extra ones for the straight sides, since closing the path joins the arcs.
            double a = (k - 1 + i / 8.0) * std::numbers::pi / 2;
            out.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
    return out;
}

std::vector<Pt> ellipse(double x, double y, double w, double h) {
    std::vector<Pt> out;
    for (int i = 0; i < 64; ++i) {
        // The 64 corners lie on the ellipse inside the box x, y, w, h. The angle stops one step
        // short of a full turn, so the first point isn't repeated.
        double a = i * 2 * std::numbers::pi / 64;
        out.push_back({x + w / 2 + w / 2 * std::cos(a), y + h / 2 + h / 2 * std::sin(a)});
    }
    return out;
}

void drawText(Canvas& c, const std::string& text, double cx, double cy, int size, const Color& color) {
    TTF_Font* font = platform::display::openFont("黑体", size, false);
    if (!font) fail("no font for labels");
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // A label that can't be rendered is left out without an error, unlike a missing font, which
    // ends the run.
    if (!s) return;
    // In this format alpha is the top byte of each 32-bit value, which the shift by 24 below
    // relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return;
    int ox = int(std::lround(cx - argb->w / 2.0)), oy = int(std::lround(cy - argb->h / 2.0));
    for (int y = 0; y < argb->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four bytes a pixel.
        auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // The text was rendered white, so just its alpha is used, as coverage for the wanted
        // colour.
        for (int x = 0; x < argb->w; ++x) c.blend(ox + x, oy + y, color, (row[x] >> 24) / 255.0);
    }
    SDL_FreeSurface(argb);
}

// Where a shape sits in frame i of n.
struct Motion {
    double dx = 0, dy = 0, angle = 0, scale = 1;
    Pt pivot;
    // Scales and turns about the pivot first and shifts last, so dx and dy are neither scaled nor
    // turned. With pivot (10,10), scale 2, a quarter turn and dx 3, the point (12,10) lands on
    // (13,14). The angle is in radians and turns clockwise on screen.
    Pt apply(Pt p) const {
        double x = (p.x - pivot.x) * scale, y = (p.y - pivot.y) * scale;
        double cs = std::cos(angle), sn = std::sin(angle);
        return {pivot.x + x * cs - y * sn + dx, pivot.y + x * sn + y * cs + dy};
    }
};

void drawShape(Canvas& c, const json& s, int frame, int frames, const std::string& where) {
    if (s.contains("only")) {
        auto only = s["only"].get<std::vector<int>>();
        if (std::find(only.begin(), only.end(), frame) == only.end()) return;
    }
    // t never reaches 1, so the last frame leads into frame 0 without showing it twice. Four
    // frames give waves of 0, 1, 0 and -1; a single frame has wave 0 and stays at rest.
    double t = frames > 0 ? double(frame) / frames : 0, wave = std::sin(2 * std::numbers::pi * t);
    Motion m;
    // dx and dy add up frame by frame, while bob, swing and grow follow the wave and come back.
    m.dx = s.value("dx", 0.0) * frame;
    m.dy = s.value("dy", 0.0) * frame + s.value("bob", 0.0) * wave;
    m.angle = s.value("swing", 0.0) * wave * std::numbers::pi / 180;
    // A grow of 0.2 peaks at scale 1.2 and bottoms out at 0.8.
    m.scale = 1 + s.value("grow", 0.0) * wave;
    m.pivot = {c.w / 2.0, c.h / 2.0};
    if (s.contains("pivot")) m.pivot = {s["pivot"][0].get<double>(), s["pivot"][1].get<double>()};

    std::string type = s.value("type", "");
    Color fill, stroke;
    bool hasFill = s.contains("color"), hasStroke = s.contains("outline");
    if (hasFill) fill = parseColor(s["color"], where);
    if (hasStroke) stroke = parseColor(s["outline"], where);
    double lineWidth = s.value("lineWidth", 1.0) * m.scale;
    double x = s.value("x", 0.0), y = s.value("y", 0.0), w = s.value("width", 0.0),
           h = s.value("height", 0.0);
    std::vector<Pt> pts;
    bool closed = true;
    if (type == "rect") {
        pts = roundRect(x, y, w, h, s.value("radius", 0.0));
    } else if (type == "ellipse") {
        pts = ellipse(x, y, w, h);
    } else if (type == "polygon" || type == "line") {
        for (auto& p : s.at("points")) pts.push_back({p[0].get<double>(), p[1].get<double>()});
        if (type == "line") {
            closed = false;
            // A line that has a color but no outline is stroked in that color, since drawPath
            // never fills an open path.
            if (!hasStroke && hasFill) stroke = fill, hasStroke = true, hasFill = false;
        }
    } else if (type == "text") {
        // For text, x and y are the centre, not the top left corner. Swing moves that centre about
        // the pivot, but the letters stay upright.
        Pt at = m.apply({x, y});
        drawText(c, s.value("text", ""), at.x, at.y, int(std::lround(s.value("size", 12.0) * m.scale)),
                 hasFill ? fill : Color{1, 1, 1, 1});
        return;
    } else {
        fail(where + ": unknown shape type \"" + type + "\"");
    }
    // Moving the finished outline, rather than x, y, width and height, lets rounded boxes and
    // ellipses turn as well.
    for (auto& p : pts) p = m.apply(p);
    drawPath(c, pts, closed, hasFill ? &fill : nullptr, hasStroke ? &stroke : nullptr, lineWidth);
}

// One frame of one picture. x and y are its place in the sheet and are set by the shelf packing in
// buildAtlas.
struct Picture {
    std::string name;
    Canvas canvas;
    json attributes;
    int x = 0, y = 0;
};

// Covers what must not appear inside a double-quoted attribute value. Each character is looked at
// once, so an ampersand it adds is not escaped again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

void buildAtlas(const fs::path& descriptionFile, const fs::path& outDir) {
    auto text = platform::files::readFile(descriptionFile);
    if (!text) fail("cannot read " + descriptionFile.string());
    // The arguments turn exceptions off and let descriptions contain comments; bad syntax comes
    // back as a discarded value.
    json d = json::parse(*text, nullptr, false, true);
    if (d.is_discarded()) fail(descriptionFile.string() + ": not JSON");
    std::string atlasName = d.value("atlas", "");
    if (atlasName.empty()) fail(descriptionFile.string() + ": no \"atlas\"");
    int padding = d.value("padding", 2), maxWidth = d.value("maxWidth", 1024);

    std::vector<Picture> pictures;
    for (auto& p : d.at("pictures")) {
        std::string name = p.value("name", "");
        int w = p.value("width", 0), h = p.value("height", 0), frames = p.value("frames", 1);
        std::string where = descriptionFile.filename().string() + ": " + name;
        if (name.empty() || w <= 0 || h <= 0 || frames <= 0)
            fail(where + ": needs a name, a size and frames >= 1");
        for (int f = 0; f < frames; ++f) {
            char suffix[16] = "";
            // Just animated pictures get a number: "run" with 3 frames becomes run0000, run0001
            // and run0002.
            if (frames > 1) std::snprintf(suffix, sizeof suffix, "%04d", f);
            Picture pic{name + suffix, Canvas(w, h), p.value("attributes", json::object())};
            // Shapes are painted in their listed order, later ones over earlier ones.
            for (auto& s : p.value("shapes", json::array())) drawShape(pic.canvas, s, f, frames, where);
            pictures.push_back(std::move(pic));
        }
    }

    // A plain picture is one PNG with no atlas beside it (backgrounds, the start-up picture).
    bool plain = d.value("plain", false);
    if (plain) {
        if (pictures.size() != 1)
            fail(descriptionFile.string() + ": a plain picture has exactly one picture");
        // With no padding and its own width as the limit, the sheet is exactly as large as the
        // picture.
        padding = 0;
        maxWidth = pictures[0].canvas.w;
    }

    // Shelves, tallest pictures first; names break ties so the layout never depends on order.
    std::vector<Picture*> order;
    // From here on the code holds pointers into pictures, so nothing may be added to or removed
    // from it.
    for (auto& p : pictures) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](Picture* a, Picture* b) {
        return a->canvas.h != b->canvas.h ? a->canvas.h > b->canvas.h : a->name < b->name;
    });
    // Example with padding 2 and maxWidth 100: a 60 x 40 picture goes to (2,2). A 50 x 30 one
    // would need 116, so it opens a shelf at (2,44), and a 20 x 10 one follows at (54,44). The
    // sheet becomes 76 x 76.
    int x = padding, y = padding, shelf = 0, width = 0;
    for (Picture* p : order) {
        // This makes sure that a picture fits on a fresh shelf, so the wrap below is needed at
        // most once.
        if (p->canvas.w + 2 * padding > maxWidth) fail(p->name + " is wider than maxWidth");
        if (x + p->canvas.w + padding > maxWidth) x = padding, y += shelf + padding, shelf = 0;
        p->x = x, p->y = y;
        x += p->canvas.w + padding;
        shelf = std::max(shelf, p->canvas.h);
        width = std::max(width, x);
    }
    int height = y + shelf + padding;

    platform::render::Pixels sheet;
    sheet.width = width, sheet.height = height;
    sheet.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (auto& p : pictures)
        for (int py = 0; py < p.canvas.h; ++py)
            for (int px = 0; px < p.canvas.w; ++px) {
                // A colour of 0.25 at alpha 0.5 is divided back to 0.5 and stored as 128. Empty
                // pixels have no colour to recover and become 0.
                const double* s = &p.canvas.px[(static_cast<size_t>(py) * p.canvas.w + px) * 4];
                uint8_t* d = &sheet.rgba[(static_cast<size_t>(p.y + py) * width + p.x + px) * 4];
                double a = s[3];
                // PNGs hold straight alpha.
                for (int k = 0; k < 3; ++k)
                    d[k] = uint8_t(std::lround(a > 0 ? std::clamp(s[k] / a, 0.0, 1.0) * 255 : 0));
                d[3] = uint8_t(std::lround(a * 255));
            }

    fs::path base = outDir / atlasName;
    // The atlas name may contain folders, so the parent of the final path is created, not just
    // outDir.
    fs::create_directories(base.parent_path());
    fs::path png = base;
    // Appending keeps a dot within the name, where replacing the extension would cut it off.
    png += ".png";
    if (!platform::render::writePng(png, sheet)) fail("cannot write " + png.string());
    if (plain) {
        std::printf("demo-art: %s (%d x %d)\n", png.string().c_str(), width, height);
        return;
    }

    // A font: each picture is the glyph of the character that names it; the sheet gets the text
    // form of a bitmap-font description instead of an atlas.
    if (d.contains("font")) {
        const json& f = d["font"];
        int size = f.value("size", 0), lineHeight = f.value("lineHeight", size),
            baseLine = f.value("base", size);
        std::string face = fs::path(atlasName).filename().string();
        std::string fnt = "info face=\"" + face + "\" size=" + std::to_string(size) +
                          "\ncommon lineHeight=" + std::to_string(lineHeight) +
                          " base=" + std::to_string(baseLine) + " scaleW=" + std::to_string(width) +
                          " scaleH=" + std::to_string(height) + " pages=1\npage id=0 file=\"" +
                          png.filename().string() + "\"\nchars count=" + std::to_string(pictures.size()) +
                          "\n";
        std::vector<std::pair<char32_t, Picture*>> glyphs;
        for (auto& p : pictures) {
            std::u32string c = platform::runtime::utf8Decode(p.name);
            // A glyph picture with several frames ends up here too, because the frame number makes
            // its name longer than one character.
            if (c.size() != 1) fail(p.name + ": a glyph picture is named by its one character");
            glyphs.emplace_back(c[0], &p);
        }
        std::sort(glyphs.begin(), glyphs.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Offsets are zero and the advance is the picture's full width, so spacing between glyphs
        // must be drawn into the pictures.
        for (auto& [c, p] : glyphs)
            fnt += "char id=" + std::to_string(uint32_t(c)) + " x=" + std::to_string(p->x) +
                   " y=" + std::to_string(p->y) + " width=" + std::to_string(p->canvas.w) +
                   " height=" + std::to_string(p->canvas.h) +
                   " xoffset=0 yoffset=0 xadvance=" + std::to_string(p->canvas.w) + " page=0 chnl=15\n";
        fs::path fntFile = base;
        fntFile += ".fnt";
        if (!platform::files::writeFileAtomic(fntFile, fnt)) fail("cannot write " + fntFile.string());
        std::printf("demo-art: %s (%d glyphs, %d x %d)\n", fntFile.string().c_str(), int(glyphs.size()),
                    width, height);
        return;
    }

    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" +
                      escape(png.filename().string()) + "\"";
    // Held in a variable because items() refers to the object it walks through, which must outlive
    // the loop.
    json rootAttributes = d.value("attributes", json::object());
    for (auto& [k, v] : rootAttributes.items())
        xml += " " + k + "=\"" + escape(v.is_string() ? v.get<std::string>() : v.dump()) + "\"";
    xml += ">\n";
    std::vector<Picture*> byName;
    for (auto& p : pictures) byName.push_back(&p);
    // The XML is listed by name, while the places come from the order by height above.
    std::sort(byName.begin(), byName.end(), [](Picture* a, Picture* b) { return a->name < b->name; });
    for (Picture* p : byName) {
        xml += "  <SubTexture name=\"" + escape(p->name) + "\" x=\"" + std::to_string(p->x) + "\" y=\"" +
               std::to_string(p->y) + "\" width=\"" + std::to_string(p->canvas.w) + "\" height=\"" +
               std::to_string(p->canvas.h) + "\"";
        for (auto& [k, v] : p->attributes.items())
            xml += " " + k + "=\"" + escape(v.is_string() ? v.get<std::string>() : v.dump()) + "\"";
        xml += "/>\n";
    }
    xml += "</TextureAtlas>\n";
    fs::path xmlFile = base;
    xmlFile += ".xml";
    if (!platform::files::writeFileAtomic(xmlFile, xml)) fail("cannot write " + xmlFile.string());
    std::printf("demo-art: %s (%d pictures, %d x %d)\n", xmlFile.string().c_str(), int(pictures.size()),
                width, height);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> descriptions;
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            descriptions.push_back(a);
    }
    if (descriptions.empty() || out.empty()) {
        std::fputs("usage: demo-art DESCRIPTION.json... --out DIR\n", stderr);
        return 2;
    }
    // Sorting makes the order of work independent of the order of the arguments.
    std::sort(descriptions.begin(), descriptions.end());
    for (auto& d : descriptions) buildAtlas(d, out);
    return 0;
}
