#pragma once
// What the game data ask of the world, the HUD, the views and the sound without depending on
// their classes. Each slot is filled by whoever owns that side when it starts (the game world,
// the HUD, the store frame); an empty side answers "nothing there" and the data go on.
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Value.hpp"

namespace game::data {

// The hero as the data see it.
struct HeroState {
    double x = 0, y = 0;
    double scaleX = 1;  // 1 facing right, -1 facing left
    int32_t hp = 0;
};

struct GameHooks {
    // The current world.
    std::function<std::optional<HeroState>()> hero;  // none without a world or hero
    std::function<std::string()> worldBackground;    // the map's background set, "" without one
    std::function<void(const std::string& id, int32_t count, double x, double y)> dropSpoils;  // not tossed
    std::function<void()> initTaskTag;                      // nothing when the world is not a game world
    std::function<void(double x, double y)> placeCampfire;  // the world's "campfire", made when missing

    // The HUD.
    std::function<void()> updateEQ;
    std::function<void()> showTips;  // the toast player takes the next tip when it is free

    // Views.
    std::function<void(std::function<void()> closeFn, int32_t amount)> openGoldSupplement;
    std::function<void(std::function<void()> supplementFn)> openDiamondSupplement;
    std::function<void(const platform::runtime::Value& record)> showGetThing;  // not modal, fading in
    std::function<void()> updateStoreCurrency;                                 // only while the store is open
    std::function<bool(const std::string& tag)> noviceCanDisplay;
    std::function<void(const std::string& tag)> noviceShow;

    // Sound and time.
    std::function<void(const std::string& name)> playEffect;
    std::function<void(double seconds, std::function<void()> fn)> delayedCall;

    GameHooks();
};

GameHooks& hooks();

}  // namespace game::data
