#pragma once
// A role's attribute set: stored integers plus live buff bonuses, a level from experience,
// and the cooldowns of its skills.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/data/AttributeStore.hpp"

namespace qxgame::data {

class RoleAttributeData : public platform::runtime::Bindable {
    MUDRIK_BINDABLE(RoleAttributeData, "qxgame.data.RoleAttributeData")
public:
    // With a role id the set is filled from the fight table at once; without one it is a
    // change set (every attribute 0).
    explicit RoleAttributeData(std::optional<std::string> target = std::nullopt);
    static void bind(platform::runtime::Binding<RoleAttributeData>& b);

    std::optional<std::string> target;
    std::string name;
    std::string roleName;
    std::function<void()> onUpdateLevel;

    void setValue(std::string_view key, int32_t value) { _store.setValue(key, value); }
    int32_t getValue(std::string_view key) const;  // stored value plus buff bonuses
    // Reads an attribute through its accessor's rule; nothing when no accessor has that name.
    std::optional<int32_t> readAccessor(std::string_view key) const;
    // Writes an attribute through its setter's rule; false when no setter has that name.
    bool writeAccessor(std::string_view key, int32_t value);

    int32_t hp() const { return getValue("hp"); }
    void hp(int32_t v) { _store.setValue("hp", v < 0 ? 0 : v); }
    int32_t hpmax() const { return getValue("hpmax"); }
    void hpmax(int32_t v) { _store.setValue("hpmax", v < 0 ? 0 : v); }
    int32_t power() const { return getValue("power"); }
    int32_t magic() const { return getValue("magic"); }
    int32_t armorDefense() const { return getValue("armorDefense"); }
    int32_t magicDefense() const { return getValue("magicDefense"); }
    int32_t gravity() const { return getValue("gravity"); }
    int32_t shooting() const { return getValue("shooting"); }
    int32_t dodgeRate() const { return getValue("dodgeRate"); }
    int32_t crit() const { return getValue("crit"); }
    int32_t critHurt() const { return getValue("critHurt"); }
    int32_t speed() const { return getValue("speed"); }
    int32_t jump() const;
    int32_t desire() const { return getValue("desire"); }
    int32_t growth() const { return getValue("growth"); }
    void growth(int32_t v) { _store.setValue("growth", v < 0 ? 0 : v); }
    int32_t expRewards() const { return getValue("expRewards"); }
    int32_t beatBack() const { return getValue("beatBack"); }
    void beatBack(int32_t v);
    int32_t resurrectionTime() const { return getValue("resurrectionTime"); }
    int32_t gold() const;  // a fresh draw on every read
    int32_t lucky() const { return getValue("lucky"); }
    int32_t exp() const { return getValue("exp"); }
    void exp(int32_t v);
    int32_t lv() const;
    int32_t nextexp() const;
    int32_t fight() const;

    void set(std::string_view key, int32_t v) { _store.setValue(key, v); }  // plain setter of the simple keys
    void onChange(std::function<void()> fn) { _store.setCall = std::move(fn); }
    void weakenBeatBack(int32_t i = 1) { _store.setValue("beatBack", _store.getValue("beatBack") - i); }
    void replyBeatBack(int32_t i = 0) { _store.setValue("beatBack", _store.getValue("maxBeatBack") + i); }

    // Buffs.
    void pushBuff(std::shared_ptr<buff::BuffRef> b, int32_t maxCount, bool clear = false);
    template <class T>
    std::shared_ptr<T> hasBuff(const std::optional<std::string>& name = std::nullopt) const {
        for (auto& b : buffs)
            if (auto t = std::dynamic_pointer_cast<T>(b); t && (!name || b->targetName() == *name)) return t;
        return nullptr;
    }
    int32_t getBuffCount(const std::string& name) const;
    void updateRole(std::weak_ptr<platform::runtime::HostObject> role);
    void onBuffFrame();
    std::vector<std::shared_ptr<buff::BuffRef>> buffs;

    // Cooldowns, in logic steps.
    void updateCD(const std::string& skill, double seconds);
    int32_t getCD(const std::string& skill) const;
    int32_t getMaxCD(const std::string& skill) const;
    void updateAllCD();
    void clearCD() { cdData.clear(); }
    std::vector<std::pair<std::string, double>> cdData;

    platform::runtime::Value toObject() const { return _store.toObject(); }
    AttributeStore& ceData() { return _store; }
    const AttributeStore& ceData() const { return _store; }
    void clear();

private:
    std::vector<std::pair<std::string, double>> _cdMax;
    std::vector<std::shared_ptr<buff::BuffRef>> _buffWalk;  // onBuffFrame's copy, kept between ticks
    AttributeStore _store;
};

}  // namespace qxgame::data
