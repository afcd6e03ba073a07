#pragma once
// The level built from a tile map: layers, terrain, event rectangles, NPCs, monsters and
// scenery, the actor list, and the level's share of each logic step.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/tmx/TmxMap.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"
#include "qxgame/tmx/MapCanvas.hpp"
#include "qxgame/tmx/MapLayer.hpp"
#include "qxgame/tmx/MapSkin.hpp"
#include "qxgame/tmx/MapStyle.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::display {
class World;
class Actor;
class EventDisplay;
class BaseRole;
class EffectDisplay;
}  // namespace qxgame::display

namespace qxgame::tmx {

// A container for actors and roles; its depth-ordering hook does nothing.
class ActorLayer : public display::DisplayObjectContainer {
    MUDRIK_BINDABLE(ActorLayer, "qxgame.tmx.ActorLayer")
public:
    static void bind(platform::runtime::Binding<ActorLayer>& b) {
        b.inherit<display::DisplayObjectContainer>();
    }
    virtual void mathIndex() {}
    void onFrame() override {}
};

class Map : public display::BodyDisplayObject {
    MUDRIK_BINDABLE(Map, "qxgame.tmx.Map")
public:
    Map(std::shared_ptr<pugi::xml_document> doc, const std::shared_ptr<display::World>& world);
    ~Map() override;
    static void bind(platform::runtime::Binding<Map>& b);

    // Farthest from the origin, in pixels, that the level places anything: physics runs in
    // float meters, and no real level comes near it. An entry beyond it (or at a place that is
    // no number) is skipped with a log line that names it.
    static constexpr double kMaxCoordinate = platform::physics::kMaxCoordinate;
    static bool outOfReach(const platform::runtime::Value& entry, const std::string& where);
    bool isLevelBody() const override { return true; }

    void onInit() override;
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // The level's size, not the display's: the display's own setters are kept out of reach.
    void setWidth(int w) { _width = w; }
    void setHeight(int h) { _height = h; }
    int lv() const { return _lv; }
    const platform::runtime::Value& extendData() const { return _extendData; }
    const std::vector<std::shared_ptr<display::EventDisplay>>& eventDisplays() const { return _events; }
    const std::shared_ptr<platform::display::Sprite>& eventLayer() const { return _eventLayer; }
    const std::shared_ptr<platform::display::Sprite>& bottomLayer() const { return _bottomLayer; }
    const std::shared_ptr<platform::display::Sprite>& topLayer() const { return _topLayer; }
    const std::shared_ptr<ActorLayer>& npcSprite() const { return _npcSprite; }
    const std::shared_ptr<ActorLayer>& roleLayer() const { return _roleSprite; }
    std::vector<std::shared_ptr<display::Actor>>& getNpcs() { return _npc; }
    void addRole(const std::shared_ptr<display::BaseRole>& r);
    void addActor(const std::shared_ptr<display::Actor>& a);
    void addEffect(const std::shared_ptr<display::EffectDisplay>& fx);
    void removeActor(display::Actor& a);
    void pushActor(const std::shared_ptr<display::Actor>& a, const platform::runtime::Value& entry,
                   platform::display::DisplayObjectContainer* container = nullptr);
    void onFrame() override;
    void discarded() override;
    std::shared_ptr<MapLayer> getMapLayerFormName(const std::string& name);
    // False when the outline is no simple polygon: the piece is left out, with a log line.
    bool createMapBody(const std::string& layerName, const platform::tmx::MapObject& object);
    void setMapStyle(const std::shared_ptr<MapStyle>& style);
    const std::shared_ptr<MapStyle>& mapStyle() const { return _style; }
    void setTopTexture(const std::string& layerName,
                       const std::shared_ptr<platform::display::Texture>& texture);
    static std::vector<std::vector<Point>> getLines(const std::vector<std::vector<Point>>& segments);
    void render(platform::render::Painter& painter) override;

    static inline const std::string A_DRAW = "a_draw";
    static inline const std::string JOIN_DRAW = "jojn_draw";
    // Stretched strips, or joined tiles for any other value.
    static inline std::string drawType = A_DRAW;
    const std::vector<std::shared_ptr<MapLayer>>& mapLayers() const { return _mapLayer; }
    const std::vector<std::shared_ptr<MapCanvas>>& dynamicCanvases() const { return _mapCanvesVector; }
    const std::vector<std::shared_ptr<platform::physics::Body>>& terrainBodies() const { return _terrain; }

private:
    using display::BodyDisplayObject::setHeight;
    using display::BodyDisplayObject::setWidth;
    // " (forest1.tmx)": every log line of the builder ends with the map it comes from.
    std::string where() const;
    std::string _file;
    void placeEvents(const platform::runtime::Value& list);
    SkinClip skinClip(double period) const;
    void placeNpcs(const platform::runtime::Value& list, const std::string* layerId, bool moving);
    void buildBorders();
    void placeScenery(const platform::runtime::Value& list,
                      platform::display::DisplayObjectContainer& container);
    void drawSkin(const platform::tmx::MapObject& object, MapLayer& layer);
    void drawPoint(const std::vector<Point>& points, Point origin, bool clockwise, bool reduce,
                   MapLayer& layer);
    // Skipped outlines get no skin either.
    std::vector<const platform::tmx::MapObject*> _brokenOutlines;
    std::shared_ptr<MapStyle> _style;
    std::vector<SkinQuad> _quads;  // scratch of one path
    // Scratch of one step: what it steps stays alive while it runs, without allocating.
    std::vector<std::shared_ptr<display::Actor>> _stepActors;
    std::vector<std::shared_ptr<platform::display::DisplayObject>> _stepKids;
    std::shared_ptr<platform::tmx::TmxMap> _tmx;
    int _width = 0, _height = 0, _lv = 0;
    platform::runtime::Value _extendData;
    std::vector<std::shared_ptr<display::Actor>> _npc;
    std::vector<std::shared_ptr<display::EventDisplay>> _events;
    std::shared_ptr<platform::display::Sprite> _bottomLayer, _eventLayer, _topLayer;
    std::shared_ptr<ActorLayer> _interactive, _npcSprite, _roleSprite;
    std::vector<std::shared_ptr<ActorLayer>> actorLayers;
    std::vector<std::shared_ptr<MapLayer>> _mapLayer;
    std::vector<std::shared_ptr<MapCanvas>> _mapCanvesVector;
    std::vector<std::shared_ptr<platform::physics::Body>> _terrain;  // every piece and the two walls
    int _effectPid = 0;
};

}  // namespace qxgame::tmx
