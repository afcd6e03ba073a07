#include "qxgame/tmx/MapLayer.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/Trace.hpp"
#include "qxgame/tmx/MapSkin.hpp"

namespace qxgame::tmx {

using platform::display::Image;
using platform::display::Rectangle;
using platform::display::Texture;

MapLayer::MapLayer()
    : _spr(std::make_shared<platform::display::Sprite>()),
      _dySpr(std::make_shared<platform::display::Sprite>()),
      _skin(std::make_shared<platform::display::MeshBatch>()) {
    _spr->setTouchable(false);
    _dySpr->setTouchable(false);
    _skin->setTouchable(false);
    addChild(_spr);
    addChild(_dySpr);
    addChild(_skin);
}

void MapLayer::removeSylte() {
    while (_spr->numChildren() > 0) _spr->removeChildAt(0, true);
    _skin->clear();
    _skinFull = false;
}

void MapLayer::addCanvas(const std::shared_ptr<MapCanvas>& canvas) {
    if (canvas->mode == MapSpriteMode::DYNAMIC_VISIBLE)
        _dySpr->addChild(canvas);
    else
        _spr->addChild(canvas);
}

std::shared_ptr<Image> MapLayer::fillImage(const std::shared_ptr<Texture>& texture, const Rectangle& area) {
    auto img = Image::create(texture);
    img->setSmoothing("none");
    img->setTouchable(false);
    img->readjustSize(area.width, area.height);
    img->setX(area.x);
    img->setY(area.y);
    // The layer sits at the level's origin: offsetting the first tile by the area's corner
    // lines the tiles up on the level's grid.
    img->setTileGrid(Rectangle{-area.x, -area.y, 0, 0});
    return img;
}

// The part of an area that the level can show: a ground piece far larger than the level would
// otherwise be filled tile by tile every frame. A size of 0 leaves that axis uncut.
static Rectangle withinLevel(const Rectangle& area, double width, double height) {
    const double m = SkinClip::kMargin;
    double x0 = area.x, y0 = area.y, x1 = area.right(), y1 = area.bottom();
    if (width > 0) x0 = std::max(x0, -m), x1 = std::min(x1, width + m);
    if (height > 0) y0 = std::max(y0, -m), y1 = std::min(y1, height + m);
    if (!(x0 < x1 && y0 < y1)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void MapLayer::addBGTexture(const std::shared_ptr<Texture>& texture, double width, double height) {
    if (!texture) return;
    if (_fill) {
        _fill->removeFromParent(true);
        _fill = nullptr;
    }
    Rectangle area = withinLevel(_spr->getBounds(this), width, height);
    if (_spr->numChildren() > 0 && !area.isEmpty()) {
        _fill = fillImage(texture, area);
        addChildAt(_fill, 0);
        _fill->setMask(_spr);
    }
    for (int i = _dySpr->numChildren(); i-- > 0;) {
        auto canvas = std::dynamic_pointer_cast<MapCanvas>(_dySpr->getChildAt(i)->self());
        if (!canvas) continue;
        if (canvas->image) canvas->image->removeFromParent(true);
        Rectangle box = withinLevel(canvas->getBounds(this), width, height);
        if (box.isEmpty()) continue;
        canvas->image = fillImage(texture, box);
        canvas->image->setAlpha(canvas->alpha());
        addChildAt(canvas->image, 0);
        canvas->image->setMask(canvas);
    }
}

void MapLayer::addSkin(const platform::display::DisplayObject& mesh) {
    if (_skinFull) return;
    try {
        _skin->addMesh(mesh);
    } catch (const std::length_error&) {
        // One batch holds 16384 quads; ground beyond that is left bare rather than split.
        _skinFull = true;
        platform::runtime::trace("地形边缘过多：" + name() + " (" + mapFile + ")");
    }
}

}  // namespace qxgame::tmx
