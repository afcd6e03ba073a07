#pragma once
// An armature shown in the display tree: one child per slot display, in draw order, the one
// each slot shows now visible and placed where its bone puts it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Juggler.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Texture.hpp"
#include "platform/skeleton/Armature.hpp"

namespace platform::skeleton {

class ArmatureDisplay : public display::DisplayObjectContainer, public anim::Animatable {
    MUDRIK_BINDABLE(ArmatureDisplay, "platform.skeleton.ArmatureDisplay")
public:
    // The texture of an image display (its path) in the data set it belongs to; null draws nothing.
    using TextureLookup =
        std::function<std::shared_ptr<display::Texture>(const SkeletonData& set, const std::string& path)>;
    static std::shared_ptr<ArmatureDisplay> create(std::shared_ptr<Armature> armature,
                                                   const TextureLookup& textures);
    explicit ArmatureDisplay(std::shared_ptr<Armature> armature);
    static void bind(runtime::Binding<ArmatureDisplay>& b);

    Armature& armature() { return *_armature; }
    Animation& animation() { return _armature->animation(); }
    const std::vector<std::string>& animationNames() const { return _armature->animation().animationNames(); }
    bool hasAnimation(std::string_view name) const { return _armature->animation().hasAnimation(name); }

    // Moves the animations on and places the children. Off the juggler, only callers do this.
    void advanceTime(double seconds) override;
    // Places the children after a pose change that did not come through advanceTime (a play).
    void updateDisplays();
    void render(render::Painter& painter) override;
    // What the armature shows now; pictures its slots are not showing do not count.
    display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;
    void dispose() override;

private:
    void build(const TextureLookup& textures);
    struct SlotView {
        std::vector<std::shared_ptr<display::DisplayObject>>
            objects;                           // per display index; null draws nothing
        std::vector<ArmatureDisplay*> nested;  // per display index
    };
    std::shared_ptr<Armature> _armature;
    std::vector<SlotView> _views;
    uint64_t _shownPose = 0;
};

}  // namespace platform::skeleton
