/*
 * Builds a map's picture layers from its configured set and shifts them with the camera. forMap
 * looks up the set, onInit gathers the stage and level sizes, and setup turns them once into
 * layers with fixed offsets and ranges. After that onFrame passes the world's position to place,
 * which depends on the ranges and stage width that setup stored.
 */
#include "qxgame/display/BackgroundSprite.hpp"

#include <cmath>

#include "platform/display/Stage.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/utils/MapAssestManage.hpp"

namespace qxgame::display {

using platform::runtime::toNumber;
using platform::runtime::toString;
using platform::runtime::Value;

BackgroundSprite::BackgroundSprite(Value set) : _set(std::move(set)) {
    setTouchable(false);
}

void BackgroundSprite::bind(platform::runtime::Binding<BackgroundSprite>& b) {
    b.inherit<DisplayObjectContainer>();
    b.property("constantWidth", &BackgroundSprite::constantWidth);
}

std::shared_ptr<BackgroundSprite> BackgroundSprite::forMap(const pugi::xml_document& map) {
    auto bg = map.document_element().attribute("bg");
    if (!bg || std::string(bg.value()) == "<null>") return nullptr;
    auto& loader = core::DataCore::assetsMap;
    if (!loader || !loader->backgroundConfig.isObject()) return nullptr;
    Value set = loader->backgroundConfig.get(bg.value());
    // A name missing from the table still gives a sprite, with a null set; setup then returns
    // without building layers.
    auto out = std::make_shared<BackgroundSprite>(set.isArray() ? set : Value::null());
    out->setTargetName(bg.value());
    return out;
}

void BackgroundSprite::onInit() {
    DisplayObjectContainer::onInit();
    auto w = world.lock();
    auto* stage = platform::display::Stage::current();
    if (!w || !stage || !w->map()) return;
    setup({stage->stageWidth(), stage->stageHeight(), static_cast<double>(w->map()->getWidth()),
           static_cast<double>(w->map()->getHeight()), World::worldScale});
}

void BackgroundSprite::setup(const Frame& f) {
    if (_isSetUp || !_set.isArray()) return;
    _isSetUp = true;
    double levelWidth = f.mapWidth * f.worldScale, levelHeight = f.mapHeight * f.worldScale;
    // A stage as wide as the reference width would divide by zero: the reference travel then holds.
    double span = constantWidth - f.stageWidth;
    // Stretches the layers' travel for levels wider than the reference. A stage of 1280 and a
    // level of 3584 give (3584 - 1280) / (2048 - 1280) = 3.
    _k = span != 0 ? (levelWidth - f.stageWidth) / span : 1;
    _stageWidth = f.stageWidth;
    // Negative because the world moves left as the camera goes right. With a range of -2304, a
    // world x of -1152 gives place a progress of 0.5.
    _hRange = -(levelWidth - f.stageWidth);
    _vRange = -(levelHeight - f.stageHeight);
    for (auto& item : _set.arrayRef()) {
        if (!item.isObject()) continue;
        std::string name = toString(item.get("name"));
        // Music entries share the list with the pictures and make no layer.
        if (toString(item.get("type")) == "sound") {
            if (core::GameCore::soundCore) core::GameCore::soundCore->playBGSound(name);
            continue;
        }
        auto texture = core::DataCore::getTexture(name);
        if (!texture) continue;  // a picture that did not load leaves its layer out
        Layer layer;
        layer.image = platform::display::Image::create(texture);
        addChild(layer.image);
        auto& image = *layer.image;
        double scale = toNumber(item.get("scale"));
        // A scale that is zero or no number counts as 1.
        if (!(scale != 0) || std::isnan(scale)) scale = 1;
        image.setScaleX(scale);
        image.setScaleY(scale);
        Value mode = item.get("scaleMode");
        if (mode.isObject() && toString(mode.get("type")) == "height" && image.height() > 0) {
            // Fits the picture to a share of the stage height: at scale 1, a picture 360 high on a
            // stage of 720 with value 1 gets scale 2. Width follows, so the proportions hold.
            scale = f.stageHeight / image.height() * toNumber(mode.get("value"));
            image.setScaleX(scale);
            image.setScaleY(scale);
        }
        double move = toNumber(item.get("move"));
        if (std::isnan(move)) move = 0;
        double overhang = std::trunc(image.width() - f.stageWidth);
        // Centres the travel inside the picture. Width 1700, move 100 and stage 1280 give 160, so
        // a layer that travels 100 goes from -160 to -260 and has 160 to spare at both ends.
        layer.centerOffset = (image.width() - move - f.stageWidth) * 0.5;
        // The stretched travel is used only if the picture is wide enough for it. With move 100
        // and factor 3 it needs an overhang of 300; below that the layer travels 100.
        layer.travel = overhang < move * _k ? move : move * _k;
        double moveY = std::trunc(toNumber(item.get("moveY")));
        layer.moveY = std::isnan(moveY) ? 0 : moveY;
        // Without one of the three alignments top stays unset, and place then puts the layer at y
        // 0 whatever its moveY says.
        std::string align = toString(item.get("align"));
        double ownHeight = image.height() * scaleY();
        if (align == "top")
            layer.top = 0;
        else if (align == "center")
            layer.top = (f.stageHeight - ownHeight) / 2;
        else if (align == "bottom")
            layer.top = f.stageHeight - ownHeight;
        if (Value maxY = item.get("maxY"); !maxY.isUndefined() && !maxY.isNull()) layer.maxY = toNumber(maxY);
        if (Value blend = item.get("blendMode"); blend.isString()) image.setBlendMode(blend.asString());
        if (double alpha = toNumber(item.get("alpha")); alpha != 0 && !std::isnan(alpha))
            image.setAlpha(alpha);
        _layers.push_back(std::move(layer));
    }
}

void BackgroundSprite::onFrame() {
    if (_layers.empty()) return;
    if (auto w = world.lock()) place(w->x(), w->y());
}

void BackgroundSprite::place(double worldX, double worldY) {
    // A level no wider than the stage cannot scroll: its layers stay where the left end puts
    // them. One no higher than the stage gives no vertical progress, which places the layers at 0.
    double px = _hRange != 0 ? worldX / _hRange : 0;
    double py = _vRange != 0 ? worldY / _vRange : NAN;
    for (auto& l : _layers) {
        auto& image = *l.image;
        double x = -l.centerOffset - l.travel * px;
        // Holding x between this value and 0 keeps both edges of a picture wider than the stage
        // outside the view.
        double minX = _stageWidth - image.width();
        if (x > 0)
            x = 0;
        else if (x < minX)
            x = minX;
        // The shift is full at the top of the level and gone at the bottom: top 100 with moveY 40
        // runs from 140 to 100.
        double y = l.top.value_or(NAN) + l.moveY * (1 - py);
        if (std::isnan(y)) y = 0;
        // The aligned top is the upper limit even when moveY is negative; maxY is the lower one.
        if (l.top && y < *l.top)
            y = *l.top;
        else if (l.maxY && y > *l.maxY)
            y = *l.maxY;
        image.setX(x);
        image.setY(y);
    }
}

}  // namespace qxgame::display
