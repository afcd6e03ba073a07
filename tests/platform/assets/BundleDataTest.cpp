/*
 * Parses bundle descriptions, which name sprites, nine-slices and movies, and checks both the
 * resulting data and the refusals. A description enters as JSON through fromJson or as compressed
 * bytes through fromBytes, and packBundle produces those bytes after comparing the description
 * with an atlas. Failures return an empty result and put the reason into the error string, of
 * which the tests look for a telling fragment. Nesting is tested on both sides of its limit.
 */
#include "platform/assets/BundleData.hpp"

#include <gtest/gtest.h>

using namespace platform::assets;

TEST(BundleData, ReadsSpritesNineSlicesAndMovies) {
    // The five children of "tree" use one form each: image, linked sprite, inline children,
    // nine-slice and movie.
    auto doc = platform::runtime::Json::parse(R"({
      "bundle": 1,
      "sprites": {
        "tree": {"children": [
          {"image": "trunk", "name": "trunk", "x": 3, "y": 40, "rotation": 90},
          {"sprite": "leaves", "name": "top", "scaleX": 1.5},
          {"children": [{"image": "apple"}], "name": "fruit"},
          {"scale9": "board", "width": 120},
          {"movie": "bird"}
        ]},
        "leaves": {"children": [{"image": "leaf"}]}
      },
      "scale9": {"board": {"grid": [8, 8, 48, 16]}},
      "movies": {"bird": {"frames": ["bird_1", "bird_2"], "fps": 12, "loop": false}}
    })");
    std::string error;
    auto data = BundleData::fromJson(doc, &error);
    ASSERT_TRUE(data) << error;
    auto& tree = data->sprites.at("tree").children;
    ASSERT_EQ(tree.size(), 5u);
    EXPECT_EQ(tree[0].kind, BundleChild::Kind::Image);
    EXPECT_EQ(tree[0].ref, "trunk");
    EXPECT_EQ(tree[0].rotation, 90);
    EXPECT_EQ(tree[1].kind, BundleChild::Kind::Sprite);
    EXPECT_EQ(tree[1].scaleX, 1.5);
    // Only scaleX was given, and the other axis keeps its default of 1 instead of following it.
    EXPECT_EQ(tree[1].scaleY, 1);
    EXPECT_EQ(tree[2].kind, BundleChild::Kind::InlineSprite);
    EXPECT_EQ(tree[2].children.at(0).ref, "apple");
    EXPECT_EQ(tree[3].width, 120);
    // An absent size stays empty rather than becoming 0, so "not given" can be told from a real
    // value.
    EXPECT_FALSE(tree[3].height);
    auto& board = data->scale9.at("board");
    EXPECT_EQ(board.texture, "board");  // the link name when no texture is given
    EXPECT_EQ(board.width, 48);
    EXPECT_EQ(data->movies.at("bird").fps, 12);
    EXPECT_FALSE(data->movies.at("bird").loop);
    // Gathers every picture the bundle needs, from linked and inline children, movie frames and
    // nine-slices, in sorted order. Link names such as "leaves" and "bird" are not in it, as they
    // name no texture.
    EXPECT_EQ(data->textureNames(),
              (std::vector<std::string>{"apple", "bird_1", "bird_2", "board", "leaf", "trunk"}));
}

TEST(BundleData, RefusesMalformedDescriptions) {
    // Each row has one fault, and fault is a piece of the expected message. The row with two
    // sprites closes its loop through an inline child, a to b and back to a, so the search for
    // cycles has to look into inline children too.
    struct Case {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"bundle": 2})", "must be 1"},
        {R"({"bundle": 1, "sprite": {}})", "unknown key \"sprite\""},
        {R"({"bundle": 1, "sprites": {"a": {"children": [{"image": "x", "sprite": "a"}]}}})", "exactly one"},
        {R"({"bundle": 1, "sprites": {"a": {"children": [{"imgae": "x"}]}}})", "unknown key \"imgae\""},
        {R"({"bundle": 1, "sprites": {"a": {"children": [{"sprite": "b"}]}}})", "no sprite \"b\""},
        {R"({"bundle": 1, "sprites": {"a": {"children": [{"children": [{"sprite": "b"}]}]},
                                      "b": {"children": [{"sprite": "a"}]}}})",
         "contains itself"},
        {R"({"bundle": 1, "sprites": {"a": {"children": [{"image": "x", "x": "1"}]}}})",
         "\"x\" is not a number"},
        {R"({"bundle": 1, "scale9": {"p": {"grid": [1, 2, 3]}}})", "four numbers"},
        {R"({"bundle": 1, "movies": {"m": {"frames": []}}})", "\"frames\""},
        {R"({"bundle": 1, "movies": {"m": {"frames": ["a"], "fps": 0}}})", "above 0"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BundleData::fromJson(platform::runtime::Json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.json << " -> " << error;
    }
}

// Deep nesting, by links or inline or in the JSON itself, is refused before anything recurses on it.
TEST(BundleData, RefusesNestingPastTheBound) {
    // Builds n links and n + 1 sprites: chain(2) makes s0 hold s1, s1 hold s2, and s2 hold the
    // image.
    auto chain = [](int n) {  // s0 holds s1 holds ... holds an image
        std::string j = R"({"bundle": 1, "sprites": {)";
        for (int i = 0; i < n; ++i)
            j += "\"s" + std::to_string(i) + "\": {\"children\": [{\"sprite\": \"s" + std::to_string(i + 1) +
                 "\"}]},";
        return j + "\"s" + std::to_string(n) + "\": {\"children\": [{\"image\": \"x\"}]}}}";
    };
    // The same depth without links: inlined(1) puts one child with its own child list around the
    // image. The second loop closes as many levels as the first opened.
    auto inlined = [](int n) {
        std::string j = R"({"bundle": 1, "sprites": {"a": {"children": )";
        for (int i = 0; i < n; ++i) j += R"([{"children": )";
        j += R"([{"image": "x"}])";
        for (int i = 0; i < n; ++i) j += "}]";
        return j + "}}}";
    };
    // Both builders are tried at max - 1, which passes, and at max, which is refused, so a limit
    // shifted by one would show. The chain of 3000 is far beyond it.
    const int max = BundleData::kMaxDepth;
    std::string error;
    EXPECT_TRUE(BundleData::fromJson(platform::runtime::Json::parse(chain(max - 1)), &error)) << error;
    EXPECT_TRUE(BundleData::fromJson(platform::runtime::Json::parse(inlined(max - 1)), &error)) << error;
    for (const auto& text : {chain(max), chain(3000), inlined(max)}) {
        // The string is reused, so it is cleared to keep an earlier message from satisfying the
        // search.
        error.clear();
        EXPECT_FALSE(BundleData::fromJson(platform::runtime::Json::parse(text), &error));
        EXPECT_NE(error.find("nests deeper than"), std::string::npos) << error;
    }
    error.clear();
    // Here the JSON itself is too deep, 40000 open brackets, and the message reads "nested" where
    // the sprite check says "nests": the text is refused before it is looked at as a bundle.
    EXPECT_FALSE(
        BundleData::fromBytes(zlibCompress(std::string(40000, '[') + std::string(40000, ']')), &error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

TEST(BundleData, PacksCompressedAndChecksTheAtlas) {
    const char* description = R"({"bundle": 1, "sprites": {"s": {"children": [{"image": "rock"}]}}})";
    std::string error;
    auto bytes = packBundle(description, R"(<TextureAtlas><SubTexture name="rock"/></TextureAtlas>)", &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0x78);  // a zlib stream
    auto back = BundleData::fromBytes(*bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sprites.at("s").children.at(0).ref, "rock");

    // The atlas offers "stone" while the description asks for "rock", so packing stops with the
    // missing name instead of leaving the gap to be found on loading.
    EXPECT_FALSE(
        packBundle(description, R"(<TextureAtlas><SubTexture name="stone"/></TextureAtlas>)", &error));
    EXPECT_NE(error.find("no sub-texture \"rock\""), std::string::npos) << error;
    // A valid description, but not compressed: fromBytes takes zlib data only and does not fall
    // back to plain JSON.
    EXPECT_FALSE(BundleData::fromBytes("{\"bundle\": 1}", &error));
    EXPECT_NE(error.find("not zlib"), std::string::npos);
    // A stream that would inflate past the limit is refused, not followed.
    EXPECT_FALSE(zlibUncompress(zlibCompress(std::string(1 << 20, 'a')), 1000));
    EXPECT_EQ(zlibUncompress(zlibCompress("abc")), "abc");
}
