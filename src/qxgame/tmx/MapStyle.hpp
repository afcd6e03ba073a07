#pragma once
// The terrain style of one atlas: ground strip "dipi", edge cap "bian", fill "wenli".
#include <memory>
#include <string>

#include "platform/display/TextureAtlas.hpp"

namespace qxgame::tmx {

class MapStyle {
public:
    std::shared_ptr<platform::display::TextureAtlas> textureAtlas;
    std::shared_ptr<platform::display::Texture> landTexture;         // null: no skins, no fills
    std::shared_ptr<platform::display::Texture> roundedLandTexture;  // optional
    std::shared_ptr<platform::display::Texture> surfaceTexture;
    int offsetX = 0, offsetY = 0;  // of every strip and cap
    const std::string& name() const { return _name; }

    // The path's last part names the atlas among the loaded assets. Without that atlas the
    // style has no textures.
    static std::shared_ptr<MapStyle> formTextureAtlas(const std::string& path, int offsetX, int offsetY);
    // The first texture, in name order, whose name begins with the prefix.
    std::shared_ptr<platform::display::Texture> firstTexture(const std::string& prefix) const;

private:
    std::string _name;
};

}  // namespace qxgame::tmx
