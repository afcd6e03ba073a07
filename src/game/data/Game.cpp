/*
 * Builds the shared game-data objects and answers questions about identity, versions and counters
 * from files and save keys. init fills the static fields in a fixed order, through the maker
 * functions where one is set, and then counts the opening. The id readers cache what they find,
 * while the version readers go back to the files at each call.
 */
#include "game/data/Game.hpp"

#include <ctime>

#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMapData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/BGConfig.hpp"
#include "game/utils/RTools.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::data {

using platform::files::Folders;
using platform::files::readFile;

static const char* const ID_FOLDER = "com.tavelmoor.plomvane";

int32_t Game::USERID() {
    if (!_userID) {
        // An absent file returns before anything is cached, which is what lets a later call find
        // it.
        auto text = readFile(Folders::documents() / ID_FOLDER / "userid");
        if (!text) return -1;
        double n = platform::runtime::stringToNumber(*text);
        // NaN is the one value unequal to itself, so text that is no number is cached as user 0,
        // distinct from the -1 of an absent file.
        _userID = n != n ? 0 : platform::runtime::doubleToInt32(n);
    }
    return *_userID;
}

std::optional<std::string> Game::UUID() {
    if (!_uuid) _uuid = readFile(Folders::documents() / ID_FOLDER / "uuid");
    return _uuid;
}

std::optional<std::string> Game::GameUserName() {
    return keys::roleName.get();
}
double Game::onlineGameTime() {
    return keys::onlineGameTime.get();
}
int32_t Game::gameOverCount() {
    return keys::gameOverCount.get();
}
void Game::gameOverCount(int32_t n) {
    keys::gameOverCount.set(n);
}
int32_t Game::gqqSkin() {
    return keys::gqqSkin.get();
}
void Game::gqqSkin(int32_t n) {
    keys::gqqSkin.set(n);
}
int32_t Game::openTimes() {
    return keys::openTimes.get();
}

std::string Game::version() {
    return utils::RTools::readString(Folders::application() / "data/appversion.xml").value_or("1017");
}

std::string Game::curAppVersion() {
    // The copy in application storage wins over the packaged one, so the packaged version serves
    // as the fallback.
    if (auto t = utils::RTools::readString(Folders::applicationStorage() / "data/appversion.xml")) return *t;
    return version();
}

std::optional<std::string> Game::curversion() {
    return utils::RTools::readString(Folders::application() / "data/assetsversion.xml");
}

std::optional<std::string> Game::fileversion() {
    if (auto t = utils::RTools::readString(Folders::applicationStorage() / "data/assetsversion.xml"))
        return t;
    return curversion();
}

void Game::init() {
    if (makers.setBackgroundConfig) makers.setBackgroundConfig(utils::BGConfig::table());
    // A maker that was not set leaves its field null, which is why users of these fields test them
    // first.
    auto make = [](auto& field, auto& maker) { field = maker ? maker() : nullptr; };
    make(killData, makers.killData);
    make(taskData, makers.taskData);
    bagData = std::make_shared<GameBagData>();
    warehouseData = std::make_shared<GameWarehouseData>();
    make(menuData, makers.menuData);
    equipData = std::make_shared<GameEquipData>();
    msgManage = std::make_shared<GameMsgManage>();
    make(monsterDropData, makers.monsterDropData);
    make(monsterAttrData, makers.monsterAttrData);
    mapData = std::make_shared<GameMapData>();
    make(localUserData, makers.localUserData);
    skinData = std::make_shared<GameSkinData>();
    if (makers.startFileWorker) makers.startFileWorker();
    // Must follow the making of localUserData, which addOpenTimes also hands the new count.
    addOpenTimes();
    if (makers.getShareInviteNum) makers.getShareInviteNum();
}

void Game::addOpenTimes() {
    int32_t n = openTimes() + 1;
    keys::openTimes.set(n);
    if (localUserData) localUserData->openTimes(n);
}

double Game::convertDate(const std::string& date) {
    std::string text = date.empty() ? "1990,1,1" : date;
    int32_t parts[3] = {1990, 1, 1};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',', start);
        // For "2024,3" the first pass stores 2024 and moves past the comma; the second stores 3,
        // finds no further comma and leaves the day at 1.
        parts[i] = platform::runtime::doubleToInt32(platform::runtime::stringToNumber(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) {
            // Missing fields fall back to the first month or day.
            for (int j = i + 1; j < 3; ++j) parts[j] = 1;
            break;
        }
        start = comma + 1;
    }
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 2024,3,1 becomes 124, 2, 1.
    tm.tm_year = parts[0] - 1900;
    tm.tm_mon = parts[1] - 1;
    tm.tm_mday = parts[2];
    // A negative value lets mktime work out daylight saving itself. The date is read as local
    // midnight and the seconds become milliseconds.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

}  // namespace game::data
