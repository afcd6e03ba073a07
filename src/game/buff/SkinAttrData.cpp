/*
 * Recomputes the worn skin's bonus from scratch on each update, writing into the change set handed
 * to the base buff.
 */
#include "game/buff/SkinAttrData.hpp"

#include "game/buff/Carriers.hpp"
#include "game/data/Game.hpp"

namespace game::buff {

SkinAttrData::SkinAttrData(std::weak_ptr<platform::runtime::HostObject> role)
    : AttributeChangeBuff("skin_buff", std::move(role), -1,
                          std::make_shared<qxgame::data::RoleAttributeData>()),
      attr(changeData()) {}

void SkinAttrData::update() {
    // Clearing all four keys also removes the former skin's bonus after a change.
    for (const char* k : {"jump", "power", "crit", "hpmax"}) attr->setValue(k, 0);
    // Read after clearing, so the shares leave this buff's own bonus out.
    auto carrier = attributeOf(currentRole());
    switch (data::Game::gqqSkin()) {
        case 1:
            attr->setValue("jump", 2);
            break;
        case 2:
            // The cast drops the fraction: power 57 gives 11.4, stored as 11. Without a carrier
            // the bonus stays 0.
            if (carrier) attr->setValue("power", static_cast<int32_t>(carrier->power() * 20 / 100.0));
            break;
        case 3:
            if (carrier) attr->setValue("hpmax", static_cast<int32_t>(carrier->hpmax() * 30 / 100.0));
            break;
        case 4:
            attr->setValue("crit", 15);
            break;
        default:
            break;
    }
}

}  // namespace game::buff
