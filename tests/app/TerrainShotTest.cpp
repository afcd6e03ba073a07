#include <gtest/gtest.h>

#include <set>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

namespace {
struct Rgb {
    int r, g, b;
};
Rgb at(const platform::display::TextureData& d, int x, int y) {
    uint32_t p = d.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}
bool grass(Rgb c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
bool soil(Rgb c) {
    return c.r > c.b + 30 && c.g > c.b && c.r > c.g;
}
}  // namespace

// The campsite's floor shows its grass strip along the top and its soil below, over the backdrop.
TEST(TerrainShot, CampsiteShowsSkinnedGround) {
    TempDir dir;
    std::string out;
    auto shot = dir / "shot.png";
    std::vector<std::string> args = {"--headless",   "--frames",    "120",       "--fixed-step",
                                     "--screenshot", shot.string(), "--storage", dir.path().string()};
    for (auto& a : testing_support::pastTitle(dir.path())) args.push_back(a);
    int rc = runProgram(args, out);
    ASSERT_EQ(rc, 0) << out;
    std::string error;
    auto texture = platform::display::Texture::fromFile(shot, &error);
    ASSERT_TRUE(texture) << error;
    auto& px = *texture->data();
    ASSERT_EQ(px.width(), 978);
    ASSERT_EQ(px.height(), 550);

    std::set<uint32_t> colours;
    for (int y = 0; y < px.height(); y += 5)
        for (int x = 0; x < px.width(); x += 5) colours.insert(px.pixel(x, y));
    EXPECT_GT(colours.size(), 10u);

    // Columns right of the house and the hero and left of the HUD's jump button, whatever the
    // background behind: soil from the bottom up to the ground line, and the grass strip on top.
    for (int x : {450, 550, 650, 750}) {
        int y = px.height() - 1;
        while (y > 0 && soil(at(px, x, y))) --y;
        EXPECT_GT(px.height() - y, 60) << "no soil at x " << x;
        EXPECT_GT(y, 200) << x;
        int grassRows = 0;
        for (int k = y; k > y - 12 && k >= 0; --k) grassRows += grass(at(px, x, k));
        EXPECT_GT(grassRows, 6) << "no grass over the soil at " << x << "," << y;
    }
}
