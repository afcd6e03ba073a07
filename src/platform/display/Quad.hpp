#pragma once
// A rectangle of colour: the leaf the renderer batches. Colours are 0xRRGGBB.
#include <array>
#include <cstdint>

#include "platform/display/DisplayObject.hpp"

namespace platform::display {

class Quad : public DisplayObject {
    MUDRIK_BINDABLE(Quad, "platform.display.Quad")
public:
    Quad(double width, double height, uint32_t color = 0xFFFFFF);
    static std::shared_ptr<Quad> create(double width, double height, uint32_t color = 0xFFFFFF) {
        return std::make_shared<Quad>(width, height, color);
    }
    static void bind(runtime::Binding<Quad>& b);

    uint32_t color() const { return _colors[0]; }
    void setColor(uint32_t rgb) { _colors.fill(rgb & 0xFFFFFF); }
    // Corners 0..3: top left, top right, bottom left, bottom right.
    uint32_t vertexColor(int i) const { return _colors.at(i); }
    void setVertexColor(int i, uint32_t rgb) { _colors.at(i) = rgb & 0xFFFFFF; }
    const std::array<uint32_t, 4>& vertexColors() const { return _colors; }

    // The unscaled size in the object's own space.
    double quadWidth() const { return _width; }
    double quadHeight() const { return _height; }
    virtual void readjustSize(double width, double height);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(render::Painter& painter) override;

private:
    double _width, _height;
    std::array<uint32_t, 4> _colors;
};

}  // namespace platform::display
