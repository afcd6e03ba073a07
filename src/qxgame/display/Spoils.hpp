#pragma once
// One dropped prop lying in a world: an icon on its own small body that pops up when it drops,
// falls back under its own gravity, and is taken when the hero touches it after it has landed.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/runtime/Value.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {
class BaseRole;
class World;
}  // namespace qxgame::display
namespace qxgame::data {
class RoleAttributeData;
class ItemPropsData;
}  // namespace qxgame::data
namespace platform::anim {
class Tween;
}

namespace qxgame::display {

class Spoils : public BodyDisplayObject {
    MUDRIK_BINDABLE(Spoils, "qxgame.display.Spoils")
public:
    static void bind(platform::runtime::Binding<Spoils>& b);
    // Atlas of the other-assets store the icon comes from.
    static inline std::string defaultTextureAtlasName = "props";
    // The take hook: true means the item was taken. Unset, gold and the framework inventory take it.
    static inline std::function<bool(data::ItemPropsData& item)> addPropFunc;
    // The class role drops and restored loot are made of; the game installs its own.
    static inline std::string defaultClass = "qxgame.display.Spoils";
    // One loot object of the slot's class, not yet added to the world.
    static std::shared_ptr<Spoils> createDefault(const std::shared_ptr<World>& world,
                                                 std::shared_ptr<data::RoleAttributeData> attributes, int x,
                                                 int y, const std::string& target, bool isNew = false,
                                                 int count = 1,
                                                 const platform::runtime::Value& extendData = {});

    Spoils(const std::shared_ptr<World>& world, std::shared_ptr<data::RoleAttributeData> attributes, int x,
           int y, const std::string& target, bool isNew = false, int count = 1,
           const platform::runtime::Value& extendData = {});
    ~Spoils() override;

    bool isPickUp = false;  // taken: fading out
    bool isHitMap = false;  // landed: only landed loot can be taken
    std::shared_ptr<data::ItemPropsData> item;
    std::shared_ptr<data::RoleAttributeData> attributes;
    std::shared_ptr<platform::display::Image> display;

    void onInit() override;
    virtual void create(std::shared_ptr<platform::display::Texture> texture);
    // Replaces the base step: loot needs no hooks and no culling.
    void onFrame() override;
    virtual void pickUp(BaseRole& role);
    // Takes the loot out of the world at once; it is not disposed, whoever still holds it may.
    void discarded() override;
    // What the loot memory keeps when the world goes: place, name, prop id, dropping role, count.
    virtual platform::runtime::Value data() const;
    void hitend() { isHitMap = true; }
    void dispose() override;

protected:
    void onAdd() override;

private:
    void taken();
    void hop();
    void stopRocking();
    std::shared_ptr<platform::anim::Tween> _rock;
    bool _ownGravity = true;
};

// Registers the loot class and fills the framework's slots that drop loot.
void registerSpoilsClasses();

}  // namespace qxgame::display
