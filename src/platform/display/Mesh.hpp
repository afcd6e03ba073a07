#pragma once
// Triangles with a position, texture coordinates (fractions of the texture's region) and a
// colour per vertex. A quad mesh has four vertices: 0 top left, 1 top right, 2 bottom left,
// 3 bottom right; its vertices can be moved and its texture coordinates changed one by one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/render/Painter.hpp"

namespace platform::display {

class MeshStyle;
class Texture;

class Mesh : public DisplayObject {
    MUDRIK_BINDABLE(Mesh, "platform.display.Mesh")
public:
    Mesh(std::vector<render::MeshVertex> vertices, std::vector<uint16_t> indices,
         std::shared_ptr<Texture> texture = nullptr);
    // The texture at its size (a trimmed one in its frame), or a coloured rectangle.
    static std::shared_ptr<Mesh> createQuad(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Mesh> createQuad(double width, double height, uint32_t color = 0xFFFFFF);
    static void bind(runtime::Binding<Mesh>& b);

    int numVertices() const { return static_cast<int>(_vertices.size()); }
    int numIndices() const { return static_cast<int>(_indices.size()); }
    const std::vector<render::MeshVertex>& vertices() const { return _vertices; }
    const std::vector<uint16_t>& indices() const { return _indices; }
    // Out-of-range indices throw std::out_of_range.
    Point vertexPosition(int i) const;
    void setVertexPosition(int i, double x, double y);
    Point texCoords(int i) const;
    void setTexCoords(int i, double u, double v);
    uint32_t vertexColor(int i) const { return at(i).color; }
    void setVertexColor(int i, uint32_t rgb) { at(i).color = rgb & 0xFFFFFF; }
    double vertexAlpha(int i) const { return at(i).alpha; }
    void setVertexAlpha(int i, double a) { at(i).alpha = static_cast<float>(a); }
    void setColor(uint32_t rgb);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const std::shared_ptr<MeshStyle>& style() const { return _style; }
    void setStyle(std::shared_ptr<MeshStyle> style) { _style = std::move(style); }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool on) { _smoothing = on; }
    bool textureRepeat() const { return _repeat; }
    void setTextureRepeat(bool on) { _repeat = on; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(render::Painter& painter) override;

private:
    render::MeshVertex& at(int i);
    const render::MeshVertex& at(int i) const;
    std::vector<render::MeshVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<MeshStyle> _style;
    bool _smoothing = true, _repeat = false;
};

// The bounds of the vertices after the transform.
Rectangle verticesBounds(const std::vector<render::MeshVertex>& vertices, const Matrix& m);
// Whether a point lies in any of the triangles.
bool trianglesContain(const std::vector<render::MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                      Point p);

}  // namespace platform::display
