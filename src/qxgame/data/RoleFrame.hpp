#pragma once
// One frame of a role action, as its description gives it. Shared by every role of a target:
// never changed per role.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/physics/Types.hpp"
#include "platform/runtime/Value.hpp"

namespace pugi {
class xml_node;
}
namespace platform::display {
class Texture;
class TextureAtlas;
}  // namespace platform::display
namespace qxgame::data {

class RoleFrameGroup;

class RoleFrame {
public:
    explicit RoleFrame(pugi::xml_node node);

    std::string name;
    RoleFrameGroup* group = nullptr;  // the owning group
    bool isStop = false;
    std::vector<platform::runtime::Value> effects;
    std::string soundName;
    int gox = 0, goy = 0;
    int nextGox = 0, nextGoy = 0;  // to the next frame; 0 on the last
    int at = 0;
    std::optional<std::vector<platform::physics::Vec2>> hitPoint;
    int hitX = 0, hitY = 0;
    int live = 0;      // frames the attack body stays
    int interval = 0;  // frames before a body that hit may hit again; 0: once
    int straight = 0;
    int cardFrame = 0;
    int golden = 0;  // steps
    int hitVibrationSize = 0;
    int mapVibrationSize = 0, mapVibrationTime = 0;
    double mScale = 0, wScale = 0;
    bool isHitMapGoOn = false;
    bool vibration = false;
    std::optional<std::string> hitEffectName;
    bool turn() const { return _turn; }
    void clear();

    // The frame's picture in the atlas it was last shown from, looked up there once: roles show
    // the same few frames over and over, and each showing cost four lookups by name.
    struct Picture {
        // Held weakly too: a new atlas at the address of a dead one is another atlas.
        const platform::display::TextureAtlas* atlas = nullptr;
        std::weak_ptr<const platform::display::TextureAtlas> alive;
        bool found = false;  // the atlas has the name
        std::shared_ptr<platform::display::Texture> texture;
        platform::display::Rectangle size;
    };
    const Picture& pictureIn(const std::shared_ptr<platform::display::TextureAtlas>& atlas) const;

    // The integer reading of an attribute: numeric text cut toward zero, anything else 0.
    static int intAttr(pugi::xml_node node, const char* name);

private:
    bool _turn = false;
    mutable Picture _picture;
};

}  // namespace qxgame::data
