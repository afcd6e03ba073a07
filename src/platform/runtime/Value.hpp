#pragma once
// The one dynamic value of the program: what bindings, property lines, the script
// interpreter and the save edges pass around.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::runtime {

// Maps keyed by text that are probed with string_views without building a string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

class Value;
class HostObject;
class Function;
class ObjectData;
using ArrayData = std::vector<Value>;
using Args = std::span<const Value>;

class Value {
public:
    enum class Type : uint8_t { Undefined, Null, Boolean, Number, String, Array, Object, Function, Host };

    Value() = default;
    // Copies test the reference first: most values in flight are numbers and Booleans.
    Value(const Value& o) noexcept : _type(o._type), _bool(o._bool), _num(o._num) {
        if (o._ref) _ref = o._ref;
    }
    Value(Value&& o) noexcept : _type(o._type), _bool(o._bool), _num(o._num) {
        if (o._ref) _ref = std::move(o._ref);
    }
    Value& operator=(const Value& o) noexcept {
        _type = o._type;
        _bool = o._bool;
        _num = o._num;
        if (_ref || o._ref) _ref = o._ref;
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        _type = o._type;
        _bool = o._bool;
        _num = o._num;
        if (_ref || o._ref) _ref = std::move(o._ref);
        return *this;
    }
    // Overwrites with a number or a Boolean; the reference is touched only when one was held.
    void setNumber(double n) {
        _type = Type::Number;
        _num = n;
        if (_ref) _ref.reset();
    }
    void setBool(bool b) {
        _type = Type::Boolean;
        _bool = b;
        if (_ref) _ref.reset();
    }
    ~Value() = default;
    Value(std::nullptr_t) : _type(Type::Null) {}
    Value(bool b) : _type(Type::Boolean), _bool(b) {}
    Value(double n) : _type(Type::Number), _num(n) {}
    Value(float n) : Value(static_cast<double>(n)) {}
    Value(int n) : Value(static_cast<double>(n)) {}
    Value(unsigned n) : Value(static_cast<double>(n)) {}
    Value(long n) : Value(static_cast<double>(n)) {}
    Value(long long n) : Value(static_cast<double>(n)) {}
    Value(unsigned long n) : Value(static_cast<double>(n)) {}
    Value(std::string s) : _type(Type::String), _ref(std::make_shared<std::string>(std::move(s))) {}
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(std::shared_ptr<ArrayData> a);
    Value(std::shared_ptr<ObjectData> o);
    Value(std::shared_ptr<Function> f);
    Value(std::shared_ptr<HostObject> h);
    template <class T,
              class = std::enable_if_t<std::is_base_of_v<HostObject, T> && !std::is_same_v<T, HostObject>>>
    Value(std::shared_ptr<T> h) : Value(std::static_pointer_cast<HostObject>(std::move(h))) {}

    static Value undefined() { return {}; }
    static Value null() { return Value(nullptr); }
    static Value array(std::vector<Value> items = {});
    static Value object();
    static Value object(std::initializer_list<std::pair<std::string, Value>> fields);
    static Value function(std::function<Value(const Value& self, Args args)> fn, std::string name = "");

    Type type() const { return _type; }
    bool isUndefined() const { return _type == Type::Undefined; }
    bool isNull() const { return _type == Type::Null; }
    bool isNullish() const { return _type == Type::Undefined || _type == Type::Null; }
    bool isBool() const { return _type == Type::Boolean; }
    bool isNumber() const { return _type == Type::Number; }
    bool isString() const { return _type == Type::String; }
    bool isArray() const { return _type == Type::Array; }
    bool isObject() const { return _type == Type::Object; }
    bool isFunction() const { return _type == Type::Function; }
    bool isHost() const { return _type == Type::Host; }

    // Raw access; the caller has checked the type. Conversions live in Convert.hpp.
    bool asBool() const { return _bool; }
    double asNumber() const { return _num; }
    const std::string& asString() const { return *static_cast<const std::string*>(_ref.get()); }
    ArrayData& arrayRef() const { return *static_cast<ArrayData*>(_ref.get()); }
    ObjectData& objectRef() const { return *static_cast<ObjectData*>(_ref.get()); }
    std::shared_ptr<ArrayData> asArray() const { return std::static_pointer_cast<ArrayData>(_ref); }
    std::shared_ptr<ObjectData> asObject() const { return std::static_pointer_cast<ObjectData>(_ref); }
    std::shared_ptr<Function> asFunction() const { return std::static_pointer_cast<Function>(_ref); }
    std::shared_ptr<HostObject> asHost() const { return std::static_pointer_cast<HostObject>(_ref); }
    HostObject* hostPtr() const { return static_cast<HostObject*>(_ref.get()); }
    // Identity of reference kinds (arrays, objects, functions, host objects).
    const void* identity() const { return _ref.get(); }
    template <class T>
    std::shared_ptr<T> host() const {
        return _type == Type::Host ? std::dynamic_pointer_cast<T>(asHost()) : nullptr;
    }

    // Field access on objects, arrays (by index text) and host objects; undefined otherwise.
    Value get(std::string_view key) const;
    void set(std::string_view key, Value v) const;
    Value at(size_t i) const;
    Value call(Args args = {}) const;
    Value call(std::initializer_list<Value> args) const { return call(Args(args.begin(), args.size())); }

    // Same kind and same content for primitives, same reference for the rest.
    bool strictEquals(const Value& o) const;

private:
    Type _type = Type::Undefined;
    bool _bool = false;
    double _num = 0;
    std::shared_ptr<void> _ref;  // string, array, object, function or host object, by _type
};

// A plain object: fields in insertion order.
class ObjectData {
public:
    using Entry = std::pair<std::string, Value>;
    bool has(std::string_view key) const { return _index.find(key) != _index.end(); }
    Value get(std::string_view key) const;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value v);
    // The same with a position hint that the caller keeps per lookup site: objects built the
    // same way hold their keys at the same positions, so a right hint spares the hash.
    Value* find(std::string_view key, uint32_t& hint) {
        if (hint < _entries.size() && sameKey(_entries[hint].first, key)) return &_entries[hint].second;
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        hint = static_cast<uint32_t>(it->second);
        return &_entries[it->second].second;
    }
    void set(std::string_view key, Value v, uint32_t& hint) {
        if (Value* slot = find(key, hint)) {
            *slot = std::move(v);
            return;
        }
        hint = static_cast<uint32_t>(_entries.size());
        set(key, std::move(v));
    }
    bool erase(std::string_view key);
    size_t size() const { return _entries.size(); }
    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<std::string> keys() const;
    void clear() {
        _entries.clear();
        _index.clear();
    }

private:
    // Keys are short names: a plain loop beats a call into memcmp.
    static bool sameKey(const std::string& a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    std::vector<Entry> _entries;
    NameMap<size_t> _index;
};

class Function {
public:
    virtual ~Function() = default;
    virtual Value call(const Value& self, Args args) = 0;
    virtual std::string name() const { return ""; }
};

class NativeFunction : public Function {
public:
    using Fn = std::function<Value(const Value& self, Args args)>;
    NativeFunction(Fn fn, std::string name) : _fn(std::move(fn)), _name(std::move(name)) {}
    Value call(const Value& self, Args args) override { return _fn(self, args); }
    std::string name() const override { return _name; }

private:
    Fn _fn;
    std::string _name;
};

// An object of the program that values may carry and scripts may reach by name.
class HostObject : public std::enable_shared_from_this<HostObject> {
public:
    virtual ~HostObject() = default;
    virtual std::string className() const { return "Object"; }
    virtual bool hasField(std::string_view) const { return false; }
    virtual Value getField(std::string_view) { return {}; }
    // False when the object has no such settable field.
    virtual bool setField(std::string_view, const Value&) { return false; }
    virtual Value callMethod(std::string_view name, Args args);
};

// Argument n, or undefined past the end.
inline const Value& arg(Args args, size_t n) {
    static const Value undef;
    return n < args.size() ? args[n] : undef;
}

}  // namespace platform::runtime
