#pragma once
// The fork with two thorn gates: the wood blast swaps the knock rectangle for the way on, each
// gate's flag keeps it open on every entry, and with both open the guide at the fork moves on.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class CrossRoadWorld : public GameWorld {
    MUDRIK_BINDABLE(CrossRoadWorld, "game.world.CrossRoadWorld")
public:
    CrossRoadWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<CrossRoadWorld>& b);

    void dispose() override;

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void openLeftGate();
    void openRightGate();

private:
    void openGate(const std::string& prefix);
    void openGateShown(const std::string& prefix, const std::string& flag, const std::string& view);
    SceneKit _scene{*this};
};

}  // namespace game::world
