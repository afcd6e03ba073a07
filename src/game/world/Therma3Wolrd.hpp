#pragma once
// The third hot spring: the noodle boss, then a noodle NPC that ferries the hero across on an
// invisible moving step, turning at each end after a pause.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Therma3Wolrd : public GameWorld {
    MUDRIK_BINDABLE(Therma3Wolrd, "game.world.Therma3Wolrd")
public:
    static constexpr const char* BOSS = "boss_noodle1";
    static constexpr const char* NOODLE = "noodle2_1";
    static constexpr const char* STEP = "taijie";
    static constexpr const char* TASK = "611006";
    static constexpr double SPEED = 4;  // pixels a step
    static constexpr double RIGHT_END = 3300, LEFT_END = 2000;
    static constexpr double TURN = 4;  // seconds at an end

    Therma3Wolrd(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Therma3Wolrd>& b);

    bool isMoveShipu = true;  // the floating recipe sinks while true

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void noodleMove();
    void noodleShow();
    void noodleCome();
    void monsterAI(bool on);
    void openTheDoor(bool open);
    void onCamara(double s);

private:
    void ferry();
    void arrive(bool right);
    // The pause at an end is over; the turn waits while the hero sinks in hot water.
    bool _turnDue = false;
    bool _turnRight = false;  // which way the ferry goes after the pause
};

}  // namespace game::world
