/*
 * Checks the MD5 and Base64 helpers against known answers, round trips and malformed input.
 */
#include "platform/crypto/Crypto.hpp"

#include <gtest/gtest.h>

using namespace platform::crypto;

TEST(Crypto, Md5KnownAnswers) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Crypto, Base64RoundTripsAndRejects) {
    // The lengths cover each remainder modulo three: one leftover byte gives two padding signs,
    // two give one, none gives none.
    struct Case {
        const char* plain;
        const char* coded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"背包", "6IOM5YyF"}};
    for (auto& c : cases) {
        EXPECT_EQ(base64Encode(c.plain), c.coded);
        EXPECT_EQ(base64Decode(c.coded), std::string(c.plain));
    }
    EXPECT_EQ(base64Decode("Zm8"), std::string("fo"));  // padding may be left off
    EXPECT_EQ(base64Decode("Zm9v\nYmFy"), std::string("foobar"));
    // Failure tests false, which keeps it apart from the empty string, a valid result.
    EXPECT_FALSE(base64Decode("Zm9v!"));
    EXPECT_FALSE(base64Decode("Z==="));
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    std::string bin("\0\xff\x10", 3);
    EXPECT_EQ(base64Decode(base64Encode(bin)), bin);
}
