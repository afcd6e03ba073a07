/*
 * Draws a rectangle from its local origin with one colour per corner. Its size stays separate from
 * the transform, which getBounds applies to find the box in the target space.
 */
#include "platform/display/Quad.hpp"

#include "platform/render/Painter.hpp"

namespace platform::display {

Quad::Quad(double width, double height, uint32_t color) : _width(width), _height(height) {
    setColor(color);
}

void Quad::bind(runtime::Binding<Quad>& b) {
    // Reads corner 0 but writes all four corners.
    b.inherit<DisplayObject>().property("color", &Quad::color, &Quad::setColor);
}

void Quad::readjustSize(double width, double height) {
    _width = width;
    _height = height;
}

Rectangle Quad::getBounds(const DisplayObject* target) const {
    return getTransformationMatrix(target).transformRect(0, 0, _width, _height);
}

void Quad::render(render::Painter& painter) {
    painter.batchQuad({0, 0, _width, _height}, nullptr, {}, _colors);
}

}  // namespace platform::display
