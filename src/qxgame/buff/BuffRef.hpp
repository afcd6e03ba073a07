#pragma once
// Base of every buff: a name, an owner, seconds left (-1: permanent) and an optional effect.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Value.hpp"

namespace qxgame::data {
class RoleAttributeData;
}

namespace qxgame::buff {

class BuffRef : public platform::runtime::HostObject {
public:
    BuffRef(std::string name, std::weak_ptr<platform::runtime::HostObject> owner, int32_t seconds,
            std::optional<std::string> effectName = std::nullopt);
    ~BuffRef() override = default;

    virtual void action();           // one tick
    virtual void onBuffAnimation();  // shows the effect once
    virtual int32_t getAttributeBonus(const std::string& name);
    bool outTime();  // counts one second down; true when the buff has run out

    int32_t currentTime() const { return _currentTime; }
    void currentTime(int32_t t) { _currentTime = t; }
    std::shared_ptr<platform::runtime::HostObject> currentRole() const { return _currentRole.lock(); }
    void currentRole(std::weak_ptr<platform::runtime::HostObject> r) { _currentRole = std::move(r); }
    const std::optional<std::string>& effectActionName() const { return _effectActionName; }
    void effectActionName(std::optional<std::string> n) { _effectActionName = std::move(n); }
    const std::string& targetName() const { return _targetName; }
    void targetName(std::string n) { _targetName = std::move(n); }
    std::string className() const override { return "qxgame.buff.BuffRef"; }

    // Shows the buff's effect on its owner; filled by the effects layer.
    static inline std::function<void(BuffRef&)> showEffect;

private:
    std::string _targetName;
    std::weak_ptr<platform::runtime::HostObject> _currentRole;
    int32_t _currentTime;
    std::optional<std::string> _effectActionName;
};

}  // namespace qxgame::buff
