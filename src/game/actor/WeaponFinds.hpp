#pragma once
// Kitchen tools lying in the maps: talking to one asks whether to pull it out; pulled, it goes
// into the bag, stays gone for good and may move an NPC's story on.
#include <memory>
#include <optional>
#include <string>

#include "game/data/SaveKeys.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::actor {

struct WeaponFindInfo {
    const data::keys::BoolKey* flag;  // saved once pulled
    std::string question, prop;
    std::optional<std::string> needsFlag;  // story flag without which it cannot be talked to
    std::string npc, state, map;           // the story moved on by a pull; npc "" for none
};

class WeaponFind : public qxgame::display::Actor {
public:
    WeaponFind(const std::string& target, int fps, WeaponFindInfo info);
    bool isShowPolt = false;  // the panel is open, or the tool was pulled

    void onInit() override;
    bool hasPolt() const override;
    void onPoltEvent() override;

protected:
    virtual void afterPull() {}

private:
    void answer(const std::string& message);
    WeaponFindInfo _info;
};

class WeaponsItem : public WeaponFind {
    MUDRIK_BINDABLE(WeaponsItem, "game.actor.WeaponsItem")
public:
    explicit WeaponsItem(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<WeaponsItem>& b);

protected:
    void afterPull() override;
};

class TreeKuaizi : public WeaponFind {
    MUDRIK_BINDABLE(TreeKuaizi, "game.actor.TreeKuaizi")
public:
    explicit TreeKuaizi(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<TreeKuaizi>& b);
};

class Guochan : public WeaponFind {
    MUDRIK_BINDABLE(Guochan, "game.actor.Guochan")
public:
    explicit Guochan(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<Guochan>& b);
};

}  // namespace game::actor
