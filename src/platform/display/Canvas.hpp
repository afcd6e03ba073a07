#pragma once
// Filled shapes in a colour: polygons (any simple outline, either winding) and circles.
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/render/Painter.hpp"

namespace platform::display {

class Canvas : public DisplayObject {
    MUDRIK_BINDABLE(Canvas, "platform.display.Canvas")
public:
    static std::shared_ptr<Canvas> create() { return std::make_shared<Canvas>(); }
    static void bind(runtime::Binding<Canvas>& b);

    // The fill of the shapes drawn next (0xRRGGBB); white and opaque until set.
    void beginFill(uint32_t color = 0xFFFFFF, double alpha = 1);
    void endFill() { beginFill(); }
    // An outline of fewer than three points draws nothing.
    void drawPolygon(const std::vector<Point>& points);
    void drawCircle(double x, double y, double radius);
    void clear();
    bool empty() const { return _indices.empty(); }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(render::Painter& painter) override;

private:
    std::vector<render::MeshVertex> _vertices;
    std::vector<uint16_t> _indices;
    uint32_t _color = 0xFFFFFF;
    float _alpha = 1;
};

// Splits a simple polygon into triangles (ear clipping): indices into the points, three a
// triangle. Collinear and repeated points are fine; a self-crossing outline gives what it can.
std::vector<uint16_t> triangulate(const std::vector<Point>& points);

}  // namespace platform::display
