#pragma once
// A look for meshes and images: a fragment program (and optionally a vertex program) that
// replaces the standard one. The program's body follows Painter::fragmentHeader(): it reads
// the texture through uTexture at vTexCoord, the vertex colour (times the object's alpha)
// as vColor, the style's parameters as vParams and the optional second texture through
// uTexture2, and writes a premultiplied gl_FragColor.
//
// Parameters travel in the vertex data rather than as uniforms, so objects of one style
// with different parameters still share one draw call.
#include <array>

namespace platform::display {

class TextureData;

class MeshStyle {
public:
    virtual ~MeshStyle() = default;
    // Static text: the painter keeps one program per source address.
    virtual const char* fragmentSource() const = 0;
    // A whole vertex program in place of the standard one, or null. It gets aPosition,
    // aTexCoord, aColor and aParams and the uniform uProjection (xy scale, zw offset).
    virtual const char* vertexSource() const { return nullptr; }
    virtual std::array<float, 4> params() const { return {0, 0, 0, 0}; }
    virtual TextureData* texture2() const { return nullptr; }
    virtual bool texture2Repeat() const { return false; }
};

}  // namespace platform::display
