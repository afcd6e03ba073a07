#pragma once
// The physics debug drawing: every body's shapes and every contact point, redrawn each step on a
// canvas above the game, in the level's coordinates with a 32 px margin.
#include <memory>

#include "platform/display/Canvas.hpp"
#include "platform/physics/Space.hpp"

namespace qxgame::display {

class PhysicsDebugDraw {
public:
    static constexpr double MARGIN = 32;
    PhysicsDebugDraw(int width, int height) : _width(width), _height(height) {}
    int width() const { return _width; }
    int height() const { return _height; }
    const std::shared_ptr<platform::display::Canvas>& display() const { return _canvas; }
    // Clears the drawing and draws the space as it stands.
    void draw(const platform::physics::Space& space);

private:
    int _width, _height;
    std::shared_ptr<platform::display::Canvas> _canvas = platform::display::Canvas::create();
    std::vector<platform::display::Point> _points;  // scratch of one shape
};

}  // namespace qxgame::display
