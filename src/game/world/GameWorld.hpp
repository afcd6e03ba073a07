#pragma once
// The game's default world: the talk hint and talking, task marks, bonus monsters, death with game
// over or revive, the equipment key, the floating speech bubble, the hooks that tie the game data
// to the world, and the commands that map scripts call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/world/FPSWorld.hpp"
#include "platform/display/Image.hpp"

namespace pugi {
class xml_node;
}
namespace qxgame::data {
class ItemPropsData;
}

namespace game::world {

class GameWorld : public FPSWorld {
    MUDRIK_BINDABLE(GameWorld, "game.world.GameWorld")
public:
    // Carries out a used prop in the world; the item builder fills it at start-up.
    static inline std::function<void(pugi::xml_node row)> actorBuilder;

    GameWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<GameWorld>& b);

    std::shared_ptr<platform::display::DisplayObject> vmessage;  // the floating bubble on screen
    bool canMessage = true;
    bool isLimitProp = false;
    platform::runtime::Value taskTagList;  // NPC or role name -> task mark; unset until loaded

    void createRole(const std::vector<std::string>& roles) override;
    void onInit() override;
    void onUp(uint32_t key) override;
    std::shared_ptr<qxgame::display::Actor> getCanMessageNpc() override;
    void onExpAdd(qxgame::display::BaseRole&) override {}
    void onFrame() override;
    void onTouch(platform::display::TouchEvent& e) override;
    void dispose() override;

    // ---- what other code calls ----
    void ask();
    void initTaskTag();
    bool isCanShow() const;
    void pushVMessage(const std::string& text, double x, double y);
    void pushVMessageObject(const std::string& text,
                            const std::shared_ptr<platform::display::DisplayObject>& d);
    // A bubble made elsewhere (the sausage's) becomes the world's floating one.
    void showVMessage(const std::shared_ptr<platform::display::DisplayObject>& bubble);
    void removeVMessage();
    void clearData();
    void showDurian();
    bool checkDurianShowTime();
    void showMonster(const std::string& tag, double chance = 20, const std::string& name = "未知怪");

    // ---- the hooks on the game data ----
    void onChangeEquip();
    void onBadAdd();
    void onPropUse(pugi::xml_node row);
    bool onAddPropFunc(qxgame::data::ItemPropsData& item);

    // ---- commands for map scripts ----
    void addTask(const std::string& id);
    bool isCompleteTask(const std::string& id, bool consume = false);
    bool completeTask(const std::string& id, bool consume = true, bool force = false);
    bool isCanReceiveBackReward(const std::string& id);
    bool getTaskBackReward(const std::string& id);
    void addProp(const std::string& id, int32_t count = 1);
    bool removeProp(const std::string& id, int32_t count = 1);
    void addKillCount(const std::string& id, int32_t count = 1);
    void openCookingView();
    void openWarehouseView();
    void openProfiteersView(const platform::runtime::Value& props = platform::runtime::Value::null());
    void openSetting();
    void buy(const std::string& id);
    void openPropStore(const std::string& id, int32_t count = 1, bool canChange = true);
    void disableEvents(const std::vector<std::string>& names);
    void disableAllEvents();
    void openEvents(const std::vector<std::string>& names);
    void openAllEvents();
    void addEvent(const std::string& flag);

    bool isReady() const { return _ready; }
    bool isGameOver() const { return _isGameOver; }
    const std::shared_ptr<platform::display::Image>& talkHint() const { return _hint; }

private:
    void gameOver();
    void bonusRound();
    void spawnBonus(const std::string& roleId, const std::string& cls, double chance);
    void setHooks();
    void markTasks();
    // A view by full name, not modal, fading in; nothing when the class is not registered.
    std::shared_ptr<platform::runtime::HostObject> openView(const std::string& cls,
                                                            std::vector<platform::runtime::Value> args = {});
    std::weak_ptr<GameWorld> weakSelf();

    bool _isGameOver = false;
    bool _ready = false;
    std::shared_ptr<platform::display::Image> _hint;
};

// Fills the game data's world slots (task marks, chatter bubbles, the door, the cooking view)
// with the current game world's operations.
void fillWorldHooks();

}  // namespace game::world
