/*
 * Adds the SDK wrapper, the device clock and loot recording to a GameScope. Construction clears
 * old service state and installs the test's own; start() then brings up the SDK and the hub. The
 * destructor clears the same state again before the members it points to are gone.
 */
#include "support/game/ServiceDoubles.hpp"

#include <cstdlib>
#include <ctime>

#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/data/TimeData.hpp"
#include "platform/net/Settings.hpp"
#include "sdk/ZarpSDK.hpp"

namespace testing_support {

// tm counts years from 1900 and months from 0, so 2024, 3, 1 becomes 124, 2, 1. A tm_isdst of -1
// lets mktime work out summer time.
double localNoonMs(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

static void forgetServices() {
    game::data::Game::zarpsdk = nullptr;
    sdk::ZarpSDK::extContext = nullptr;
    sdk::ZarpSDK::contextDropped = false;
    game::data::TimeData::deviceNowMs = nullptr;
    game::data::storyFlags() = game::data::StoryFlags();
    platform::net::Settings::reset();
}

ServiceScope::ServiceScope(const std::filesystem::path& storage) : game(storage) {
    forgetServices();
    // Reads nowMs at each call, so a test moves the clock by assigning to it.
    game::data::TimeData::deviceNowMs = [this] { return nowMs; };
    game.data.assets->addXmlFile("services/diamondStore.xml");
    // Must follow GameScope's construction, which resets the hooks.
    game::data::hooks().dropNewSpoils = [this](const std::string& id, int32_t n, double x, double y) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " @ %g,%g", x, y);
        drops.push_back(id + " x" + std::to_string(n) + buf);
    };
}

ServiceScope::~ServiceScope() {
    forgetServices();
}

void ServiceScope::start() {
    game::data::Game::initSDK();
    game.init();
    // Drops the calls made by the start-up, so a test sees those that its own steps cause.
    sdk.ext->calls.clear();
}

TimeZoneScope::TimeZoneScope(const char* tz) {
    // The old value is copied before setenv replaces it, and _had tells an unset TZ from an empty
    // one. nowMs in ServiceScope is worked out in the zone in force when that scope is made.
    if (const char* old = std::getenv("TZ")) {
        _had = true;
        _old = old;
    }
    ::setenv("TZ", tz, 1);
    ::tzset();
}

TimeZoneScope::~TimeZoneScope() {
    if (_had)
        ::setenv("TZ", _old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace testing_support
