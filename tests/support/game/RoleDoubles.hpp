#pragma once
// A stand-in role for dishes and buffs: an attribute set plus what only a role can do, recorded.
// Install a HeroScope after the GameScope, which resets the hooks.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.hpp"
#include "qxgame/data/RoleAttributeData.hpp"

namespace testing_support {

struct FakeRole : platform::runtime::HostObject {
    std::shared_ptr<qxgame::data::RoleAttributeData> attribute =
        std::make_shared<qxgame::data::RoleAttributeData>();
    bool invulnerable = false;
    int32_t troopid = 1;
    int32_t goldenTime = 0;
    // The hero's plain numbers: hp 60 of 100, power 10, speed 4, crit 10, jump 20, no buffs.
    static std::shared_ptr<FakeRole> hero();
    void reset();
};

class HeroScope {
public:
    HeroScope();
    std::shared_ptr<FakeRole> hero = FakeRole::hero();
    std::vector<std::string> calls;  // "hurt 10", "hurtNumber 3 +45", "troopid -1", "golden 2", ...
    void removeHero();
    int count(const std::string& line) const;
};

}  // namespace testing_support
