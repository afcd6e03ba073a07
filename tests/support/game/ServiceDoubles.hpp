#pragma once
// The game hub with the SDK wrapper over the fake extension, a settable device clock and
// clean settings; all undone at the end.
#include <filesystem>
#include <string>
#include <vector>

#include "support/game/GameDoubles.hpp"
#include "support/platform/FakeExtension.hpp"

namespace testing_support {

// Midday of a local calendar day, in milliseconds since the epoch.
double localNoonMs(int year, int month, int day);

class ServiceScope {
public:
    explicit ServiceScope(const std::filesystem::path& storage);
    ~ServiceScope();
    FakeExtensionScope sdk;
    GameScope game;
    double nowMs = localNoonMs(2024, 3, 1);
    // Game::initSDK over the fake, then Game::init; the fake's calls so far are forgotten.
    void start();
    // Loot dropped as new ("1001 x10 @ 100,250").
    std::vector<std::string> drops;
};

// Forces TZ for the life of the scope.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* tz);
    ~TimeZoneScope();

private:
    std::string _old;
    bool _had = false;
};

}  // namespace testing_support
