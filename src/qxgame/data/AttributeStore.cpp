/*
 * Keeps integers by name in a map beside a list of names in first-write order; both must change
 * together, because toObject looks up each listed name without checking.
 */
#include "qxgame/data/AttributeStore.hpp"

namespace qxgame::data {

void AttributeStore::setValue(std::string_view key, int32_t value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), value);
        _order.emplace_back(key);
    } else {
        it->second = value;
    }
    // Runs on every write, even when the value is unchanged.
    if (setCall) setCall();
}

int32_t AttributeStore::getValue(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? 0 : it->second;
}

platform::runtime::Value AttributeStore::toObject() const {
    auto o = platform::runtime::Value::object();
    for (auto& k : _order) o.set(k, platform::runtime::Value(_values.find(k)->second));
    return o;
}

void AttributeStore::gc() {
    _values.clear();
    _order.clear();
    setCall = nullptr;
}

}  // namespace qxgame::data
