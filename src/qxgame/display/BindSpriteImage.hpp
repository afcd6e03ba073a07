#pragma once
// A cell's tree of images and labels flattened into one picture: an image over a render
// texture of fixed size, drawn from the sprite at construction and again on updateTexture.
// Growth of the sprite beyond that size is cut off.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/RenderTexture.hpp"

namespace qxgame::display {

class BindSpriteImage : public platform::display::Image {
    MUDRIK_BINDABLE(BindSpriteImage, "qxgame.display.BindSpriteImage")
public:
    // A width or height of 0 takes the sprite's own.
    explicit BindSpriteImage(std::shared_ptr<platform::display::DisplayObject> sprite, double width = 0,
                             double height = 0);
    static void bind(platform::runtime::Binding<BindSpriteImage>& b);

    // Clears the picture and draws the sprite into it again.
    void updateTexture();

    std::shared_ptr<platform::display::DisplayObject> bindSprite;

private:
    std::shared_ptr<platform::display::RenderTexture> _renderTexture;
};

}  // namespace qxgame::display
