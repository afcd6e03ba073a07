#pragma once
// A buff that adds the values of a change set to its owner's attribute reads.
#include <memory>

#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/data/RoleAttributeData.hpp"

namespace qxgame::buff {

class AttributeChangeBuff : public BuffRef {
public:
    AttributeChangeBuff(std::string name, std::weak_ptr<platform::runtime::HostObject> owner, int32_t seconds,
                        std::shared_ptr<data::RoleAttributeData> changeData,
                        std::optional<std::string> effectName = std::nullopt);

    // Never "gravity": the change set holds 100 there so that its own jump reads stay plain.
    int32_t getAttributeBonus(const std::string& name) override;
    const std::shared_ptr<data::RoleAttributeData>& changeData() const { return _changeData; }
    std::string className() const override { return "qxgame.buff.AttributeChangeBuff"; }

private:
    std::shared_ptr<data::RoleAttributeData> _changeData;
};

}  // namespace qxgame::buff
