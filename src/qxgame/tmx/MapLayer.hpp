#pragma once
// A terrain layer, named after an object layer: the fill images at the back, then the static
// canvases, the fading canvases and one batch of ground strips and caps.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/MeshBatch.hpp"
#include "platform/display/Sprite.hpp"
#include "qxgame/tmx/MapCanvas.hpp"

namespace qxgame::tmx {

class MapLayer : public platform::display::Sprite {
    MUDRIK_BINDABLE(MapLayer, "qxgame.tmx.MapLayer")
public:
    static void bind(platform::runtime::Binding<MapLayer>& b) { b.inherit<platform::display::Sprite>(); }
    MapLayer();
    std::shared_ptr<platform::display::Sprite> _spr, _dySpr;
    std::shared_ptr<platform::display::MeshBatch> _skin;
    std::string mapFile;  // names the map in log lines

    void removeSylte();
    void addCanvas(const std::shared_ptr<MapCanvas>& canvas);
    // Fills the pieces with the texture repeating from the level's origin, so that every piece of
    // every layer shows one continuous pattern. The fill stops SkinClip::kMargin past a level of
    // the given size (0: that axis uncut).
    void addBGTexture(const std::shared_ptr<platform::display::Texture>& texture, double width = 0,
                      double height = 0);
    // Copies the mesh into the skin batch as it is placed now.
    void addSkin(const platform::display::DisplayObject& mesh);
    const std::shared_ptr<platform::display::Image>& fill() const { return _fill; }

private:
    std::shared_ptr<platform::display::Image> fillImage(
        const std::shared_ptr<platform::display::Texture>& texture, const platform::display::Rectangle& area);
    std::shared_ptr<platform::display::Image> _fill;  // the one fill of the static pieces
    bool _skinFull = false;
};

}  // namespace qxgame::tmx
