#pragma once
#include <cstdint>

#include "platform/physics/Types.hpp"

namespace qxgame::data {

// Groups and masks of every shape of the system; two shapes meet when each one's group shares a
// bit with the other's mask.
struct CollisionGroup {
    static constexpr int32_t MAP = 2;
    static constexpr int32_t SKILL = 4;
    static constexpr int32_t ROLE = 8;
    static constexpr int32_t MASK_HIT_ROLE = -7;
    static constexpr int32_t MASK_HIT_ROLE_AND_MAP = -5;
    static constexpr int32_t MASK_HIT_MAP = 2;
};

// Which bodies keep contacts with which (Body::setContactFilter). A role's hurt polygon never
// collides and is only ever queried or touched by map objects: its contacts with the terrain and
// with roles would be worked out, swept and thrown away every step.
struct ContactGroup {
    static constexpr platform::physics::InteractionFilter TERRAIN{2, -1};
    static constexpr platform::physics::InteractionFilter ROLE{4, -1};  // a role's main body
    static constexpr platform::physics::InteractionFilter HURT{8, ~(2 | 4 | 8)};
};

struct DisplayType {
    static constexpr int32_t ROLE = 100;  // group of a role's hurt polygon
    static constexpr int32_t SKILL = 101;
    static constexpr int32_t ACTOR = 102;
    static constexpr int32_t MAP = 103;
    static constexpr platform::physics::InteractionFilter FIND_ROLE{100, -1};
};

}  // namespace qxgame::data
