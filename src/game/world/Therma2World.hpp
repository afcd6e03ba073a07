#pragma once
// The second hot spring: the sad noodle waits by the water until its bathing task begins, and
// the story may hold the camera higher or lower.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Therma2World : public GameWorld {
    MUDRIK_BINDABLE(Therma2World, "game.world.Therma2World")
public:
    Therma2World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Therma2World>& b);

    void dispose() override;

    void onInit() override;

    // ---- for the map's story scripts
    void onCamara(double py);

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
