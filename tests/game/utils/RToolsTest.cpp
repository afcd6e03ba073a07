/*
 * Feeds RTools small files and strings and checks the text, values, names, pictures and frame
 * bounds that come back. Each test makes its own temporary folder or canvas, so they can run in
 * any order.
 */
#include "game/utils/RTools.hpp"

#include <gtest/gtest.h>

#include "support/platform/Support.hpp"

using game::utils::RTools;
using namespace testing_support;

TEST(RTools, ReadsTextInEveryCharacterSetItMeets) {
    TempDir dir;
    struct Case {
        const char* what;
        // Text with zero bytes is built with an explicit length, such as 10 for a two-byte mark
        // and four characters, or it would end at the first zero. The literals are split so that a
        // digit after an escape is not read as part of it.
        std::string bytes;
        std::string want;
        // The set named in the trace, which need not be the one that finally decodes: unmarked
        // UTF-8 is announced as gb2312 and still reads correctly.
        const char* guess;
    } cases[] = {
        {"plain", "1017", "1017", "gb2312"},
        {"one byte", "7", "7", "gb2312"},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "1017",
         "1017", "utf-8"},
        {"UTF-16LE mark",
         std::string("\xFF\xFE"
                     "1\0"
                     "0\0"
                     "1\0"
                     "7\0",
                     10),
         "1017", "utf-16le"},
        {"UTF-16BE mark",
         std::string("\xFE\xFF"
                     "\0"
                     "1"
                     "\0"
                     "0"
                     "\0"
                     "1"
                     "\0"
                     "7",
                     10),
         "1017", "utf-16be"},
        {"UTF-8 XML", "<v>中文</v>", "<v>中文</v>", "gb2312"},
        {"GB2312 XML", "<v>\xD6\xD0\xCE\xC4</v>", "<v>中文</v>", "gb2312"},
        {"UTF-16LE XML",
         std::string("\xFF\xFE"
                     "<\0v\0>\0"
                     "\x2D\x4E"
                     "<\0/\0v\0>\0",
                     18),
         "<v>中</v>", "utf-16le"},
        {"broken UTF-8 XML", "<v>\xD6</v", "<v>\xEF\xBF\xBD</v", "gb2312"},
    };
    for (auto& c : cases) {
        auto path = dir / "f.txt";
        writeText(path, c.bytes);
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        TraceCapture trace;
        EXPECT_EQ(RTools::readString(path), c.want) << c.what;
        EXPECT_TRUE(trace.contains(std::string("读取类型 ") + c.guess)) << c.what;
    }
    // A missing file gives no value, which differs from an empty text.
    EXPECT_EQ(RTools::readString(dir / "missing"), std::nullopt);
}

TEST(RTools, TypeAndNames) {
    using platform::runtime::Value;
    // Strict comparison also checks the kind of value, so the text "true" would not pass for the
    // boolean.
    EXPECT_TRUE(RTools::type("true").strictEquals(Value(true)));
    EXPECT_TRUE(RTools::type("false").strictEquals(Value(false)));
    EXPECT_TRUE(RTools::type("null").strictEquals(Value(std::string("无"))));
    EXPECT_TRUE(RTools::type("-42").strictEquals(Value(-42)));
    // Only plain whole numbers are converted; turning "042" into a number would lose its zero.
    for (const char* stays : {"042", "1.5", "1e3", " 7", "", "abc"})
        EXPECT_TRUE(RTools::type(stays).strictEquals(Value(std::string(stays)))) << stays;
    EXPECT_EQ(RTools::optimizeName("My Big Map"), "my_big_map");
}

TEST(RTools, PicturesAndTheSelectionFrame) {
    TempDir dir;
    std::vector<bool> got;
    // The callback is also called on failure, with a null texture.
    auto note = [&](std::shared_ptr<platform::display::Texture> t) { got.push_back(t != nullptr); };
    RTools::readImage(std::string(MUDRIK_DEMO_ASSETS) + "/loading.png", note);
    RTools::readImage(dir.path() / "missing.png", note);
    writeText(dir.path() / "broken.png", "not a picture");
    RTools::readImage(dir.path() / "broken.png", note);
    // Three notes in call order: each read answers once and before it returns.
    EXPECT_EQ(got, (std::vector<bool>{true, false, false}));

    auto canvas = platform::display::Canvas::create();
    auto& frame = *canvas;
    RTools::createSelectSprite(frame, {10.7, 20.2, 100, 40});
    // The fraction is cut, not rounded: 10.7 gives 10.
    EXPECT_EQ(frame.x(), 10);
    EXPECT_EQ(frame.y(), 20);
    auto b = frame.getBounds(&frame);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.width, 101);  // the right line stands at x = width
    EXPECT_EQ(b.height, 41);
    // The same canvas is used again: had the old lines stayed, the width would still be 101.
    RTools::createSelectSprite(frame, {0, 0, 10, 10});
    EXPECT_EQ(frame.getBounds(&frame).width, 11) << "drawn anew, not added";
}
