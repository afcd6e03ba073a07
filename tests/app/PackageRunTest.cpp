#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/runtime/Json.hpp"
#include "support/app/GameRun.hpp"

using platform::runtime::Json;
using testing_support::TempDir;
using testing_support::tapPlay;

namespace {

// On the 978 x 550 stage of a headless run: the HUD's package button, right of the hit-point bar,
// and the main button of a package view, under the middle of its panel.
constexpr int PACKAGE_X = 341, PACKAGE_Y = 49;
constexpr int MAIN_X = 489, MAIN_Y = 415;

// Rounds of a tap on the package button, then one on the main button. A round's first tap opens
// the view the button offers (or falls on an open view's backdrop, which ignores it); its second
// claims, pays or falls on the world.
std::string packageRounds(int from, int until) {
    std::ostringstream s;
    for (int f = from; f + 11 < until; f += 20)
        s << f << " touch began " << PACKAGE_X << ' ' << PACKAGE_Y << '\n'
          << f + 1 << " touch ended " << PACKAGE_X << ' ' << PACKAGE_Y << '\n'
          << f + 10 << " touch began " << MAIN_X << ' ' << MAIN_Y << '\n'
          << f + 11 << " touch ended " << MAIN_X << ' ' << MAIN_Y << '\n';
    return s.str();
}

int held(const Json& save, const std::string& id) {
    int n = 0;
    if (!save.contains("props")) return 0;
    for (auto& [category, list] : save["props"].items())
        for (auto& stack : list)
            if (stack.value("id", "") == id) n += stack.value("num", 0);
    return n;
}

}  // namespace

// A player who bought the novice package taps Play on the title, then the HUD's package button and claims it:
// the claim and the contents are saved. The button then offers the adventure package, whose payment the
// desktop build refuses: it stays unbought.
TEST(PackageRun, TheBoughtNovicePackageIsClaimedAndTheAdventurePackageStaysUnbought) {
    TempDir dir;
    Json save = {{"poltEvents", Json::array({"已出现过序章"})},
                 {"role_name", "小厨"},
                 {"_currencyData", {{"diamond", 150}}},
                 {"isBuyNewPackage", true}};
    auto run =
        testing_support::runGameFromSave(dir, save, tapPlay() + packageRounds(60, 600), {"--frames", "620"});
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.save.is_object()) << run.out;
    EXPECT_EQ(run.save.value("isGetNewPackage", false), true);
    EXPECT_EQ(held(run.save, "2003"), 1);
    EXPECT_EQ(held(run.save, "4001"), 2);
    EXPECT_EQ(held(run.save, "5001"), 5);
    EXPECT_EQ(run.save["_currencyData"].value("diamond", 0), 750);
    EXPECT_EQ(run.save["_currencyData"].value("gold", 0), 18888);
    // The adventure package's pay code, refused.
    EXPECT_NE(run.out.find("支付失败：\"1002\""), std::string::npos) << run.out;
    EXPECT_FALSE(run.save.value("isBuyAdventurePackage", false));
    EXPECT_FALSE(run.save.value("isGetAdventurePackage", false));
}
