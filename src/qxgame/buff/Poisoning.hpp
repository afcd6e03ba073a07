#pragma once
// Damage each second: a share of the owner's maximum hit points, shown as an enemy's number.
#include <memory>

#include "qxgame/buff/BuffRef.hpp"

namespace qxgame::buff {

class Poisoning : public BuffRef {
public:
    Poisoning(double scale, std::weak_ptr<platform::runtime::HostObject> owner, int32_t seconds)
        : BuffRef("poisoning", std::move(owner), seconds), scale(scale) {}
    double scale;
    void action() override;
    std::string className() const override { return "qxgame.buff.Poisoning"; }
};

// The buff factory scripts reach as BUFF.
struct BUFF {
    // A role already poisoned keeps its running poisoning.
    static void createPoisoning(const std::shared_ptr<platform::runtime::HostObject>& role, double scale,
                                int32_t seconds);
};

}  // namespace qxgame::buff
