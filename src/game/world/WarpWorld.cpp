/*
 * Sorts the map's warp events by side at start, then checks the hero's position on each frame and
 * fires the nearest warp of the side he has crossed. The lists keep the centres measured at
 * sorting time. One side is served per frame, x before y, so a hero past a corner leaves by the
 * left or right.
 */
#include "game/world/WarpWorld.hpp"

#include <cmath>

#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::world {

using qxgame::display::EventDisplay;

WarpWorld::WarpWorld(std::string mapName, std::optional<std::string> targetName)
    : World(std::move(mapName), std::move(targetName)) {}

void WarpWorld::onInit() {
    World::onInit();
    sortWarps();
}

void WarpWorld::sortWarps() {
    topWarp.clear(), bottomWarp.clear(), leftWarp.clear(), rightWarp.clear();
    if (!_map) return;
    double mapW = _map->getWidth(), mapH = _map->getHeight();
    for (auto& e : _map->eventDisplays()) {
        if (e->type() != "warp_event") continue;
        double w = e->width(), h = e->height();
        Point centre{e->x() + w / 2, e->y() + h / 2};
        // The shape picks the axis, and a square counts as upright. On a map 800 high, a 200 by 40
        // rectangle at y 760 goes to the bottom; one whose y is exactly 400 goes to the top.
        if (w > h)
            (e->y() > mapH / 2 ? bottomWarp : topWarp).emplace_back(e, centre);
        else
            (e->x() > mapW / 2 ? rightWarp : leftWarp).emplace_back(e, centre);
    }
}

void WarpWorld::onFrame() {
    World::onFrame();
    if (!_role || !_map) return;
    double x = _role->x(), y = _role->y();
    if (x < 0)
        warpEvent(leftWarp);
    else if (x > _map->getWidth())
        warpEvent(rightWarp);
    else if (y < 0)
        warpEvent(topWarp);
    else if (y > _map->getHeight())
        warpEvent(bottomWarp);
}

void WarpWorld::warpEvent(const WarpMap& warps) {
    if (!_role) return;
    double best = 999999;
    EventDisplay* nearest = nullptr;
    for (auto& [e, c] : warps) {
        // Cut to whole pixels, so 120.2 and 120.9 are equal and the earlier rectangle is kept.
        double d = std::trunc(std::hypot(_role->x() - c.x, _role->y() - c.y));
        if (d < best) {
            best = d;
            nearest = e.get();
        }
    }
    // The hero is held: a warp may drop him from the world.
    auto hero = _role;
    if (nearest) nearest->onEvent(*hero);
}

void WarpWorld::bind(platform::runtime::Binding<WarpWorld>& b) {
    b.inherit<World>();
}

}  // namespace game::world
