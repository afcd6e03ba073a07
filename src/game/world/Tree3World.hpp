#pragma once
// The elite salted fish fights only once it has been asked.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Tree3World : public GameWorld {
    MUDRIK_BINDABLE(Tree3World, "game.world.Tree3World")
public:
    static constexpr const char* ELITE = "jingying_xianyu";

    Tree3World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Tree3World>& b);

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void onAsk(bool on);
};

}  // namespace game::world
