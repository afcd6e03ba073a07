// Index of this file:
//   construction   Map (layers, bodies and skins from the tile map), where
//   terrain        getMapLayerFormName, createMapBody, setMapStyle, getLines, drawSkin, skinClip
//   drawing        render, buildBorders
//   placing        onInit, placeScenery, placeEvents, placeNpcs
//   members        addRole, addActor, addEffect, removeActor
//   the step       onFrame, discarded
//   binding        bind
#include "qxgame/tmx/Map.hpp"

#include <cmath>

#include "platform/display/Image.hpp"
#include "platform/display/Mesh.hpp"
#include "platform/physics/Decompose.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/CollisionGroup.hpp"
#include "qxgame/data/GameEXPData.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/data/MonsterRefresh.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/SceneryTable.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/VertexUtils.hpp"

namespace qxgame::tmx {

using namespace platform;
using runtime::toNumber;
using runtime::toString;
using runtime::Value;

// Both bounds are included, so a value of exactly kMaxCoordinate still passes.
static bool reachable(double v) {
    return std::fabs(v) <= Map::kMaxCoordinate;
}  // false for NaN

// Vets one entry of the extend data before anything is built from it. True means the caller must
// skip the entry; the trace line has been written by then, naming the first bad key only.
bool Map::outOfReach(const Value& entry, const std::string& where) {
    for (const char* key : {"x", "y", "width", "height"}) {
        Value v = entry.get(key);
        // An absent or null key passes, so an entry without width and height is judged by x and y
        // alone. A present value that converts to NaN is refused like one that is too large.
        if (v.isNullish() || reachable(toNumber(v))) continue;
        std::string line = "地图对象超出范围：" + where;
        // The trace names the entry by instanceName if that is a string, else by name. The break
        // leaves this inner loop only, so the key and value are still added below.
        for (const char* name : {"instanceName", "name"})
            if (Value id = entry.get(name); id.isString()) {
                line += " " + id.asString();
                break;
            }
        runtime::trace(line + " " + key + "=" + toString(v));
        return true;
    }
    return false;
}

// Builds terrain, borders and skins, in that order. The early returns leave _tmx and the display
// layers unset, which is why addRole, addActor and addEffect test their layer before using it.
// Events, actors and scenery wait for onInit.
Map::Map(std::shared_ptr<pugi::xml_document> doc, const std::shared_ptr<display::World>& w) {
    world = w;
    _file = (w ? w->mapTarget() : std::string("map")) + ".tmx";
    if (!doc) {
        runtime::trace("XML资源无法读取" + where());
        return;
    }
    std::string err;
    _tmx = platform::tmx::TmxMap::read(doc, _file, &err);
    if (!_tmx) {
        runtime::trace("XML资源无法读取 " + err);
        return;
    }
    // The map's lv counts from one and _lv from zero: "5" gives 4. A missing attribute reads as
    // "0", and -1 is then raised to 0.
    _lv = std::max(0, runtime::doubleToInt32(runtime::stringToNumber(_tmx->attribute("lv", "0"))) - 1);
    _width = _tmx->pixelWidth();
    _height = _tmx->pixelHeight();
    // A map without area would give borders and fills of no size. Dropping _tmx as well makes a
    // later setMapStyle stop before it draws.
    if (_width <= 0 || _height <= 0) {
        runtime::trace("XML资源无法读取 " + (w ? w->mapTarget() : std::string("map")) + ": the map is " +
                       std::to_string(_width) + " x " + std::to_string(_height) + " px");
        _tmx.reset();
        _width = _height = 0;
        return;
    }
    // Optional JSON with the level's contents. If it isn't an object it becomes null, and onInit
    // then places nothing while terrain and borders still stand.
    if (auto* ext = _tmx->properties.find("extend"); ext && !ext->empty()) {
        std::string why;
        _extendData = runtime::parseJson(*ext, &why);
        if (!_extendData.isObject()) {
            runtime::trace("extend 无法解析：" + _file + " " + why);
            _extendData = Value::null();
        }
    }
    _topLayer = std::make_shared<platform::display::Sprite>();
    // Names given here let getChildByName find these containers when the extend data lists them as
    // layers. _bottomLayer gets no name here, so it is filled through the member.
    _topLayer->setName("_topLayer");
    _interactive = std::make_shared<ActorLayer>();
    _interactive->platform::display::DisplayObject::setName("_npcLayer");
    _eventLayer = std::make_shared<platform::display::Sprite>();
    _eventLayer->setName("_eventLayer");
    _bottomLayer = std::make_shared<platform::display::Sprite>();
    // Child order is drawing order, index 0 at the back. getMapLayerFormName later inserts terrain
    // layers at 0, so they end up behind _bottomLayer, while _eventLayer and _topLayer are
    // appended in front of the actors.
    addChildAt(_bottomLayer, 0);
    addChild(_interactive);
    for (auto& g : _tmx->objectGroups)
        for (auto& o : g.objects) {
            if (!o.hasPoints()) continue;
            // The points are offsets from the object's origin, so each is tested as a sum. An
            // origin within reach can still have a corner beyond it, and one such corner rejects
            // the whole outline.
            bool near = reachable(o.x) && reachable(o.y);
            for (auto& p : o.points) near = near && reachable(o.x + p.x) && reachable(o.y + p.y);
            if (!near) runtime::trace("地形超出范围：" + g.name + " 对象 " + std::to_string(o.id));
            // The order of the test matters: an outline out of reach isn't handed to createMapBody
            // at all. Rejected objects are remembered by address, so drawSkin lays no ground
            // picture where there is no body. The addresses point into _tmx and hold only as long
            // as it does.
            if (!near || !createMapBody(g.name, o)) _brokenOutlines.push_back(&o);
        }
    buildBorders();
    // Two layers inside _interactive: other actors in _npcSprite, roles and effects in front of
    // them in _roleSprite. Only the first goes into actorLayers; onFrame steps the children of
    // _roleSprite directly.
    _npcSprite = std::make_shared<ActorLayer>();
    _roleSprite = std::make_shared<ActorLayer>();
    _interactive->addChild(_npcSprite);
    _interactive->addChild(_roleSprite);
    actorLayers = {_npcSprite};
    addChild(_eventLayer);
    addChild(_topLayer);
    // The text "<null>" counts as no texture, and the level then keeps its bodies without skins.
    // The style comes last because drawing needs the size and the finished list of broken
    // outlines.
    if (auto tex = _tmx->attribute("texture"); tex && *tex != "<null>") {
        auto offset = [&](const char* key) {
            return runtime::doubleToInt32(runtime::stringToNumber(_tmx->attribute(key, "0")));
        };
        setMapStyle(MapStyle::formTextureAtlas(*tex, offset("textureOffsetX"), offset("textureOffsetY")));
    }
}

Map::~Map() {
    // A fading piece's fill is masked by the piece that holds it: a level dropped without its
    // teardown must still let both go.
    for (auto& c : _mapCanvesVector) c->image = nullptr;
}

std::string Map::where() const {
    return " (" + _file + ")";
}

// Finds a layer by name or makes it, so the result isn't null. Asking has a side effect: an
// unknown name adds an empty layer at the very back, behind those made earlier.
std::shared_ptr<MapLayer> Map::getMapLayerFormName(const std::string& name) {
    for (auto& l : _mapLayer)
        if (l->name() == name) return l;
    auto l = std::make_shared<MapLayer>();
    l->setName(name);
    l->mapFile = _file;
    _mapLayer.push_back(l);
    addChildAt(l, 0);
    return l;
}

// Turns one outline into a static body and a canvas of the same shape. False means the outline
// could not be split into convex pieces; nothing has been added to the map at that point, and the
// constructor records the object as broken.
bool Map::createMapBody(const std::string& layerName, const platform::tmx::MapObject& o) {
    auto w = world.lock();
    std::vector<physics::Vec2> outline;
    for (auto& p : o.points) outline.push_back({p.x, p.y});
    // A concave outline becomes several convex shapes on one body, so the ground still moves,
    // filters and reports contacts as one thing.
    auto pieces = physics::decomposeConvex(outline);
    if (!pieces.ok()) {
        runtime::trace("地形无法建立：" + layerName + " 对象 " + std::to_string(o.id) + " " + pieces.error +
                       where());
        return false;
    }
    const std::string* modeText = o.properties.find("mode");
    std::string mode = modeText ? *modeText : "";
    auto canvas = std::make_shared<MapCanvas>();
    canvas->mode = mode;
    // Keeps a missing mode apart from an empty one, since both leave the mode text empty.
    canvas->hasMode = modeText != nullptr;
    // Canvas, body and skin all drop the fraction of the origin in the same way (100.7 becomes
    // 100, -3.5 becomes -3). If one of them rounded differently, the picture would sit beside the
    // edge that actors stand on.
    canvas->setX(std::trunc(o.x));
    canvas->setY(std::trunc(o.y));
    auto body = physics::Body::create(physics::BodyType::Static);
    canvas->beginFill(0x000000, 1);
    for (auto& piece : pieces.pieces) {
        std::vector<platform::display::Point> pts;
        for (auto& v : piece) pts.push_back({v.x, v.y});
        canvas->drawPolygon(pts);
        auto s = physics::Shape::polygon(piece);
        s.material = {0, 0.8, 1, 1};
        s.filter.group = data::CollisionGroup::MAP;
        body->addShape(std::move(s));
    }
    body->setPosition({std::trunc(o.x), std::trunc(o.y)});
    body->setContactFilter(data::ContactGroup::TERRAIN);
    body->userData.texture = canvas;
    body->userData.isThrough = MapSpriteMode::through(mode);
    canvas->body = body;
    canvas->world = w;
    canvas->setVisible(MapSpriteMode::visible(mode));
    getMapLayerFormName(layerName)->addCanvas(canvas);
    // Only these canvases need a step per frame; onFrame walks this list and leaves the other
    // terrain alone.
    if (mode == MapSpriteMode::DYNAMIC_VISIBLE) _mapCanvesVector.push_back(canvas);
    _body = body;
    _terrain.push_back(body);
    // NOT_HIT terrain gets a body like any other and is kept in _terrain, but it stays out of the
    // physics space and so collides with nothing. The same happens when there is no world.
    if (mode != MapSpriteMode::NOT_HIT && w && w->physicsSpace()) w->physicsSpace()->add(body);
    return true;
}

// Keeps the style and dresses every object group: first the skins along the outlines, then the
// fill. A style without a land texture stops here, because drawPoint uses that texture without
// testing it.
void Map::setMapStyle(const std::shared_ptr<MapStyle>& style) {
    _style = style;
    if (!_style || !_style->landTexture) {
        runtime::trace("Map Style 样式缺失纹理" + where());
        return;
    }
    if (!_tmx) return;
    for (auto& g : _tmx->objectGroups) {
        // Also makes the layer for a group that has no usable outline, so each group of the map
        // has a layer afterwards.
        auto layer = getMapLayerFormName(g.name);
        for (auto& o : g.objects) drawSkin(o, *layer);
        std::shared_ptr<platform::display::Texture> fill;
        // A group can name its own fill in wenli. If that name yields no texture, the group goes
        // without a fill; the style's surface texture is used only when wenli is missing or empty.
        if (auto* wenli = g.properties.find("wenli"); wenli && !wenli->empty())
            fill = _style->firstTexture(*wenli);
        else
            fill = _style->surfaceTexture;
        if (fill) setTopTexture(g.name, fill);
    }
}

void Map::setTopTexture(const std::string& layerName,
                        const std::shared_ptr<platform::display::Texture>& texture) {
    getMapLayerFormName(layerName)->addBGTexture(texture, _width, _height);
}

std::vector<std::vector<Point>> Map::getLines(const std::vector<std::vector<Point>>& segments) {
    return MapSkin::getLines(segments);
}

// The segments of a `lines` property; empty when the text is no list of segments.
static std::vector<std::vector<Point>> parseLines(const std::string& text) {
    std::vector<std::vector<Point>> out;
    Value v = runtime::parseJson(text);
    if (!v.isArray()) return out;
    for (auto& seg : v.arrayRef()) {
        // Broken parts are dropped one at a time: a segment that is no array, a point that is no
        // object, and at last a segment with fewer than two points left. Of two segments with 3
        // points and 1 point, only the first is returned.
        if (!seg.isArray()) continue;
        std::vector<Point> pts;
        for (auto& p : seg.arrayRef())
            if (p.isObject()) pts.push_back({toNumber(p.get("x")), toNumber(p.get("y"))});
        if (pts.size() >= 2) out.push_back(std::move(pts));
    }
    return out;
}

// Draws the ground picture for one object. A draw_mode other than "auto" turns it off; a missing
// or empty one counts as "auto".
void Map::drawSkin(const platform::tmx::MapObject& o, MapLayer& layer) {
    const std::string* drawMode = o.properties.find("draw_mode");
    if (drawMode && !drawMode->empty() && *drawMode != "auto") return;
    if (!o.hasPoints()) return;
    if (std::find(_brokenOutlines.begin(), _brokenOutlines.end(), &o) != _brokenOutlines.end()) return;
    Point origin{std::trunc(o.x), std::trunc(o.y)};
    // Hand-set segments replace the outline: they are joined into chains and each chain is drawn
    // by itself. If the text yields no segment, the code falls through and the full outline is
    // drawn instead.
    if (const std::string* lines = o.properties.find("lines"); lines && !lines->empty()) {
        auto segments = parseLines(*lines);
        if (!segments.empty()) {
            for (auto& chain : MapSkin::getLines(segments)) drawPoint(chain, origin, false, false, layer);
            return;
        }
    }
    std::vector<Point> outline;
    outline.reserve(o.points.size());
    for (auto& p : o.points) outline.push_back({p.x, p.y});
    drawPoint(outline, origin, true, true, layer);
}

// Skins stop a margin past each side of the level: a ground piece far wider than the level
// would otherwise cost a quad per tile.
SkinClip Map::skinClip(double period) const {
    return {-SkinClip::kMargin, _width + SkinClip::kMargin, period};
}

// Turns a path into quads and adds them to the layer, by one of two methods chosen by drawType. It
// needs a style with a land texture, which setMapStyle checks before drawing.
void Map::drawPoint(const std::vector<Point>& points, Point origin, bool clockwise, bool reduce,
                    MapLayer& layer) {
    std::vector<Point> path = MapSkin::skinPath(points, clockwise, reduce);
    Point o{origin.x + _style->offsetX, origin.y + _style->offsetY};
    const auto& land = _style->landTexture;
    // The list is a member so its memory serves the next path too. It must be emptied first, or
    // the quads of the previous path would be drawn again.
    _quads.clear();
    if (drawType == A_DRAW) {
        // The third argument says whether the style has a cap texture, since cap quads take their
        // image from it.
        MapSkin::strips(path, o, _style->roundedLandTexture != nullptr, _quads, skinClip(land->width()));
        // One strip and one cap image serve every quad: the batch copies each as it stands.
        std::shared_ptr<platform::display::Image> strip, cap;
        for (auto& q : _quads) {
            auto& img = q.kind == SkinQuad::Cap ? cap : strip;
            if (!img) {
                img = platform::display::Image::create(q.kind == SkinQuad::Cap ? _style->roundedLandTexture
                                                                               : land);
                img->setSmoothing("none");
                // A strip repeats its texture along its length and turns about the middle of its
                // height; a cap is drawn once and turns about its centre. These settings hold for
                // every quad of the kind, so they are made once.
                if (q.kind == SkinQuad::Strip) {
                    img->setTileGrid(platform::display::Rectangle{0, 0, 0, 0});
                    img->setPivotY(land->height() / 2);
                } else {
                    img->setPivotX(img->texture()->width() / 2);
                    img->setPivotY(img->texture()->height() / 2);
                }
            }
            // Strips differ in length, so the shared image is resized for each. Position and
            // rotation are set for every quad, because the image still carries those of the one
            // before.
            if (q.kind == SkinQuad::Strip) img->readjustSize(q.width, land->height());
            img->setX(q.x);
            img->setY(q.y);
            img->setRotation(q.rotation);
            layer.addSkin(*img);
        }
        return;
    }
    MapSkin::tiles(path, o, land->width(), _quads, skinClip(land->width()));
    std::vector<std::shared_ptr<platform::display::Mesh>> tiles;
    tiles.reserve(_quads.size());
    for (auto& q : _quads) {
        auto m = platform::display::Mesh::createQuad(land);
        m->setSmoothing(true);
        // The quad starts at full texture width and is only ever narrowed: with a 64 px texture, a
        // quad of 20 is cut to 20 and one of 64 is left as it is.
        if (q.width < land->width()) utils::VertexUtils::setWidth(*m, q.width, 0);
        m->setPivotY(land->height() / 2);
        m->setX(q.x);
        m->setY(q.y);
        utils::VertexUtils::rotation(*m, q.rotation);
        // Joining works on the previous tile as well as the new one. That is why the tiles are
        // collected and go to the layer only after the loop, when no later join can touch them.
        if (!tiles.empty()) utils::VertexUtils::join(*tiles.back(), *m);
        tiles.push_back(std::move(m));
    }
    for (auto& m : tiles) layer.addSkin(*m);
}

// An exception while drawing is traced and goes no further, so a broken picture does not end the
// frame for whoever called render.
void Map::render(platform::render::Painter& painter) {
    try {
        display::BodyDisplayObject::render(painter);
    } catch (const std::exception& e) {
        runtime::trace(std::string("渲染存在问题 ") + e.what() + where());
    }
}

// Puts a wall on the left and right edge of the level; top and bottom get none. It reads _width
// and _height, so they must be set before.
void Map::buildBorders() {
    auto w = world.lock();
    for (double bx : {0.0, static_cast<double>(_width)}) {
        auto b = physics::Body::create(physics::BodyType::Static);
        // The wall is 5 wide and centred on the edge, reaching 2.5 into the level. For a height of
        // 600 the box runs from -1200 to 1200 around a position of -300, so it covers y from -1500
        // to 900, well past both ends of the level.
        auto s = physics::Shape::box(-2.5, -2.0 * _height, 5, 4.0 * _height);
        s.material = {0, 0, 2, 1};
        b->addShape(std::move(s));
        b->setPosition({bx, std::trunc(-_height / 2.0)});
        b->setContactFilter(data::ContactGroup::TERRAIN);
        _terrain.push_back(b);
        if (w && w->physicsSpace()) w->physicsSpace()->add(b);
    }
}

// Fills the finished level from the extend data, which comes in two shapes. With a true "version"
// the data lists its layers and their order; without it, fixed keys go into fixed layers. Events
// are placed first in both.
void Map::onInit() {
    // The level is owned by now: its terrain can name it (it could not while being built).
    for (auto& b : _terrain) ownBody(*b);
    if (!_extendData.isObject()) return;
    bool versioned = runtime::toBoolean(_extendData.get("version"));
    placeEvents(_extendData.get(versioned ? "_eventSprite" : "events"));
    if (versioned) {
        Value layers = _extendData.get("layers");
        if (!layers.isArray()) return;
        // Most listed layers are put at index 0 in turn, so the list reads from front to back: a,
        // b, c ends with c at the very back. A custom npc layer that already exists keeps its
        // place.
        for (auto& l : layers.arrayRef()) {
            std::string type = toString(l.get("type")), id = toString(l.get("id"));
            if (type == "npc") {
                placeNpcs(_extendData.get(id), &id, true);
            } else if (type == "map") {
                // The data's "_mapLayer" stands for the terrain layer named "hit_layer"; other ids
                // are used as they are. An id without terrain gets a new empty layer.
                auto layer = getMapLayerFormName(id == "_mapLayer" ? "hit_layer" : id);
                addChildAt(layer, 0);
            } else if (type == "scenery") {
                // A container that already bears the name, such as _topLayer, is filled further
                // and moved, so what it held before stays in it.
                auto* existing = dynamic_cast<platform::display::DisplayObjectContainer*>(getChildByName(id));
                std::shared_ptr<platform::display::DisplayObject> c;
                if (existing) {
                    c = existing->self();
                    placeScenery(_extendData.get(id), *existing);
                } else {
                    // Filled before it joins the level, so its actors' first add comes after the
                    // whole list is in.
                    auto sprite = std::make_shared<platform::display::Sprite>();
                    sprite->setName(id);
                    placeScenery(_extendData.get(id), *sprite);
                    c = sprite;
                }
                addChildAt(c, 0);
            }
        }
    } else {
        // This shape has no say in the order, so the layers stay as the constructor stacked them.
        placeNpcs(_extendData.get("npc"), nullptr, false);
        placeScenery(_extendData.get("scenerySprites"), *_topLayer);
        placeScenery(_extendData.get("scenerySpritesBottom"), *_bottomLayer);
    }
}

// Places each entry as an actor if the atlas's class table names a registered class for it, else
// as a plain image. An entry that can't be built is skipped and the rest go on.
void Map::placeScenery(const Value& list, platform::display::DisplayObjectContainer& container) {
    if (!list.isArray()) return;
    auto w = world.lock();
    for (auto& entry : list.arrayRef()) {
        if (outOfReach(entry, "scenery")) continue;
        std::string target = toString(entry.get("target")), name = toString(entry.get("name"));
        auto atlas = core::DataCore::getTextureAtlas(target);
        if (!atlas) {
            runtime::trace("场景图集没有加载：" + target + where());
            continue;
        }
        // Only the last extension is cut, and only for the class lookup: "tree.2.png" is looked up
        // as "tree.2". The atlas is still asked for the full name.
        auto dot = name.rfind('.');
        std::string key = dot == std::string::npos ? name : name.substr(0, dot);
        std::optional<std::string> cls;
        if (auto doc = core::DataCore::getXml(target)) {
            std::string table = doc->document_element().attribute("class").value();
            if (!table.empty()) cls = SceneryTable::field(table, key);
        }
        // The data holds degrees and the display objects take radians: 90 becomes about 1.571.
        double rotation = toNumber(entry.get("rotation")) * M_PI / 180;
        if (cls && runtime::ClassRegistry::global().has(*cls)) {
            auto names = atlas->getNames();
            // The position of the name in the atlas is the frame the actor stops on below, so a
            // name the atlas doesn't have leaves nothing to show.
            auto it = std::find(names.begin(), names.end(), name);
            if (it == names.end()) continue;
            std::shared_ptr<display::Actor> actor;
            try {
                Value args[] = {Value(target)};
                actor = runtime::ClassRegistry::global().create<display::Actor>(*cls, args);
            } catch (const std::exception& e) {
                runtime::trace("场景类无法建立：" + name + ":" + *cls + " " + e.what() + where());
                continue;
            }
            if (!actor) continue;
            // World, place, scale and data are all set before addChild, so code that runs when the
            // actor is first added finds them ready.
            actor->world = w;
            actor->setX(toNumber(entry.get("x")));
            actor->setY(toNumber(entry.get("y")));
            actor->setScaleX(toNumber(entry.get("scaleX")));
            actor->setScaleY(toNumber(entry.get("scaleY")));
            actor->setRotation(rotation);
            actor->rootData = entry;
            actor->gotoAndStop(static_cast<int>(it - names.begin()));
            container.addChild(actor);
            // Being in _npc is what gets the actor stepped by onFrame and discarded with the
            // level. Plain images aren't entered and only get drawn.
            _npc.push_back(actor);
            continue;
        }
        auto texture = atlas->getTexture(name);
        if (!texture) continue;
        auto img = platform::display::Image::create(texture);
        img->setX(toNumber(entry.get("x")));
        img->setY(toNumber(entry.get("y")));
        double sx = toNumber(entry.get("scaleX")), sy = toNumber(entry.get("scaleY"));
        if (runtime::toBoolean(entry.get("pingpu"))) {
            // The scale widens the area the tiles cover instead of stretching them.
            img->readjustSize(texture->width() * std::fabs(sx), texture->height() * std::fabs(sy));
            img->setTileGrid(platform::display::Rectangle{0, 0, 0, 0});
            img->setScaleX(sx < 0 ? -1 : 1);
            img->setScaleY(sy < 0 ? -1 : 1);
        } else {
            img->setScaleX(sx);
            img->setScaleY(sy);
        }
        img->setRotation(rotation);
        container.addChild(img);
    }
}

// Events are stepped through the world's update list, not by onFrame. Without a world they are
// shown and listed but not stepped from here.
void Map::placeEvents(const Value& list) {
    if (!list.isArray()) return;
    auto w = world.lock();
    for (auto& entry : list.arrayRef()) {
        if (outOfReach(entry, "events")) continue;
        auto e = std::make_shared<display::EventDisplay>(entry);
        e->world = w;
        _events.push_back(e);
        _eventLayer->addChild(e);
        if (w) w->addUpdateList(e);
    }
}

// Picks or makes the layer first, then builds each entry as a monster or as a plain actor. Without
// a world no entry is built.
void Map::placeNpcs(const Value& list, const std::string* layerId, bool moving) {
    // A listed layer takes its place even when it has no entries: the roles live in it too.
    platform::display::DisplayObjectContainer* container = _npcSprite.get();
    if (layerId && *layerId == "_npcLayer") {
        // Moves the whole of _interactive, so roles and effects go along with the actors. The
        // container stays _npcSprite, which lies inside it.
        if (moving) addChildAt(_interactive, 0);
    } else if (layerId) {
        // A layer found by name is used where it stands. Only a new one is placed at the back and
        // entered in actorLayers, which also keeps it alive while the raw pointer is in use.
        if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(getChildByName(*layerId))) {
            container = c;
        } else {
            auto layer = std::make_shared<ActorLayer>();
            layer->platform::display::DisplayObject::setName(*layerId);
            actorLayers.push_back(layer);
            if (moving) addChildAt(layer, 0);
            container = layer.get();
        }
    } else {
        // Entries of the unlayered shape are stepped once, from the actor list.
        container = _npcSprite.get();
    }
    auto w = world.lock();
    if (!list.isArray() || !w) return;
    auto& arr = list.arrayRef();
    for (size_t i = 0; i < arr.size(); ++i) {
        const Value& entry = arr[i];
        if (outOfReach(entry, "npc")) continue;
        std::string name = toString(entry.get("name"));
        bool fighter = core::DataCore::fightData && core::DataCore::fightData->hasData(name);
        // Only a name with fight data, on an ADVENTURE map and without noChange, becomes a
        // fighting monster. In every other case the entry goes on below as a plain actor.
        if (!runtime::toBoolean(entry.get("noChange")) && fighter &&
            w->worldType() == display::WorldType::ADVENTURE) {
            // The key holds the entry's index, so two monsters of one name are told apart: "wolf"
            // at index 3 of target "forest" gives "wolf_forest_3". Skipped entries count too, so
            // inserting or reordering entries changes the keys after them.
            std::string key = name + "_" + w->targetName() + "_" + std::to_string(i);
            if (!data::MonsterRefresh::singleton().resurrection(key)) continue;
            std::optional<std::string> cls;
            if (core::DataCore::assetsMap) cls = core::DataCore::assetsMap->roles->getClass(name);
            if (!cls || cls->empty()) continue;
            double sx = toNumber(entry.get("scaleX"));
            // The order of these values must match what the role classes take. Position loses its
            // fraction here, unlike that of plain actors in pushActor.
            Value args[] = {Value(name),
                            Value(std::trunc(toNumber(entry.get("x")))),
                            Value(std::trunc(toNumber(entry.get("y")))),
                            Value(w),
                            Value(24),
                            Value(sx)};
            std::shared_ptr<display::BaseRole> r;
            try {
                r = runtime::ClassRegistry::global().create<display::BaseRole>(*cls, args);
            } catch (const std::exception& e) {
                // A monster whose files are broken stays away; the rest of the level is built.
                runtime::trace("怪物无法建立：" + name + ":" + *cls + " " + e.what() + where());
            }
            if (!r) continue;
            // The role keeps the size it was built with and the entry decides only the direction:
            // a role at 0.8 with an entry scaleX of -2 ends at -0.8. An entry value of 0 also
            // gives the negative side.
            double mag = std::fabs(r->scaleX());
            r->setScaleX(sx > 0 ? mag : -mag);
            r->ai = !debug::Debug::UNAI;
            r->rootData = entry;
            w->addRole(r);
            // Set after addRole, so the index in the list is what remains whatever id the role had
            // before.
            r->id = static_cast<int>(i);
            // Experience for the map's level goes in before the HP is restored, so restoring works
            // on the attributes as the level has left them.
            if (r->attribute) r->attribute->exp(data::GameEXPData::exp(_lv, 50));
            r->restoreHP(1);
            r->platform::display::DisplayObject::setName(toString(entry.get("instanceName")));
            continue;
        }
        std::string cls;
        if (auto doc = core::DataCore::getXml(name)) {
            std::string named = doc->document_element().attribute("class").value();
            // For an XML resource, a named class that isn't registered gives way to the default
            // sprite class, or to the built-in one if no default is set.
            cls = (!named.empty() && runtime::ClassRegistry::global().has(named)) ? named
                  : !display::Actor::defaultSpriteClass.empty() ? display::Actor::defaultSpriteClass
                                                                : "qxgame.display.Actor";
        } else {
            Value ske = core::DataCore::getJSON(name + "_ske");
            if (!ske.isObject()) {
                runtime::trace("错误：不存在" + name + "的龙骨资源，请检查npc目录下的索引命名是否正确。" +
                               where());
                continue;
            }
            std::string named = ske.get("class").isString() ? ske.get("class").asString() : "";
            // Here a named class is used without asking the registry, so there is no fallback: if
            // it can't be created, the entry is traced and skipped below.
            cls = !named.empty()                                ? named
                  : !display::Actor::defaultDragonClass.empty() ? display::Actor::defaultDragonClass
                                                                : "qxgame.display.DragonActor";
        }
        Value args[] = {Value(name)};
        std::shared_ptr<display::Actor> actor;
        try {
            actor = runtime::ClassRegistry::global().create<display::Actor>(cls, args);
        } catch (const std::exception& e) {
            runtime::trace("NPC类没有定义：" + name + ":" + cls + " " + e.what() + where());
            continue;
        }
        // Creation can fail in two ways, by throwing or by giving null. Both drop this entry only.
        if (!actor) {
            runtime::trace("NPC类没有定义：" + name + ":" + cls + where());
            continue;
        }
        pushActor(actor, entry, container);
    }
}

// Applies the entry to a new actor, lists it for stepping and shows it last, when it is complete.
// Blend mode and poltData are touched only if the entry has them.
void Map::pushActor(const std::shared_ptr<display::Actor>& a, const Value& entry,
                    platform::display::DisplayObjectContainer* container) {
    a->setX(toNumber(entry.get("x")));
    a->setY(toNumber(entry.get("y")));
    a->setScaleX(toNumber(entry.get("scaleX")));
    a->setScaleY(toNumber(entry.get("scaleY")));
    if (entry.get("blendMode").isString()) a->setBlendMode(entry.get("blendMode").asString());
    a->rootData = entry;
    Value polt = entry.get("poltData");
    if (!polt.isNullish()) a->setPolt(polt);
    _npc.push_back(a);
    a->world = world;
    (container ? container : _npcSprite.get())->addChild(a);
}

// Roles aren't entered in _npc: onFrame reaches them as children of _roleSprite, and entering them
// in both would step them twice.
void Map::addRole(const std::shared_ptr<display::BaseRole>& r) {
    if (_roleSprite) _roleSprite->addChild(r);
}

// Add an actor once only. _npc isn't searched for duplicates, and a second entry would step the
// actor twice a frame.
void Map::addActor(const std::shared_ptr<display::Actor>& a) {
    _npc.push_back(a);
    a->world = world;
    if (_npcSprite) _npcSprite->addChild(a);
}

// Each effect gets a number one above the last, so effects of this map can be told apart. Like
// roles, they are stepped as children of _roleSprite.
void Map::addEffect(const std::shared_ptr<display::EffectDisplay>& fx) {
    fx->pid = ++_effectPid;
    fx->world = world;
    if (_roleSprite) _roleSprite->addChild(fx);
}

// The caller must hold its own reference, because erasing the entry gives up the one in _npc and
// the actor is used after that. Later frames won't reach it through _npc, so its after-step runs
// here, straight after discarded. An actor without a parent is only taken off the list.
void Map::removeActor(display::Actor& a) {
    auto it = std::find_if(_npc.begin(), _npc.end(), [&](auto& p) { return p.get() == &a; });
    if (it != _npc.end()) _npc.erase(it);
    if (a.parent()) {
        a.discarded();
        a.onFrameAfter();
    }
}

void Map::onFrame() {
    // Steps a copy, since an actor's step may add or remove actors and so change _npc. The copy
    // keeps removed actors alive until the frame is done; one added during the step has its first
    // turn in the next frame.
    _stepActors.assign(_npc.begin(), _npc.end());
    for (auto& a : _stepActors) a->onFrame();
    // A second pass, so every actor has moved before the first after-step runs.
    for (auto& a : _stepActors) a->onFrameAfter();
    _stepActors.clear();
    if (_roleSprite) {
        _stepKids.assign(_roleSprite->children().begin(), _roleSprite->children().end());
        // Also walks a copy, from front to back. Unlike the actors above, each child runs its step
        // and after-step together. A child that an earlier one has just removed has no parent any
        // more and is passed over.
        for (size_t i = _stepKids.size(); i-- > 0;) {
            auto* d = display::DisplayObjectContainer::of(_stepKids[i].get());
            if (!d || !d->parent()) continue;
            d->onFrame();
            d->onFrameAfter();
        }
        _stepKids.clear();
    }
    for (size_t i = _mapCanvesVector.size(); i-- > 0;) _mapCanvesVector[i]->onFrame();
}

// Takes the level apart: first what is on display and the actors, while the lists still hold them,
// then the lists and the data. The base class comes last.
void Map::discarded() {
    runtime::trace("Map discarded" + where());
    for (size_t i = _mapCanvesVector.size(); i-- > 0;) {
        _mapCanvesVector[i]->removeFromParent();
        _mapCanvesVector[i]->dispose();
    }
    for (size_t i = _mapLayer.size(); i-- > 0;) _mapLayer[i]->removeFromParent(true);
    // Going from the end means that if an actor takes its own entry out of _npc, the entries still
    // to come keep their index.
    for (size_t i = _npc.size(); i-- > 0;) _npc[i]->discarded();
    for (size_t i = actorLayers.size(); i-- > 0;) actorLayers[i]->removeFromParent(true);
    _mapCanvesVector.clear();
    _mapLayer.clear();
    _npc.clear();
    _events.clear();
    actorLayers.clear();
    _terrain.clear();
    _extendData = Value();
    _tmx = nullptr;
    // These addresses point into the map data released just above, so they have to go with it.
    _brokenOutlines.clear();
    _style = nullptr;
    world.reset();
    display::BodyDisplayObject::discarded();
}

// What story scripts and map worlds reach on `world.map`.
void Map::bind(platform::runtime::Binding<Map>& b) {
    namespace rt = platform::runtime;
    using Fn = std::function<rt::Value(Map&, rt::Args)>;
    using rt::Value;
    // A missing object reaches scripts as null.
    auto host = [](auto p) { return p ? Value(std::static_pointer_cast<rt::HostObject>(p)) : Value::null(); };
    // Scripts get a new array on each read, so adding to it or removing from it leaves the map's
    // own list as it was.
    auto list = [host](const auto& items) {
        auto out = Value::array();
        for (auto& i : items) out.arrayRef().push_back(host(i));
        return out;
    };
    b.inherit<display::BodyDisplayObject>();
    b.method("getWidth", &Map::getWidth).method("getHeight", &Map::getHeight);
    using SetSize = void (Map::*)(int);
    // The cast picks the overload that takes an int; the bare name would be ambiguous.
    b.method("setWidth", static_cast<SetSize>(&Map::setWidth))
        .method("setHeight", static_cast<SetSize>(&Map::setHeight));
    b.readonly("lv", [](Map& m) { return m.lv(); });
    b.readonly("extendData", [](Map& m) { return m.extendData(); });
    b.readonly("eventDisplays", [list](Map& m) { return list(m.eventDisplays()); });
    b.readonly("eventLayer", [](Map& m) { return m.eventLayer(); });
    b.readonly("npcSprite", [](Map& m) { return m.npcSprite(); });
    b.readonly("roleLayer", [](Map& m) { return m.roleLayer(); });
    b.method("getNpcs", Fn([list](Map& m, rt::Args) { return list(m.getNpcs()); }));
    b.method("addRole", Fn([](Map& m, rt::Args a) {
                 // An argument that isn't a role is ignored without an error. The other add and
                 // remove methods treat theirs the same way.
                 if (auto r = rt::arg(a, 0).host<display::BaseRole>()) m.addRole(r);
                 return Value();
             }));
    b.method("addActor", Fn([](Map& m, rt::Args a) {
                 if (auto x = rt::arg(a, 0).host<display::Actor>()) m.addActor(x);
                 return Value();
             }));
    b.method("addEffect", Fn([](Map& m, rt::Args a) {
                 if (auto fx = rt::arg(a, 0).host<display::EffectDisplay>()) m.addEffect(fx);
                 return Value();
             }));
    b.method("removeActor", Fn([](Map& m, rt::Args a) {
                 if (auto x = rt::arg(a, 0).host<display::Actor>()) m.removeActor(*x);
                 return Value();
             }));
    b.method("getMapLayerFormName", Fn([host](Map& m, rt::Args a) {
                 return host(m.getMapLayerFormName(rt::toString(rt::arg(a, 0))));
             }));
}

}  // namespace qxgame::tmx
