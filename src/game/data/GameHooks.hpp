#pragma once
// What the game data ask of the world, the HUD, the views and the sound without depending on
// their classes. Each slot is filled by whoever owns that side when it starts (the game world,
// the HUD, the store frame); an empty side answers "nothing there" and the data go on.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Value.hpp"

namespace qxgame::data {
class RoleAttributeData;
}
namespace platform::display {
class DisplayObject;
}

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
    // New loot, tossed upward as a fresh drop is (the video rewards).
    std::function<void(const std::string& id, int32_t count, double x, double y)> dropNewSpoils;
    std::function<void()> initTaskTag;                      // nothing when the world is not a game world
    std::function<void(double x, double y)> placeCampfire;  // the world's "campfire", made when missing
    // Chatter bubbles: whether one may show now (no story, auto on, none on screen), showing a
    // line or a made bubble, the one on screen and taking it away.
    std::function<bool()> isCanShow;
    std::function<void(const std::string& text, double x, double y)> pushVMessage;
    std::function<void(std::shared_ptr<platform::display::DisplayObject> bubble)> pushVMessageObject;
    std::function<std::shared_ptr<platform::display::DisplayObject>()> vmessage;
    std::function<void()> removeVMessage;
    std::function<bool()> openDoor;  // true when the world has a door to open

    // The HUD.
    std::function<void()> updateEQ;
    std::function<void()> showTips;    // the toast player takes the next tip when it is free
    std::function<void()> updateHead;  // redraws the hero's head picture
    std::function<void(std::shared_ptr<platform::runtime::HostObject> enemy)>
        hitRole;  // the enemy bar shows it

    // Views.
    std::function<void(std::function<void()> closeFn, int32_t amount)> openGoldSupplement;
    std::function<void(std::function<void()> supplementFn)> openDiamondSupplement;
    std::function<void(const platform::runtime::Value& record)> showGetThing;  // not modal, fading in
    std::function<void()> updateStoreCurrency;                                 // only while the store is open
    std::function<bool(const std::string& tag)> noviceCanDisplay;
    std::function<void(const std::string& tag)> noviceShow;
    std::function<void()> openCookingView;       // not modal, fading in
    std::function<void()> openMonsterVideoView;  // the durian's video offer, not modal

    // Roles as dishes and buffs reach them: through a role's attribute set, or the few things
    // only the role itself can do.
    std::function<std::shared_ptr<platform::runtime::HostObject>()> heroRole;  // none without a world or hero
    std::function<std::shared_ptr<qxgame::data::RoleAttributeData>(const platform::runtime::HostObject& role)>
        attributeOf;  // none for what is not a role
    // The hero's own hurt: knock-back and invulnerable steps; nothing while invulnerable.
    std::function<void(int32_t hurt)> hurtHero;
    // Damage without stun or invulnerable steps, the number shown raised above the role; nothing while
    // the role is invulnerable.
    std::function<void(platform::runtime::HostObject& role, int32_t hurt, double raise)> hurtNumber;
    std::function<void(platform::runtime::HostObject& role, int32_t seconds)> goldenTime;  // super armour
    std::function<void(int32_t troopid)> heroTroopId;
    std::function<void()> updateAttackUp;  // the hero folds the recipe bonuses into its permanent buff
    std::function<void()> closeStore;      // removes and disposes the store frame when it is open

    // Sound and time.
    std::function<void(const std::string& name)> playEffect;
    std::function<void(double seconds, std::function<void()> fn)> delayedCall;

    GameHooks();
};

GameHooks& hooks();

}  // namespace game::data
