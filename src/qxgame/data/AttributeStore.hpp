#pragma once
// Named 32-bit attributes with one change callback.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Value.hpp"

namespace qxgame::data {

class AttributeStore {
public:
    std::function<void()> setCall;

    void setValue(std::string_view key, int32_t value);
    int32_t getValue(std::string_view key) const;
    bool hasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
    // A new plain object: name to integer, in first-write order.
    platform::runtime::Value toObject() const;
    void gc();
    const std::vector<std::string>& keys() const { return _order; }

private:
    platform::runtime::NameMap<int32_t> _values;
    std::vector<std::string> _order;
};

}  // namespace qxgame::data
