/*
 * Counts frames in onFrame and, on the first dispose, adds them as whole seconds to the stored
 * "onlineGameTime".
 */
#include "game/world/FPSWorld.hpp"

#include <cmath>

#include "qxgame/core/DataCore.hpp"

namespace game::world {

using qxgame::core::DataCore;

FPSWorld::FPSWorld(std::string mapName, std::optional<std::string> targetName)
    : WarpWorld(std::move(mapName), std::move(targetName)) {}

void FPSWorld::onFrame() {
    WarpWorld::onFrame();
    ++_frameCount;
}

void FPSWorld::dispose() {
    if (disposed()) return;
    WarpWorld::dispose();
    double seconds = DataCore::getNumber("onlineGameTime", 0);
    if (std::isnan(seconds)) seconds = 0;
    // At 60 steps to the second, 150 frames add floor(2.5) = 2 seconds; the leftover half second
    // is dropped.
    DataCore::updateValue("onlineGameTime", platform::runtime::Value(seconds + std::floor(_frameCount / 60)));
    _frameCount = 0;
}

void FPSWorld::bind(platform::runtime::Binding<FPSWorld>& b) {
    b.inherit<WarpWorld>();
}

}  // namespace game::world
