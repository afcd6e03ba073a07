#pragma once
// The volcano's foot: the greedy monkeys' task opens the breadfruit tree, which gives its fruit
// once every five minutes, and the boulder that stops at its place.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class VolcanoWorld : public GameWorld {
    MUDRIK_BINDABLE(VolcanoWorld, "game.world.VolcanoWorld")
public:
    VolcanoWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<VolcanoWorld>& b);

    static constexpr double FRUIT_WAIT_MS = 300000;
    static constexpr double STONE_STOP_X = 1691;

    void onInit() override;
    void onFrame() override;
    void dispose() override;

    // ---- for the map's story scripts
    bool getFruit();
    void markGetFruitTime();
    double getMarkGetFruitTime() const;

private:
    SceneKit _scene{*this};
    std::weak_ptr<qxgame::display::EventDisplay> _event1, _event2, _c;  // looked up once
    std::weak_ptr<qxgame::display::Actor> _tree, _stone;
};

}  // namespace game::world
