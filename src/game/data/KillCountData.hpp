#pragma once
// Defeated monsters counted by name for the whole game; kill tasks and map rules read it.
#include <cstdint>
#include <string>

#include "game/data/GameServices.hpp"
#include "platform/runtime/Value.hpp"

namespace game::data {

class KillCountData : public KillBook {
public:
    KillCountData();
    void add(const std::string& monsterId, int32_t num = 1) override;
    int32_t getCount(const std::string& monsterId) const override;
    platform::runtime::Value getAllCount() const { return _counts; }

private:
    platform::runtime::Value _counts;
};

}  // namespace game::data
