#pragma once
// A world that counts its unpaused steps and adds them to the play time when it goes.
#include <optional>
#include <string>

#include "game/world/WarpWorld.hpp"

namespace game::world {

class FPSWorld : public WarpWorld {
    MUDRIK_BINDABLE(FPSWorld, "game.world.FPSWorld")
public:
    FPSWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<FPSWorld>& b);

    void onFrame() override;
    void dispose() override;
    double frameCount() const { return _frameCount; }

private:
    double _frameCount = 0;
};

}  // namespace game::world
