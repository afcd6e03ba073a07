#pragma once
// The campsite: the hub map and, until Play is pressed in a run, the title screen. Play shows the
// pop-ups that are due and then moves on to the map of the last save; the campsite's story calls
// the operations below by name through the script global `world`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/world/GameWorld.hpp"

namespace platform::display {
class Image;
class Quad;
class Sprite;
}  // namespace platform::display

namespace game::actor {
class StartPlay;
}

namespace game::world {

class StartWorld : public GameWorld {
    MUDRIK_BINDABLE(StartWorld, "game.world.StartWorld")
public:
    // True once Play was pressed in this run; the ending sets it false again for the title.
    static inline bool isStart = false;
    // The cooking waits of the campsite, in seconds.
    static constexpr double COOK_WAIT = 300, COOK_WAIT_NEW_YEAR = 10;
    // The hero is stopped where the story's walk to the warehouse ends.
    static constexpr double WAREHOUSE_X = 735;

    StartWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<StartWorld>& b);

    bool isLockRoleRun = false;  // the story walks the hero to the warehouse

    void createRole(const std::vector<std::string>& roles) override;
    void addStateContent(const std::shared_ptr<qxgame::display::WorldState>& state) override;
    void onInit() override;
    void onFrame() override;
    void dispose() override;

    // ---- for the campsite's story scripts (and the world's own flow)
    void newEvent();
    void showNovice(const std::string& tag = "");
    void TurkeyShow();
    void openThoms();
    void showBuyReward();
    void businessmanTurnRight();
    void afterGetTask();
    void cookTime();
    bool chargeCookTime() const;
    void addSkin();
    void lostXybSKin();
    void giveFood();
    double checkYearFish() const { return _totalHappy; }
    void openWarehouseEvent();
    void openProfiteersEvent();
    void roleMoveToWarehouse();
    void driveAwayFairy();
    void updateName();
    void changeMap();

    double cookWait() const { return _cookWait; }
    bool isFanOpen() const { return _fanOpen; }
    double lastHappy() const { return _lastHappy; }
    const std::shared_ptr<actor::StartPlay>& playButton() const { return _play; }

private:
    void initNewYear();
    void showTitle();
    void onStart();
    void onTriggered(const std::string& name);
    void showBtn(size_t i);
    void onSetUserName(const std::string& name);
    // A named object of the map; a missing one is a map error, logged with its name.
    std::shared_ptr<qxgame::display::Actor> npc(const std::string& name) const;
    std::shared_ptr<qxgame::display::EventDisplay> event(const std::string& name) const;
    void setEvent(const std::string& name, bool on) const;
    void playEventStory(const std::string& name, bool required);
    // A view by full name; nothing opens when the class is not registered.
    std::shared_ptr<platform::display::DisplayObject> pushView(
        const std::string& cls, bool modal, bool fade, std::vector<platform::runtime::Value> args = {});
    std::weak_ptr<StartWorld> weakStart();

    bool _fanOpen = false;
    double _totalHappy, _lastHappy;  // not a number before the first gift
    double _cookWait = COOK_WAIT;
    std::shared_ptr<platform::display::Sprite> _marker;
    std::shared_ptr<actor::StartPlay> _play;
    std::shared_ptr<platform::display::DisplayObject> _setting;
    std::vector<std::shared_ptr<platform::display::DisplayObject>> _fan;  // about, music, reset
    std::shared_ptr<platform::display::Quad> _black;
};

}  // namespace game::world
