#pragma once
// Grandpa tofu bullied by three tofus: no talking until the bullies are gone.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class GrandpaWorld : public GameWorld {
    MUDRIK_BINDABLE(GrandpaWorld, "game.world.GrandpaWorld")
public:
    static constexpr const char* GRANDPA = "tofu2";
    static constexpr const char* BULLY = "tofu1";

    GrandpaWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<GrandpaWorld>& b);

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts and the guide
    void over();
    void fight();
    void showNoviceSelect();
    void showNoviceSelect2();
    void showNovice();

private:
    void playEvent(const std::string& name);
    bool _calm = false;  // talking was allowed again
};

}  // namespace game::world
