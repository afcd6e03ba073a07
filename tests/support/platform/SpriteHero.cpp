/*
 * Makes a test's own copy of the demo content, then puts the sprite hero's three files over the
 * ones in role and removes the world attribute from the campsite map, so the source assets stay as
 * they are.
 */
#include "support/platform/SpriteHero.hpp"

namespace testing_support {

namespace fs = std::filesystem;

fs::path spriteHeroFixture(const char* file) {
    return fs::path(MUDRIK_FIXTURES) / "sprite_hero" / file;
}

fs::path spriteHeroContent(const TempDir& dir) {
    fs::path out = dir.path() / "content";
    // A project.xml in the target marks a copy already made, and a second call returns it
    // unchanged.
    if (fs::exists(out / "project.xml")) return out;
    fs::copy(MUDRIK_DEMO_ASSETS, out, fs::copy_options::recursive);
    for (const char* f : {"gqq1.data", "gqq1.xml", "gqq1.png"})
        fs::copy_file(spriteHeroFixture(f), out / "role" / f, fs::copy_options::overwrite_existing);
    // The campsite's own world is the game's; framework runs play it in the default world.
    auto campsite = out / "tmx" / "campsite.tmx";
    std::string map = readText(campsite);
    // The text searched for is 8 characters long, so at + 8 is where the value starts and the next
    // quote closes it. For world="ab" with its leading space, the quote lies 10 past at and 11
    // characters go.
    if (auto at = map.find(" world=\""); at != std::string::npos)
        map.erase(at, map.find('"', at + 8) + 1 - at);
    writeText(campsite, map);
    return out;
}

}  // namespace testing_support
