#pragma once
// The bonus of the hero's worn skin, kept as a permanent change set the hero refreshes each step.
#include "qxgame/buff/AttributeChangeBuff.hpp"

namespace game::buff {

class SkinAttrData : public qxgame::buff::AttributeChangeBuff {
public:
    explicit SkinAttrData(std::weak_ptr<platform::runtime::HostObject> role);
    std::shared_ptr<qxgame::data::RoleAttributeData> attr;
    void update();
    std::string className() const override { return "game.buff.SkinAttrData"; }
};

}  // namespace game::buff
