/*
 * Implements field access, calls and comparison for Value, and the ObjectData behind plain
 * objects. A Value holds a type tag and one untyped shared pointer, so copies of an array or
 * object share its data, and the casts rely on the tag. ObjectData keeps its entries in a vector,
 * with a hash index from key to position that set and erase must change together.
 */
#include "platform/runtime/Value.hpp"

#include "platform/runtime/Convert.hpp"

namespace platform::runtime {

// A null pointer becomes Null, not an Array without data. _type is declared before _ref, so the
// pointer is tested before it is moved from.
Value::Value(std::shared_ptr<ArrayData> a) : _type(a ? Type::Array : Type::Null), _ref(std::move(a)) {}
Value::Value(std::shared_ptr<ObjectData> o) : _type(o ? Type::Object : Type::Null), _ref(std::move(o)) {}
Value::Value(std::shared_ptr<Function> f) : _type(f ? Type::Function : Type::Null), _ref(std::move(f)) {}
Value::Value(std::shared_ptr<HostObject> h) : _type(h ? Type::Host : Type::Null), _ref(std::move(h)) {}

Value Value::array(std::vector<Value> items) {
    return Value(std::make_shared<ArrayData>(std::move(items)));
}

Value Value::object() {
    return Value(std::make_shared<ObjectData>());
}

Value Value::object(std::initializer_list<std::pair<std::string, Value>> fields) {
    auto o = std::make_shared<ObjectData>();
    for (auto& [k, v] : fields) o->set(k, v);
    return Value(std::move(o));
}

Value Value::function(std::function<Value(const Value&, Args)> fn, std::string name) {
    // Value erases the pointer's type and asFunction casts it straight back to Function, so a
    // Function pointer must go in.
    return Value(
        std::static_pointer_cast<Function>(std::make_shared<NativeFunction>(std::move(fn), std::move(name))));
}

// Accepts plain decimal only: 0 and 12 pass; 07, -1 and empty text do not. out is set only on
// success.
static bool indexOf(std::string_view key, size_t& out) {
    if (key.empty() || key.size() > 10) return false;
    size_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    if (key.size() > 1 && key[0] == '0') return false;
    out = n;
    return true;
}

Value Value::get(std::string_view key) const {
    switch (_type) {
        case Type::Object:
            return objectRef().get(key);
        case Type::Array: {
            auto& a = arrayRef();
            if (key == "length") return Value(static_cast<double>(a.size()));
            size_t i;
            if (indexOf(key, i) && i < a.size()) return a[i];
            return {};
        }
        case Type::String:
            if (key == "length") return Value(static_cast<double>(utf8Length(asString())));
            return {};
        case Type::Host:
            return hostPtr()->getField(key);
        default:
            return {};
    }
}

// Const because the write goes to the shared data, which other copies see, and not to this Value.
void Value::set(std::string_view key, Value v) const {
    switch (_type) {
        case Type::Object:
            objectRef().set(key, std::move(v));
            break;
        case Type::Array: {
            size_t i;
            auto& a = arrayRef();
            if (indexOf(key, i)) {
                // The gap fills with undefined: index 5 on an array of 2 makes its size 6.
                if (i >= a.size()) a.resize(i + 1);
                a[i] = std::move(v);
            } else if (key == "length") {
                a.resize(static_cast<size_t>(toUint32(v)));
            }
            break;
        }
        case Type::Host:
            hostPtr()->setField(key, v);
            break;
        default:
            break;
    }
}

Value Value::at(size_t i) const {
    if (_type == Type::Array) {
        auto& a = arrayRef();
        return i < a.size() ? a[i] : Value();
    }
    return get(std::to_string(i));
}

Value Value::call(Args args) const {
    if (_type != Type::Function) return {};
    return asFunction()->call(Value(), args);
}

bool Value::strictEquals(const Value& o) const {
    if (_type != o._type) return false;
    switch (_type) {
        case Type::Undefined:
        case Type::Null:
            return true;
        case Type::Boolean:
            return _bool == o._bool;
        case Type::Number:
            // NaN differs from itself and 0 equals -0, as doubles compare.
            return _num == o._num;
        case Type::String:
            return asString() == o.asString();
        default:
            return _ref == o._ref;
    }
}

Value ObjectData::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : Value();
}

// The pointer holds until a field is added or erased or the object is cleared, since the entries
// may then move.
Value* ObjectData::find(std::string_view key) {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

const Value* ObjectData::find(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void ObjectData::set(std::string_view key, Value v) {
    auto it = _index.find(key);
    if (it != _index.end()) {
        _entries[it->second].second = std::move(v);
        return;
    }
    std::string k(key);
    // size() is the new entry's position only until the entry is added, so the index comes first.
    _index.emplace(k, _entries.size());
    _entries.emplace_back(std::move(k), std::move(v));
}

bool ObjectData::erase(std::string_view key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    size_t at = it->second;
    _index.erase(it);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries after the gap moved down one: erasing a from a, b, c leaves b at 0 and c at 1.
    for (auto& [k, i] : _index)
        if (i > at) --i;
    return true;
}

std::vector<std::string> ObjectData::keys() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (auto& e : _entries) out.push_back(e.first);
    return out;
}

Value HostObject::callMethod(std::string_view name, Args args) {
    Value f = getField(name);
    if (!f.isFunction()) return {};
    // The object passes itself as self, so a shared_ptr must own it, or shared_from_this throws.
    return f.asFunction()->call(Value(shared_from_this()), args);
}

}  // namespace platform::runtime
