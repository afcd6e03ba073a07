// Draws the demo's "maps" bundle (speech-bubble backgrounds, the forest and cave region maps,
// their spots and the switches between them) as plain shapes, and packs it:
//   demo-maps-bundle OUT_DIR   (writes maps.png, maps.xml and maps.bytes there)
// The description is demo/maps.json beside this file.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/assets/BundleData.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/Screenshot.hpp"

namespace {

// Paints a fixed set of regions onto one square canvas and turns that canvas, its atlas XML and
// the description into three files. main calls Canvas::region once for each sprite; the call
// writes the pixels and also appends the matching SubTexture line, so picture and XML stay in
// step. box and disc return colour functions that region samples pixel by pixel. SIZE is the side
// of the square: the rectangles given to region must lie inside it and must not overlap.
constexpr int SIZE = 128;

struct Canvas {
    platform::render::Pixels px;
    std::string xml = "<TextureAtlas imagePath=\"maps.png\">\n";
    Canvas() {
        px.width = px.height = SIZE;
        px.rgba.assign(SIZE * SIZE * 4, 0);
    }
    // Paints a region with colour(x, y) in region pixels (0xRRGGBBAA) and names it.
    void region(const char* name, int x0, int y0, int w, int h,
                const std::function<uint32_t(int, int)>& colour) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t c = colour(x, y);
                uint8_t* p = &px.rgba[((y0 + y) * SIZE + x0 + x) * 4];
                // The top byte is red and the low byte alpha: 0x3A2A1AFF becomes 3A, 2A, 1A, FF.
                p[0] = c >> 24, p[1] = (c >> 16) & 0xFF, p[2] = (c >> 8) & 0xFF, p[3] = c & 0xFF;
            }
        xml += "  <SubTexture name=\"" + std::string(name) + "\" x=\"" + std::to_string(x0) + "\" y=\"" +
               std::to_string(y0) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
               "\"/>\n";
    }
};

// A box with cut corners and a border, for 9-slice backgrounds.
std::function<uint32_t(int, int)> box(int w, int h, int border, uint32_t fill, uint32_t edge) {
    return [=](int x, int y) -> uint32_t {
        int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
        // Distances run from the nearest sides, so (0,0), (2,0) and (1,1) are cut away. With
        // border 2, pixel (2,2) sums to 4 and is edge, while (2,3) sums to 5 and is fill.
        if (dx + dy < 3) return 0;
        return (dx < border || dy < border || dx + dy < 3 + border) ? edge : fill;
    };
}

std::function<uint32_t(int, int)> disc(int size, uint32_t fill, uint32_t edge, double hole = 0) {
    return [=](int x, int y) -> uint32_t {
        // Adding 0.5 measures from pixel centres: in a 12 px disc, pixel (0,5) lies 5.52 from the
        // centre, beyond 6 - 1.5, and takes the edge colour.
        double r = size / 2.0, d = std::hypot(x + 0.5 - r, y + 0.5 - r);
        if (d > r || d < hole) return 0;
        return d > r - 1.5 ? edge : fill;
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: demo-maps-bundle OUT_DIR\n", stderr);
        return 2;
    }
    std::filesystem::path out = argv[1];
    auto description = platform::files::readFile(std::filesystem::path(DEMO_DESCRIPTION));
    if (!description) {
        std::fprintf(stderr, "demo-maps-bundle: cannot read %s\n", DEMO_DESCRIPTION);
        return 1;
    }
    Canvas c;
    c.region("s9_message", 0, 0, 32, 32, box(32, 32, 2, 0xFFFFFFF0, 0x3A2A1AFF));
    c.region("s9_namespr", 32, 0, 32, 32, box(32, 32, 1, 0xF2ECDCE0, 0x5A4630FF));
    c.region("map_forest_bg", 64, 0, 64, 48, [](int x, int y) -> uint32_t {
        // Cells of 6 px whose column and row add up to a multiple of 5 are trees, which gives
        // diagonal bands that also cross the light strip on top.
        bool tree = ((x / 6 + y / 6) % 5 == 0);
        return tree ? 0x2E6B2EFF : (y < 8 ? 0x9FD18BFF : 0x5FA35FFF);
    });
    c.region("spot_campsite", 0, 32, 12, 12, disc(12, 0xF08A24FF, 0x5A2E0AFF));
    c.region("spot_forest1", 12, 32, 12, 12, disc(12, 0xF2D43CFF, 0x5A4A0AFF));
    c.region("img_forest_un", 24, 32, 12, 12, disc(12, 0x9A9A9AFF, 0x4A4A4AFF));
    c.region("img_forest_in", 36, 32, 12, 12, disc(12, 0xE02020FF, 0xE02020FF, 3));
    c.region("map_cave_bg", 0, 48, 64, 48, [](int x, int y) -> uint32_t {
        // Modulo 6 the factor 7 acts as 1, so even rows have rock in columns 0, 6 and 12, and odd
        // rows in 3 and 9.
        bool rock = ((x / 5) * 7 + (y / 5) * 3) % 6 == 0;
        return rock ? 0x4A3A4AFF : (y < 6 ? 0x8A7A9AFF : 0x6A5A6AFF);
    });
    c.region("spot_cave1", 64, 48, 12, 12, disc(12, 0x6AC8F0FF, 0x1A4A6AFF));
    c.region("img_cave_un", 76, 48, 12, 12, disc(12, 0x9A9A9AFF, 0x4A4A4AFF));
    c.region("img_cave_in", 88, 48, 12, 12, disc(12, 0xE02020FF, 0xE02020FF, 3));
    // A switch to the next region: an arrow pointing right.
    c.region("map_switch", 100, 48, 20, 12, [](int x, int y) -> uint32_t {
        bool shaft = x < 12 && y >= 4 && y < 8;
        // The head narrows by 0.75 px a column on either side: rows 1 to 10 at x 12, rows 5 and 6
        // at x 18.
        bool head = x >= 12 && std::abs(y - 5.5) <= (19 - x) * 0.75;
        return shaft || head ? 0xFFF0A0FF : 0;
    });
    c.region("img_gqq", 48, 32, 16, 16, [](int x, int y) -> uint32_t {
        uint32_t face = disc(16, 0xFFD9A0FF, 0x6A4020FF)(x, y);
        if (face && (y == 6 || y == 7) && (x == 5 || x == 10)) return 0x202020FF;  // eyes
        if (face && y == 11 && x >= 5 && x <= 10) return 0x8A3020FF;               // mouth
        return face;
    });
    c.xml += "</TextureAtlas>\n";

    std::string error;
    // Packing comes before any output, so a rejected description leaves the output folder
    // untouched.
    auto bytes = platform::assets::packBundle(*description, c.xml, &error);
    if (!bytes) {
        std::fprintf(stderr, "demo-maps-bundle: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::create_directories(out);
    // The chain stops at the first failed write; files written before it stay.
    if (!platform::render::writePng(out / "maps.png", c.px) ||
        !platform::files::writeFileAtomic(out / "maps.xml", c.xml) ||
        !platform::files::writeFileAtomic(out / "maps.bytes", *bytes)) {
        std::fprintf(stderr, "demo-maps-bundle: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
