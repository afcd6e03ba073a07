#pragma once
// A texture that display objects are drawn into, shown through images like any other.
// Its picture lives on the GPU only: when the context is made anew the picture is gone and
// the restore callback (the owner's) draws it again.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Geometry.hpp"
#include "platform/render/Screenshot.hpp"

namespace platform::render {
class Painter;
class RenderTarget;
}  // namespace platform::render

namespace platform::display {

class DisplayObject;
class Texture;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    static std::shared_ptr<RenderTexture> create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    int width() const;
    int height() const;
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // Draws over what is there: at the object's own transform unless a matrix is given,
    // multiplied by alpha, in a blend mode by name ("" takes the object's). The object is
    // drawn even when it is hidden; hidden descendants are not.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1,
              const std::string& blendMode = "");
    // Fills the texture with a straight-alpha colour (0xAARRGGBB); clear by default.
    void clear(uint32_t argb = 0);
    render::Pixels readPixels();

    // Runs after every new context (the first one excepted), on the cleared texture.
    void setRestore(std::function<void()> restore) { _restore = std::move(restore); }

private:
    render::Painter& painter();
    std::unique_ptr<render::RenderTarget> _target;
    std::shared_ptr<Texture> _texture;
    std::unique_ptr<render::Painter> _ownPainter;  // when no other painter lives
    std::function<void()> _restore;
    int _listener = 0;
};

}  // namespace platform::display
