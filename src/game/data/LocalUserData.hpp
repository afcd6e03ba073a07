#pragma once
// The game server's client: registers the device, chooses between the local save and the copy
// kept on the server at start-up, uploads the save, and reports the nickname, the number of
// starts and every purchase. Requests never wait: each answer arrives later, between frames.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/data/GameServices.hpp"
#include "platform/runtime/Value.hpp"

namespace game::data {

class LocalUserData : public UserServer {
public:
    static constexpr int32_t NEW_GAME = 100;
    static constexpr int32_t GET_GAME_OK = 200;
    static constexpr int32_t IN_GAME = 300;
    static constexpr int32_t GET_GAME_FAIL = 404;
    static constexpr int32_t NICK_NAME_FAIL = 444;  // the nickname upload's network failure

    void getLocalSaveData(std::function<void(int32_t code)> callback);
    void getUserID2(std::function<void(int32_t code, int32_t id)> callback);
    void createUUID(std::function<void(std::optional<std::string> uuid)> callback);
    void save(const platform::runtime::Value& tree);
    void createNickName(const std::string& name, std::function<void(int32_t code)> callback);
    void openTimes(int32_t count) override;
    void pushOrder(const std::string& goodsName, int32_t times) override;
    // The game state made again from the stored save (after a server copy was restored).
    static void clearData();

    // The platform name sent on registration.
    static std::string platformName();
};

// Puts the makers of the game-server client, the file worker and the invite count into
// Game::makers; start-up calls it once before the first Game::init.
void registerServiceMakers(GameMakers& makers);

}  // namespace game::data
