#pragma once
// A fighting character: attribute set, troop, action machine, jumps. The world reaches roles
// through these members.
#include <memory>
#include <string>

#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/RefRole.hpp"

namespace qxgame::display {

class BaseRole : public RefRole {
    MUDRIK_BINDABLE(BaseRole, "qxgame.display.BaseRole")
public:
    // The registered classes the framework builds roles with.
    static inline std::string defalutSpriteRoleClass = "qxgame.display.SpriteRole";
    static inline std::string defalutDragonRoleClass = "qxgame.display.DragonRole";

    static void bind(platform::runtime::Binding<BaseRole>& b);

    std::shared_ptr<data::RoleAttributeData> attribute;
    int troopid = 1;
    int pid = 0;
    int id = -1;  // index in the map's character list; -1 when the map did not place it
    bool ai = false;
    int jumpMath = 0;  // above 0 while rising, below 0 while falling
    int jumpTolerance = 0;
    int lastTimeX = 0;
    double maxTimeX = 0;
    std::string mapHitType = "out";

    virtual bool isLock() const { return false; }
    virtual bool isJump() const { return jumpMath != 0; }
    virtual void unJump() { jumpMath = 0; }
    virtual void jump(int height, bool force) {
        (void)force;
        jumpMath = height;
    }
    virtual void restoreHP(double share) {
        if (attribute) attribute->hp(static_cast<int>(attribute->hpmax() * share));
    }
    int hp() const { return attribute ? attribute->hp() : 0; }

protected:
    bool countsDoubleWindow() const override { return true; }
};

}  // namespace qxgame::display
