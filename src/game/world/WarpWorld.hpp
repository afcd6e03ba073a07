#pragma once
// A world that sends the hero through the nearest warp rectangle of the side he left the map by.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qxgame/display/World.hpp"

namespace qxgame::display {
class EventDisplay;
}

namespace game::world {

class WarpWorld : public qxgame::display::World {
    MUDRIK_BINDABLE(WarpWorld, "game.world.WarpWorld")
public:
    struct Point {
        double x = 0, y = 0;
    };
    // Warp rectangles with their centres, in map order.
    using WarpMap = std::vector<std::pair<std::shared_ptr<qxgame::display::EventDisplay>, Point>>;

    WarpWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<WarpWorld>& b);

    WarpMap topWarp, bottomWarp, leftWarp, rightWarp;

    void onInit() override;
    void onFrame() override;
    // The strictly nearest rectangle of the side gets the hero; the first of equals wins.
    void warpEvent(const WarpMap& warps);

private:
    void sortWarps();
};

}  // namespace game::world
