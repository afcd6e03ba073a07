#pragma once
// The equipped tool or placeable, the two quick prop slots, and the record that describes an
// equipment.
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/runtime/Value.hpp"

namespace game::data {

struct equipAttr {
    std::string id;
    std::optional<std::string> name, info, attr, effect, img;
    double attack = std::numeric_limits<double>::quiet_NaN();
    double speed = std::numeric_limits<double>::quiet_NaN();
    double flySpeed = std::numeric_limits<double>::quiet_NaN();
    platform::runtime::Value fields = platform::runtime::Value::object();  // every field it was made from

    equipAttr() = default;
    explicit equipAttr(const platform::runtime::Value& record);
    double attackOrZero() const { return attack != attack ? 0 : attack; }
};

class GameEquipData {
public:
    GameEquipData();

    std::function<void()> useEquipFn;

    void useEquip(const std::string& id = "", bool isSave = false);
    // The stored id while the bag holds one of it; "" otherwise.
    std::string curEquipId();
    equipAttr getCurEquipData();
    equipAttr getEquipAttr(const std::string& id) const;

    void setEquipProp(int32_t slot = 1, const std::string& id = "");
    void unLockEquipProp();
    platform::runtime::Value getEquipPropData() const;  // {prop1, prop2, unLockNum}
    int32_t getEquipPropBoxNum() const;

private:
    std::string _useEquipId;
    platform::runtime::Value _equipPropParam;
};

// Skin N is owned when the save says so under "skin" + N.
class GameSkinData {
public:
    void addSkin(int32_t n, bool owned = true);
    bool isGetSkin(const std::string& id = "9002") const;
};

}  // namespace game::data
