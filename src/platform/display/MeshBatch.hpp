#pragma once
// Many meshes drawn as one: each mesh, image or quad added is copied in as it is placed at
// that moment (later changes to it do not show), and the whole batch is one draw call.
// Everything in a batch shares one texture (by its pixels: sub-textures of one atlas mix),
// the sampling and the style of the first thing added.
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/render/Painter.hpp"

namespace platform::display {

class MeshStyle;
class Texture;
class TextureData;

class MeshBatch : public DisplayObject {
    MUDRIK_BINDABLE(MeshBatch, "platform.display.MeshBatch")
public:
    static std::shared_ptr<MeshBatch> create() { return std::make_shared<MeshBatch>(); }
    static void bind(runtime::Binding<MeshBatch>& b);

    // A Mesh, an Image or a Quad, with its own transform and alpha unless a matrix is given.
    // Throws std::invalid_argument for anything else, or for another texture than the batch's.
    void addMesh(const DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1);
    void clear();
    int numVertices() const { return static_cast<int>(_vertices.size()); }
    const std::shared_ptr<MeshStyle>& style() const { return _style; }
    void setStyle(std::shared_ptr<MeshStyle> style) { _style = std::move(style); }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(render::Painter& painter) override;

private:
    void adopt(const std::shared_ptr<Texture>& texture, bool smooth, bool repeat,
               const std::shared_ptr<MeshStyle>& style);
    std::vector<render::MeshVertex> _vertices;  // texture coordinates in the whole texture
    std::vector<uint16_t> _indices;
    std::shared_ptr<Texture> _texture;  // the whole of the pixels the parts draw from
    std::shared_ptr<MeshStyle> _style;
    bool _smoothing = true, _repeat = false, _empty = true;
};

}  // namespace platform::display
