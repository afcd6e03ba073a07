#pragma once
// The game's static hub: the game-data singletons made from the save, the player's ids read from
// files, the version texts and the counters kept in the save.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameServices.hpp"

namespace sdk {
class ZarpSDK;
class ZarpSDKEvent;
}  // namespace sdk

namespace game::data {

class GameBagData;
class GameWarehouseData;
class GameEquipData;
class GameSkinData;
class GameMsgManage;
class GameMapData;

class Game {
public:
    static inline std::shared_ptr<KillBook> killData;
    static inline std::shared_ptr<TaskBook> taskData;
    static inline std::shared_ptr<GameBagData> bagData;
    static inline std::shared_ptr<GameWarehouseData> warehouseData;
    static inline std::shared_ptr<GameEquipData> equipData;
    static inline std::shared_ptr<MenuBook> menuData;
    static inline std::shared_ptr<MonsterTable> monsterDropData;
    static inline std::shared_ptr<MonsterTable> monsterAttrData;
    static inline std::shared_ptr<GameMsgManage> msgManage;
    static inline std::shared_ptr<GameMapData> mapData;
    static inline std::shared_ptr<UserServer> localUserData;
    static inline std::shared_ptr<GameSkinData> skinData;
    static inline std::shared_ptr<sdk::ZarpSDK> zarpsdk;

    static inline bool isShowNoticePoint = false;
    static inline bool isResetAll = false;
    static inline int32_t inviteNum = 0;
    static inline std::function<void()> onPayCall;
    static inline std::vector<std::string> resumePayList;

    // Filled once at start-up by the classes that live beside the bag.
    static inline GameMakers makers;

    // Read the first time the file exists and kept for the run; looked for again while absent.
    static int32_t USERID();  // -1 while the file is absent
    static std::optional<std::string> UUID();
    static inline std::optional<int32_t> _userID;
    static inline std::optional<std::string> _uuid;

    static std::optional<std::string> GameUserName();
    static double onlineGameTime();
    static int32_t gameOverCount();
    static void gameOverCount(int32_t n);
    static int32_t gqqSkin();
    static void gqqSkin(int32_t n);
    static int32_t openTimes();

    static std::string version();  // "1017" without the file
    static std::string curAppVersion();
    static std::optional<std::string> curversion();
    static std::optional<std::string> fileversion();

    // Makes every game-data singleton from the save; run again whenever the save is reverted,
    // reset or restored.
    static void init();
    static void addOpenTimes();
    // A number that orders date texts "year,month,day"; empty counts as "1990,1,1" (never).
    static double convertDate(const std::string& date = "1990,1,1");

    // The SDK wrapper and what it reports: purchases, videos, shares and gift codes.
    static void initSDK();
    static void onPaySuccess(const sdk::ZarpSDKEvent& e);
    static void onPayError(const sdk::ZarpSDKEvent& e);
    static void onExchangeSuccess(const sdk::ZarpSDKEvent& e);
    static void onExchangeError(const sdk::ZarpSDKEvent& e);
    static void onVideoReward(const sdk::ZarpSDKEvent& e);
    static void onVideoError(const sdk::ZarpSDKEvent& e);
    static void onShareReward(const sdk::ZarpSDKEvent& e);
    static void onShareError(const sdk::ZarpSDKEvent& e);
    static void getPayCodeProp(const std::string& code);
    // Grants every code still waiting in resumePayList (the campsite does on arrival).
    static void replayPaidCodes();
    static void markVideoCount();
    static void share(const std::string& text = "");
    static std::string shareUrl();
    static void getShareInviteNum();
};

}  // namespace game::data
