#pragma once
// The third tower: the five scroll fragments make the recipe jigsaw, the solved recipe summons the
// mooncake boss out of fog, and the task's completion reopens the door. The map's story drives it
// through the operations below.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Tower3World : public GameWorld {
    MUDRIK_BINDABLE(Tower3World, "game.world.Tower3World")
public:
    static constexpr const char* BOSS = "boss_mooncake";
    static constexpr const char* TASK = "611037";

    Tower3World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Tower3World>& b);

    bool isMoveShipu = true;  // the floating recipe sinks while true

    void onInit() override;
    void onFrame() override;
    void dispose() override;

    // ---- for the map's story scripts
    bool hasGain() const;
    void openView();
    void eggFight();
    void callMooncake();
    void eggMove();
    void lockDoor(bool usable);
    void onAI();

private:
    void setEvent(const std::string& name, bool on) const;
    void showBoss(bool on);
};

}  // namespace game::world
