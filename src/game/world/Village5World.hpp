#pragma once
// The passing turkey: the turkey and the tea egg stay out of sight until the story walks them
// across; the potato rectangle closes once its task is done.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Village5World : public GameWorld {
    MUDRIK_BINDABLE(Village5World, "game.world.Village5World")
public:
    Village5World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Village5World>& b);

    void dispose() override;

    void onInit() override;

    // ---- for the map's story scripts
    void turkeyShow();
    void eggMove();
    void eggMove2();
    void getMoney();

private:
    // Walks the object dx px in that many seconds; hidden at the end when asked.
    void walk(const std::string& name, double dx, double seconds, bool hideAfter);
    SceneKit _scene{*this};
};

}  // namespace game::world
