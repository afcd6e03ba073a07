#pragma once
// The game's main class, made once the display root exists: puts the game's classes into the
// framework's slots, fills the links the data use to reach the running game, and runs the
// start-up road (game data, the save from the game server, the user id, the map art and the
// first map). It also dresses every new world.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/runtime/EventDispatcher.hpp"

namespace qxgame::core {
class GameCore;
}
namespace qxgame::display {
class WorldState;
}

namespace app {

// The framework's class slots and defaults as the game wants them; every issue that brings a
// game class adds its row here, beside its registration.
void installClassSlots();

class GameMain : public platform::display::Sprite {
public:
    static inline const char* const FIRST_MAP = "campsite.tmx";
    static inline const char* const FIRST_ENTRY = "campsite_house";
    // The roles the first map load fetches; the game's worlds create only the hero.
    static const std::vector<std::string>& roleList();
    // The skeletal data sets parsed at start, in order.
    static const std::vector<std::string>& dragonSets();
    static inline const char* const NETWORK_ERROR_TEXT =
        "您存在一个网络存档，请确保网络良好进行读取存档。\n注意：如果选择忽略，您的存档将永久丢失！";

    explicit GameMain(qxgame::core::GameCore& core);
    ~GameMain() override;

    // Asks the server client for the save and goes on by its answer.
    void startGame();
    // The first map; debug lets mapName through instead of the campsite.
    virtual void onInit(const std::string& mapName, bool debug = false);

    // Uploads the save as last written to storage, when the player has a uuid and a server
    // client, and once a fetch has answered 200, 100 or 300 or the player chose to drop the
    // server's copy: after a failed start-up the stored save may be a fresh local one that must
    // not overwrite the player's copy on the server.
    void uploadStoredSave() const;

    const std::shared_ptr<qxgame::display::WorldState>& gameState() const { return _gameState; }

protected:
    void onFileLoaded();
    void onLoadNumber(double ratio);
    void onInitCreate();
    void onWorldCreated();
    void onWorldStartLoad(const std::string& mapFile);

private:
    void onSaveData(int32_t code);
    void afterSave();
    void goGame();
    void onLoad(double ratio);
    static void fixProfiteersView();

    qxgame::core::GameCore& _core;
    std::vector<platform::runtime::ListenerId> _listeners;
    std::shared_ptr<qxgame::display::WorldState> _gameState;
    std::shared_ptr<platform::display::DisplayObject> _errorView;
    bool isInitMap = true;
    bool _saveChecked = false;
    bool _stageOpened = false;
};

// The variant the document class starts: every run opens the campsite.
class RuntimeMain : public GameMain {
public:
    using GameMain::GameMain;
    void onInit(const std::string& mapName, bool debug = false) override;
};

}  // namespace app
