#pragma once
// The level built from a tile map: layers, terrain, event rectangles, NPCs, monsters and
// scenery, the actor list, and the level's share of each logic step.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Canvas.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/tmx/TmxMap.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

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
    static void bind(platform::runtime::Binding<ActorLayer>& b) { b.inherit<display::DisplayObjectContainer>(); }
    virtual void mathIndex() {}
    void onFrame() override {}
};

struct MapSpriteMode {
    static inline const std::string NOT_PENETRATE = "not_penetrate";
    static inline const std::string VISIBLE_STES = "visible_stes";
    static inline const std::string NOT_VISIBLE_STES = "not_visible_stes";
    static inline const std::string DYNAMIC_VISIBLE = "dynamic_visible";
    static inline const std::string NOT_HIT = "not_hit";
    static inline const std::string NOT_VISIBLE_NOT_PENETRATE = "not_visible_not_penetrate";
    static uint32_t getColor(const std::string& mode);
    static bool visible(const std::string& mode);
    static bool through(const std::string& mode);
};

// The canvas of one terrain piece, drawn black once; the ground queries read its mode.
class MapCanvas : public platform::display::Canvas {
    MUDRIK_BINDABLE(MapCanvas, "qxgame.tmx.MapCanvas")
public:
    static void bind(platform::runtime::Binding<MapCanvas>& b);
    std::string mode;
    bool hasMode = false;
    std::weak_ptr<platform::physics::Body> body;
};

// A terrain layer, named after an object layer.
class MapLayer : public platform::display::Sprite {
    MUDRIK_BINDABLE(MapLayer, "qxgame.tmx.MapLayer")
public:
    static void bind(platform::runtime::Binding<MapLayer>& b) { b.inherit<platform::display::Sprite>(); }
    MapLayer();
    std::shared_ptr<platform::display::Sprite> _spr, _dySpr, _skin;
};

class Map : public display::BodyDisplayObject {
    MUDRIK_BINDABLE(Map, "qxgame.tmx.Map")
public:
    Map(std::shared_ptr<pugi::xml_document> doc, const std::shared_ptr<display::World>& world);
    ~Map() override;
    static void bind(platform::runtime::Binding<Map>& b) { b.inherit<display::BodyDisplayObject>(); }
    bool isLevelBody() const override { return true; }

    void onInit() override;
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    void setWidth(int w) { _width = w; }
    void setHeight(int h) { _height = h; }
    int lv() const { return _lv; }
    const platform::runtime::Value& extendData() const { return _extendData; }
    const std::vector<std::shared_ptr<display::EventDisplay>>& eventDisplays() const { return _events; }
    const std::shared_ptr<platform::display::Sprite>& eventLayer() const { return _eventLayer; }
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
    void createMapBody(const std::string& layerName, const platform::tmx::MapObject& object);
    const std::vector<std::shared_ptr<MapLayer>>& mapLayers() const { return _mapLayer; }
    const std::vector<std::shared_ptr<MapCanvas>>& dynamicCanvases() const { return _mapCanvesVector; }
    const std::vector<std::shared_ptr<platform::physics::Body>>& terrainBodies() const { return _terrain; }

private:
    void placeEvents(const platform::runtime::Value& list);
    void placeNpcs(const platform::runtime::Value& list, const std::string* layerId, bool moving);
    void buildBorders();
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
