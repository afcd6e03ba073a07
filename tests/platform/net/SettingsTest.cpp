/*
 * Checks the order in which a setting's value is found: one set in code beats the environment,
 * which beats settings.json in the application folder, which beats the caller's default. Both
 * tests point the process-wide application folder at a temporary directory, so reset() must come
 * before the first lookup, and again at the end to keep their values from later tests.
 */
#include "platform/net/Settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/Files.hpp"
#include "support/platform/Support.hpp"

using platform::net::Settings;
using namespace testing_support;

TEST(Settings, EnvironmentOverFileOverDefault) {
    TempDir dir;
    platform::files::Folders::application() = dir.path();
    writeText(dir / "settings.json", R"({"server_address":"http://file","sign_word":"fromfile","count":3})");
    Settings::reset();
    TraceCapture trace;

    EXPECT_EQ(Settings::get("server_address"), "http://file");
    EXPECT_EQ(Settings::get("missing", "def"), "def");
    EXPECT_EQ(Settings::get("count", "def"), "def");  // only texts count
    ::setenv("MUDRIK_SIGN_WORD", "fromenv", 1);
    EXPECT_EQ(Settings::get("sign_word"), "fromenv");
    Settings::set("sign_word", "forced");
    EXPECT_EQ(Settings::get("sign_word"), "forced");
    ::unsetenv("MUDRIK_SIGN_WORD");
    for (auto& l : trace.lines()) EXPECT_EQ(l.find("fromfile"), std::string::npos) << l;

    Settings::reset();
    platform::files::Folders::application().clear();
}

TEST(Settings, ABrokenFileGivesDefaultsWithoutShowingItsText) {
    TempDir dir;
    platform::files::Folders::application() = dir.path();
    // The object breaks off after its comma, once the secret has been read; a parse error that
    // quoted its input would leak it.
    writeText(dir / "settings.json", R"({"sign_word":"secretword", )");
    Settings::reset();
    TraceCapture trace;
    EXPECT_EQ(Settings::get("sign_word", "d"), "d");
    EXPECT_TRUE(trace.contains("settings.json"));
    EXPECT_FALSE(trace.contains("secretword"));
    Settings::reset();
    platform::files::Folders::application().clear();
}
