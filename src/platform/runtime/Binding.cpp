/*
 * Resolves field reads, writes and method calls on an object by looking the name up in its class's
 * binding table. A read prefers a property and a call prefers a method, each falling back to the
 * other kind. Unknown names give an empty Value, or false from setField().
 */
#include "platform/runtime/Binding.hpp"

#include <algorithm>

namespace platform::runtime {

std::vector<std::string> ClassBinding::propertyNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _props) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> ClassBinding::methodNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _methods) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

bool Bindable::hasField(std::string_view name) const {
    auto& b = binding();
    return b.property(name) || b.method(name);
}

Value Bindable::getField(std::string_view name) {
    auto& b = binding();
    if (auto* p = b.property(name)) return p->get(*this);
    if (auto* m = b.method(name)) {
        // A method read as a field is bound to this object, held weakly so that a stored
        // callback does not keep a disposed object alive.
        std::weak_ptr<HostObject> self = weak_from_this();
        // The entry pointer stays valid because bindingOf() tables are static and const.
        const MethodEntry* entry = m;
        return Value::function(
            [self, entry](const Value&, Args args) -> Value {
                auto o = self.lock();
                if (!o) return {};
                return (*entry)(static_cast<Bindable&>(*o), args);
            },
            std::string(name));
    }
    return {};
}

bool Bindable::setField(std::string_view name, const Value& v) {
    auto* p = binding().property(name);
    // Read-only properties have an empty setter, and calling that would throw.
    if (!p || !p->set) return false;
    p->set(*this, v);
    return true;
}

Value Bindable::callMethod(std::string_view name, Args args) {
    if (auto* m = binding().method(name)) return (*m)(*this, args);
    if (auto* p = binding().property(name)) {
        Value f = p->get(*this);
        // A function held in a property gets this object as its receiver; shared_from_this() needs
        // a shared_ptr to own it already.
        if (f.isFunction()) return f.asFunction()->call(Value(shared_from_this()), args);
    }
    return {};
}

}  // namespace platform::runtime
