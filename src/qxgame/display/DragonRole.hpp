/*
 * Declares a role whose visible part is one armature, swapped as a whole by createRole. The action
 * name and frame counter kept by the base class choose what it shows, and onShapeChange passes
 * them on through onDraw. _state and _frameCount are caches that onDraw refills, so they describe
 * the animation as last drawn.
 */
#pragma once
// A role shown by a skeletal armature that only the role advances: one armature step per
// animation tick of the role, so stopped, culled or frozen roles cost no skeletal update.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/ArmatureDisplay.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace qxgame::display {

class DragonRole : public BaseRole {
    MUDRIK_BINDABLE(DragonRole, "qxgame.display.DragonRole")
public:
    DragonRole(const std::string& roleTarget, int x, int y, const std::shared_ptr<World>& world, int fps = 24,
               double scale = 1, int troop = -1, std::shared_ptr<data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<DragonRole>& b);

    bool canFadeIn = true;
    // Asked when canFadeIn is false or the animation being left is one frame or shorter; both
    // action names must be listed to blend.
    std::vector<std::string> fadeArray;

    void createRole(const std::string& target, const std::optional<std::string>& skin = std::nullopt);
    void onDraw() override;
    int currentActionLegnth() const override;
    void go(int frame) override;
    bool hasAction(const std::string& name) const override;
    platform::display::DisplayObject* display() const override { return _display.get(); }
    const std::shared_ptr<platform::skeleton::ArmatureDisplay>& dragonDisplay() const { return _display; }
    int frameCount() const { return _frameCount; }
    void dispose() override;

protected:
    void onShapeChange() override;
    void mirrorDisplay() override {
        if (_display) _display->setScaleX(isFlip ? -contentScale : contentScale);
    }

private:
    int lengthOf(const platform::skeleton::AnimationState* s) const;
    bool faded(const std::string& a, const std::string& b) const;
    std::shared_ptr<platform::skeleton::ArmatureDisplay> _display;
    std::shared_ptr<platform::skeleton::AnimationState> _state;
    // createRole does not reset this, so it keeps the old armature's length until the next draw.
    int _frameCount = 0;
};

}  // namespace qxgame::display
