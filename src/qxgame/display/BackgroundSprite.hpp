#pragma once
// The parallax background behind a world: picture layers that slide more slowly than the level
// as the camera moves, and the map's music.
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Image.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::display {

class BackgroundSprite : public DisplayObjectContainer {
    MUDRIK_BINDABLE(BackgroundSprite, "qxgame.display.BackgroundSprite")
public:
    // set: the list of entries of one background set (layers back to front, music entries).
    explicit BackgroundSprite(platform::runtime::Value set = platform::runtime::Value::null());
    static void bind(platform::runtime::Binding<BackgroundSprite>& b);
    // The background a map document names through its "bg" attribute and the map loader's table;
    // null when it names none.
    static std::shared_ptr<BackgroundSprite> forMap(const pugi::xml_document& map);

    int constantWidth = 2048;  // the width a background is drawn for

    void onInit() override;
    void onFrame() override;

    // What onInit reads from the stage and the world's level; a set is laid out once.
    struct Frame {
        double stageWidth, stageHeight, mapWidth, mapHeight, worldScale;
    };
    void setup(const Frame& frame);
    // Places every layer for the world's position (the camera).
    void place(double worldX, double worldY);

    struct Layer {
        std::shared_ptr<platform::display::Image> image;
        double centerOffset = 0, travel = 0, moveY = 0;
        std::optional<double> top, maxY;
    };
    const std::vector<Layer>& layers() const { return _layers; }
    double widthFactor() const { return _k; }
    const platform::runtime::Value& set() const { return _set; }

private:
    platform::runtime::Value _set;
    double _k = 1;
    double _stageWidth = 0, _hRange = 0, _vRange = 0;
    bool _isSetUp = false;
    std::vector<Layer> _layers;
};

}  // namespace qxgame::display
