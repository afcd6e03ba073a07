#pragma once
// A look for a whole subtree: the object is drawn into a texture first, then that texture
// is drawn through one program per pass (each pass reads what the one before wrote) where
// the object would have been.
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace platform::render {
class Painter;
class Program;
class RenderTarget;
}  // namespace platform::render

namespace platform::display {

class DisplayObject;
class Texture;
class TextureData;

class FragmentFilter {
public:
    FragmentFilter();
    virtual ~FragmentFilter();
    FragmentFilter(const FragmentFilter&) = delete;
    FragmentFilter& operator=(const FragmentFilter&) = delete;

    // Pixels added around the object's bounds, for looks that reach beyond its edges.
    double padding() const { return _padding; }
    void setPadding(double p) { _padding = p < 0 ? 0 : p; }
    // Texture pixels per target pixel: below 1 is cheaper and blurrier.
    double resolution() const { return _resolution; }
    void setResolution(double r) { _resolution = r > 0 ? r : 1; }

    using Textures = std::vector<std::pair<TextureData*, bool>>;  // units 1..: data, wraps
    virtual int numPasses() const { return 1; }
    // Static text, as for mesh styles: the fragment body after Painter::fragmentHeader();
    // uTexture is what the pass reads, vColor the object's alpha.
    virtual const char* fragmentSource(int pass) const = 0;
    virtual const char* vertexSource(int /*pass*/) const { return nullptr; }
    // Whether the pass samples what it reads with wrapping.
    virtual bool sourceRepeat(int /*pass*/) const { return false; }
    // Before each pass's draw, with its program in use (null without GL): set constants and
    // name the textures the pass binds from unit 1 on.
    virtual void prepare(int pass, render::Program* program, Textures& textures);

    // The painter calls this in place of drawing the object (with the object's state applied).
    void render(render::Painter& painter, DisplayObject& object);
    // Lets go of the filter's textures (they are remade when next drawn).
    void releaseTextures();

private:
    struct Pass {
        std::unique_ptr<render::RenderTarget> target;
        std::shared_ptr<Texture> texture;
    };
    Pass& target(int i, int width, int height);
    double _padding = 0, _resolution = 1;
    std::array<Pass, 2> _targets;
};

// The colour matrix in the common 4 x 5 layout (rows r, g, b, a; columns r, g, b, a and an
// offset), applied to straight colours; offsets are fractions (1 is full intensity).
class ColorMatrixFilter : public FragmentFilter {
public:
    ColorMatrixFilter();
    explicit ColorMatrixFilter(const std::array<float, 20>& matrix) : _matrix(matrix) {}
    const std::array<float, 20>& matrix() const { return _matrix; }
    void setMatrix(const std::array<float, 20>& m) { _matrix = m; }
    void reset();
    // Adds to red, green and blue (-1..1).
    void adjustBrightness(float value);

    const char* fragmentSource(int pass) const override;
    void prepare(int pass, render::Program* program, Textures& textures) override;

private:
    std::array<float, 20> _matrix;
};

}  // namespace platform::display
