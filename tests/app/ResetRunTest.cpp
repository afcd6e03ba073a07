#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/runtime/Json.hpp"
#include "support/app/GameRun.hpp"

using platform::runtime::Json;
using testing_support::TempDir;

namespace {

// A picture's size in one of the demo's atlases.
std::pair<double, double> pictureSize(const std::string& atlas, const std::string& name) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(MUDRIK_DEMO_ASSETS) + "/ui/" + atlas + ".xml").c_str()));
    auto node = doc.select_node(("//SubTexture[@name='" + name + "']").c_str()).node();
    EXPECT_TRUE(node) << atlas << "/" << name;
    return {node.attribute("width").as_double(), node.attribute("height").as_double()};
}

std::string tapAt(int frame, double x, double y) {
    std::ostringstream s;
    s << frame << " touch began " << x << ' ' << y << '\n'
      << frame + 1 << " touch ended " << x << ' ' << y << '\n';
    return s.str();
}

bool flagged(const Json& save, const std::string& flag) {
    auto& flags = save["poltEvents"];
    return flags.is_array() && std::find(flags.begin(), flags.end(), flag) != flags.end();
}

}  // namespace

// On the title a player taps the settings button, the reset button of the fan it opens, and "sure" on both
// confirmations: the save keeps what was paid for and the prologue's flag, and everything else is gone; the
// campsite is loaded again and recorded as the saved map.
TEST(ResetRun, TheTitlesResetKeepsWhatWasPaidForAndForgetsTheRest) {
    TempDir dir;
    Json save = {{"poltEvents", Json::array({"已出现过序章", "已开启商店功能"})},
                 {"role_name", "小厨"},
                 {"buy_diamond_count", 550},
                 {"_currencyData", {{"diamond", 20}, {"gold", 500}}},
                 {"isBuyNewPackage", true},
                 {"skin6", true},
                 {"gqqSkin", 5},
                 {"sign_last_day", 4}};
    // The title stands in the world (zoom 1.05, camera at the map's top left): the settings button right of
    // the house, the fan rising above it; the confirmations are centred on the 978 x 550 stage.
    const double zoom = 1.05, stageW = 978, stageH = 550;
    double house = testing_support::playButton().x / zoom;
    auto [settingW, settingH] = pictureSize("home", "home_btn_setting");
    auto [fanW, fanH] = pictureSize("home", "home_btn_reset");
    double settingX = house + stageW / 2 - settingW / 2 - 90, settingY = stageH / 2 + 100 + 40;
    double resetY = settingY - 5 - 3 * (fanH + 5);  // the third of the fan
    auto [pictureW, pictureH] = pictureSize("reset", "ResetSure");
    auto [sureW, sureH] = pictureSize("reset", "sure");
    double sureX = stageW / 2 - 25 - sureW / 2, sureY = (stageH + pictureH) / 2 - 15 - sureH / 2;
    (void)settingH, (void)fanW, (void)pictureW;
    std::string input = tapAt(10, settingX * zoom, settingY * zoom) +
                        tapAt(30, settingX * zoom, resetY * zoom) + tapAt(60, sureX, sureY) +
                        tapAt(90, sureX, sureY);
    auto run = testing_support::runGameFromSave(dir, save, input, {"--frames", "200"});
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.save.is_object()) << run.out;
    EXPECT_EQ(run.save["_currencyData"].value("diamond", -1), 550) << run.save.dump();
    EXPECT_EQ(run.save["_currencyData"].value("gold", 0), 0);
    EXPECT_EQ(run.save.value("buy_diamond_count", 0), 550);
    EXPECT_EQ(run.save.value("isBuyNewPackage", false), true);
    EXPECT_TRUE(flagged(run.save, "已出现过序章"));
    EXPECT_FALSE(flagged(run.save, "已开启商店功能"));
    EXPECT_EQ(run.save.value("saveMap", ""), "campsite.tmx");
    EXPECT_EQ(run.save.value("saveMapTarget", ""), "campsite_house");
    for (const char* gone : {"role_name", "skin6", "gqqSkin", "sign_last_day"})
        EXPECT_FALSE(run.save.contains(gone) && !run.save[gone].is_null()) << gone << " " << run.save.dump();
}
