#pragma once
// The black polygon canvas of one terrain piece and the table of terrain modes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Canvas.hpp"
#include "platform/display/Image.hpp"
#include "platform/physics/Body.hpp"

namespace qxgame::display {
class World;
}

namespace qxgame::tmx {

struct MapSpriteMode {
    static inline const std::string NOT_PENETRATE = "not_penetrate";
    static inline const std::string VISIBLE_STES = "visible_stes";
    static inline const std::string NOT_VISIBLE_STES = "not_visible_stes";
    static inline const std::string DYNAMIC_VISIBLE = "dynamic_visible";
    static inline const std::string NOT_HIT = "not_hit";
    static inline const std::string NOT_VISIBLE_NOT_PENETRATE = "not_visible_not_penetrate";
    // Debug colour of a mode.
    static uint32_t getColor(const std::string& mode);
    static bool visible(const std::string& mode);
    static bool through(const std::string& mode);
};

// Drawn black once when built; the ground queries read its mode, and pieces of
// "dynamic_visible" fade while the hero touches them.
class MapCanvas : public platform::display::Canvas {
    MUDRIK_BINDABLE(MapCanvas, "qxgame.tmx.MapCanvas")
public:
    static void bind(platform::runtime::Binding<MapCanvas>& b);
    std::string mode;
    bool hasMode = false;
    std::weak_ptr<platform::physics::Body> body;
    std::weak_ptr<display::World> world;
    std::shared_ptr<platform::display::Image> image;  // own fill of a fading piece under a style

    // The fade step: out by 0.1 a step while the hero's body touches the piece, back in otherwise.
    void onFrame();
    void dispose() override;
};

}  // namespace qxgame::tmx
