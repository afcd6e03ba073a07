/*
 * Draws an object into an off-screen target, then runs that picture through one or more shader
 * passes, the last of which draws to the painter. render owns the sequence; subclasses supply the
 * shader text and, in prepare, the constants of each pass. Two targets are enough for any number
 * of passes, because each pass before the last reads one and writes the other.
 */
#include "platform/display/FragmentFilter.hpp"

#include <cmath>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform::display {

FragmentFilter::FragmentFilter() = default;
FragmentFilter::~FragmentFilter() = default;

void FragmentFilter::prepare(int, render::Program*, Textures&) {}

void FragmentFilter::releaseTextures() {
    for (auto& p : _targets) p = Pass{};
}

FragmentFilter::Pass& FragmentFilter::target(int i, int width, int height) {
    Pass& p = _targets[i];
    // Remade only when the size changes; target and texture are replaced together because the
    // texture is built on the target's data.
    if (!p.target || p.target->width() != width || p.target->height() != height) {
        p.target = std::make_unique<render::RenderTarget>(width, height);
        p.texture = Texture::fromData(p.target->data());
    }
    return p;
}

void FragmentFilter::render(render::Painter& painter, DisplayObject& object) {
    Rectangle local = object.getBounds(&object);
    const Matrix& m = painter.matrix();
    Rectangle b = m.transformRect(local.x, local.y, local.width, local.height);
    b = {b.x - _padding, b.y - _padding, b.width + 2 * _padding, b.height + 2 * _padding};
    // Only what the target can show, on whole pixels.
    b = b.intersection({0, 0, painter.targetWidth(), painter.targetHeight()});
    if (b.isEmpty()) return;
    double x0 = std::floor(b.x), y0 = std::floor(b.y);
    // Rounded outwards: x 10.3 with a right edge at 15.8 becomes x 10, width 6.
    b = {x0, y0, std::ceil(b.right()) - x0, std::ceil(b.bottom()) - y0};
    int w = std::max(1, static_cast<int>(std::ceil(b.width * _resolution)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height * _resolution)));

    Pass* source = &target(0, w, h);
    // Moves the corner of b to the origin, then scales: with b.x 10 and resolution 0.5, x 30 lands
    // at 10.
    Matrix toTexture = m.concat({1, 0, 0, 1, -b.x, -b.y}).concat({_resolution, 0, 0, _resolution, 0, 0});
    painter.drawContentInto(*source->target, object, toTexture);
    int passes = std::max(1, numPasses());
    for (int pass = 0; pass < passes; ++pass) {
        render::Program& program = painter.program(vertexSource(pass), fragmentSource(pass));
        auto prep = [this, pass](render::Program* p, Textures& textures) { prepare(pass, p, textures); };
        if (pass == passes - 1) {
            painter.drawThrough(program, *source->texture, b, prep, sourceRepeat(pass));
        } else {
            // With three passes the first writes target 1, the second target 0, and the last draws
            // to the painter.
            Pass* dest = &target(source == &_targets[0] ? 1 : 0, w, h);
            painter.drawThroughInto(*dest->target, program, *source->texture, prep, sourceRepeat(pass));
            source = dest;
        }
    }
}

ColorMatrixFilter::ColorMatrixFilter() {
    reset();
}

void ColorMatrixFilter::reset() {
    _matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

void ColorMatrixFilter::adjustBrightness(float value) {
    _matrix[4] += value, _matrix[9] += value, _matrix[14] += value;
}

const char* ColorMatrixFilter::fragmentSource(int) const {
    // The shader divides the premultiplied colour by its alpha before the matrix and multiplies it
    // back after; zero alpha skips the division.
    return R"(uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    vec3 straight = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    vec4 c = clamp(uMatrix * vec4(straight, t.a) + uOffset, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb * c.a, c.a) * vColor.a;
})";
}

void ColorMatrixFilter::prepare(int, render::Program* program, Textures&) {
    if (!program) return;
    float columns[16];
    // Rows of 5 become columns of 4: green's share in red, _matrix[1], goes to columns[4]. The
    // fifth value of each row is its offset and travels in uOffset.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) columns[col * 4 + row] = _matrix[row * 5 + col];
    program->setMat4("uMatrix", columns);
    program->setVec4("uOffset", _matrix[4], _matrix[9], _matrix[14], _matrix[19]);
}

}  // namespace platform::display
