#pragma once
// The cow and the beef: the beef can be taken again two minutes after the last take, the
// stunned cow closes the two story rectangles, and its stew task completes once its flag stands.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class ForestWorld : public GameWorld {
    MUDRIK_BINDABLE(ForestWorld, "game.world.ForestWorld")
public:
    static constexpr double BEEF_WAIT_MS = 120000;

    ForestWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<ForestWorld>& b);

    void dispose() override;

    bool isCancelEvent = false;  // for this visit

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void cancelEvent();
    void getBeef();
    void turnTo(double scaleX = 1.3);

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
