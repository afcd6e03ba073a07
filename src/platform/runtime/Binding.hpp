/*
 * Turns C++ members into name-keyed entries that take and return Value, so that code holding only
 * a Bindable can reach them. A class's static bind() fills a ClassBinding through the Binding<T>
 * builder, which wraps each member pointer or callable in a std::function. ValueCodec converts at
 * that boundary in both directions. bindingOf<T>() runs bind() once and keeps the table for the
 * rest of the program, and building a derived table builds its base's first. Bindable then looks
 * names up in the table that its virtual binding() returns.
 */
#pragma once
// Binding tables: the names that data (property lines) and scripts may reach on a class.
//
//   static void bind(Binding<MoveSteps>& b) {
//       b.inherit<Actor>().property("speedX", &MoveSteps::speedX).method("shake", &World::shake);
//   }
//   class MoveSteps : public Actor { MUDRIK_BINDABLE(MoveSteps) ... };
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Value.hpp"

namespace platform::runtime {

class Bindable;

struct PropertyEntry {
    std::function<Value(Bindable&)> get;
    std::function<void(Bindable&, const Value&)> set;  // empty for read-only properties
};
using MethodEntry = std::function<Value(Bindable&, Args)>;

// A finished table is read-only: its public members only look things up, and Binding fills the
// private maps as a friend.
class ClassBinding {
public:
    explicit ClassBinding(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    const ClassBinding* parent() const { return _parent; }
    const PropertyEntry* property(std::string_view n) const {
        auto it = _props.find(n);
        return it == _props.end() ? nullptr : &it->second;
    }
    const MethodEntry* method(std::string_view n) const {
        auto it = _methods.find(n);
        return it == _methods.end() ? nullptr : &it->second;
    }
    std::vector<std::string> propertyNames() const;
    std::vector<std::string> methodNames() const;
    // Compares addresses, not names, which works because bindingOf() keeps a single table per
    // class. A class counts as its own kind.
    bool isA(const ClassBinding& other) const {
        for (auto* c = this; c; c = c->_parent)
            if (c == &other) return true;
        return false;
    }

private:
    template <class T>
    friend class Binding;
    std::string _name;
    const ClassBinding* _parent = nullptr;
    // Bases' entries are copied in when a class inherits, so a lookup is one hash probe.
    NameMap<PropertyEntry> _props;
    NameMap<MethodEntry> _methods;
};

// An object whose fields are reached through its class's binding table.
class Bindable : public HostObject {
public:
    virtual const ClassBinding& binding() const = 0;
    std::string className() const override { return binding().name(); }
    bool hasField(std::string_view name) const override;
    Value getField(std::string_view name) override;
    bool setField(std::string_view name, const Value& v) override;
    Value callMethod(std::string_view name, Args args) override;
};

// How a member type travels as a Value.
template <class T, class = void>
struct ValueCodec;

template <>
struct ValueCodec<Value> {
    static Value from(const Value& v) { return v; }
    static Value to(const Value& v) { return v; }
};
template <>
struct ValueCodec<bool> {
    static bool from(const Value& v) { return toBoolean(v); }
    static Value to(bool b) { return Value(b); }
};
// Values pass through 32 bits and are then cast to T, which wraps: 300 stored into a uint8_t
// becomes 44.
template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T from(const Value& v) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<T>(toInt32(v));
        else
            return static_cast<T>(toUint32(v));
    }
    static Value to(T n) { return Value(static_cast<double>(n)); }
};
template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T from(const Value& v) { return static_cast<T>(toNumber(v)); }
    static Value to(T n) { return Value(static_cast<double>(n)); }
};
// A nullish value becomes an empty string and does not reach toString().
template <>
struct ValueCodec<std::string> {
    static std::string from(const Value& v) { return v.isNullish() ? std::string() : toString(v); }
    static Value to(const std::string& s) { return Value(s); }
};
template <class U>
struct ValueCodec<std::shared_ptr<U>, std::enable_if_t<std::is_base_of_v<HostObject, U>>> {
    static std::shared_ptr<U> from(const Value& v) { return v.host<U>(); }
    static Value to(const std::shared_ptr<U>& p) {
        return p ? Value(std::static_pointer_cast<HostObject>(p)) : Value::null();
    }
};
// Raw pointers carry no ownership, so something else must keep the object alive while one is in
// use. Going out, an object that no shared_ptr owns becomes null, where shared_from_this() would
// throw.
template <class U>
struct ValueCodec<U*, std::enable_if_t<std::is_base_of_v<HostObject, U>>> {
    static U* from(const Value& v) { return v.host<U>().get(); }
    static Value to(U* p) {
        if (!p) return Value::null();
        auto sp = p->weak_from_this().lock();
        return sp ? Value(sp) : Value::null();
    }
};

// Declared ahead because inherit() calls it, while its definition needs Binding.
template <class T>
const ClassBinding& bindingOf();

template <class T>
class Binding {
public:
    explicit Binding(ClassBinding& cb) : _cb(cb) {}

    template <class Base>
    Binding& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const ClassBinding& base = bindingOf<Base>();
        _cb._parent = &base;
        // emplace leaves existing entries alone, while property() and method() overwrite, so the
        // class's own entry wins over an inherited one whether it is bound before or after
        // inherit().
        for (auto& [k, v] : base._props) _cb._props.emplace(k, v);
        for (auto& [k, v] : base._methods) _cb._methods.emplace(k, v);
        return *this;
    }

    // A data member, read and written with the member's type.
    template <class M, class C>
    Binding& property(std::string name, M C::*member) {
        // C may be a base of T: naming an inherited member through T still yields a pointer of the
        // class that declares it.
        static_assert(std::is_base_of_v<C, T>);
        using Codec = ValueCodec<std::decay_t<M>>;
        PropertyEntry e;
        // The cast is unchecked; it holds because an entry is looked up in the object's own table,
        // which lists only members of its class and bases.
        e.get = [member](Bindable& o) { return Codec::to(static_cast<T&>(o).*member); };
        // A const member gets no setter, so setField() returns false for it.
        if constexpr (!std::is_const_v<M>)
            e.set = [member](Bindable& o, const Value& v) { static_cast<T&>(o).*member = Codec::from(v); };
        _cb._props[std::move(name)] = std::move(e);
        return *this;
    }

    // Accessor pair: member functions or callables taking T&.
    template <class G, class S>
    Binding& property(std::string name, G getter, S setter) {
        PropertyEntry e;
        e.get = [getter](Bindable& o) { return wrapResult(std::invoke(getter, static_cast<T&>(o))); };
        e.set = [setter](Bindable& o, const Value& v) {
            using A = typename SetterArg<S>::type;
            // Decaying turns a const std::string& parameter into std::string, the type that has a
            // codec.
            std::invoke(setter, static_cast<T&>(o), ValueCodec<std::decay_t<A>>::from(v));
        };
        _cb._props[std::move(name)] = std::move(e);
        return *this;
    }

    // set stays empty, which setField() takes as a refusal.
    template <class G>
    Binding& readonly(std::string name, G getter) {
        PropertyEntry e;
        e.get = [getter](Bindable& o) { return wrapResult(std::invoke(getter, static_cast<T&>(o))); };
        _cb._props[std::move(name)] = std::move(e);
        return *this;
    }

    // A member function; arguments are converted to its parameter types, missing ones are undefined.
    template <class R, class C, class... A>
    Binding& method(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        _cb._methods[std::move(name)] = [fn](Bindable& o, Args args) {
            return invokeMember(static_cast<T&>(o), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    template <class R, class C, class... A>
    Binding& method(std::string name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        _cb._methods[std::move(name)] = [fn](Bindable& o, Args args) {
            return invokeMember(static_cast<const T&>(o), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    // A raw method that takes the argument list itself.
    Binding& method(std::string name, std::function<Value(T&, Args)> fn) {
        // Lambdas end up here, since the overloads above accept only member function pointers.
        _cb._methods[std::move(name)] = [fn = std::move(fn)](Bindable& o, Args args) {
            return fn(static_cast<T&>(o), args);
        };
        return *this;
    }

private:
    // Finds the type a setter accepts, so that the incoming Value can be converted to it.
    template <class S>
    struct SetterArg;
    template <class R, class C, class A>
    struct SetterArg<R (C::*)(A)> {
        using type = A;
    };
    template <class R, class A>
    struct SetterArg<R (*)(T&, A)> {
        using type = A;
    };
    // Any other type is taken for a functor, and its operator() is matched again. That operator
    // must not be overloaded or a template, and a lambda must not be mutable, as only the const
    // form is matched below.
    template <class S>
    struct SetterArg : SetterArg<decltype(&S::operator())> {};
    template <class R, class L, class Self, class A>
    struct SetterArg<R (L::*)(Self, A) const> {
        using type = A;
    };

    template <class R>
    static Value wrapResult(R&& r) {
        return ValueCodec<std::decay_t<R>>::to(std::forward<R>(r));
    }
    template <class Obj, class Fn, size_t... I>
    static Value invokeMember(Obj& o, Fn fn, Args args, std::index_sequence<I...>) {
        using Traits = MemberTraits<Fn>;
        // A void result cannot be passed to wrapResult(), so that case returns an empty Value.
        if constexpr (std::is_void_v<typename Traits::Result>) {
            (o.*fn)(ValueCodec<std::decay_t<std::tuple_element_t<I, typename Traits::Params>>>::from(
                arg(args, I))...);
            return {};
        } else {
            return wrapResult(
                (o.*fn)(ValueCodec<std::decay_t<std::tuple_element_t<I, typename Traits::Params>>>::from(
                    arg(args, I))...));
        }
    }
    template <class F>
    struct MemberTraits;
    template <class R, class C, class... A>
    struct MemberTraits<R (C::*)(A...)> {
        using Result = R;
        using Params = std::tuple<A...>;
    };
    template <class R, class C, class... A>
    struct MemberTraits<R (C::*)(A...) const> {
        using Result = R;
        using Params = std::tuple<A...>;
    };

    ClassBinding& _cb;
};

// The table of T, built on first use from T::bind.
template <class T>
const ClassBinding& bindingOf() {
    // A function-local static is initialized once, on the first call, even with several threads.
    // T::bind must not ask for bindingOf<T>() itself, as re-entering that initialization is
    // undefined.
    static const ClassBinding table = [] {
        ClassBinding cb(T::bindingName());
        // The builder refers to the local cb, so bind() must not keep it.
        Binding<T> b(cb);
        T::bind(b);
        return cb;
    }();
    return table;
}

}  // namespace platform::runtime

// Inside a class derived from Bindable: names the class and points it at its table.
#define MUDRIK_BINDABLE(Class, QualifiedName)                           \
public:                                                                 \
    static const char* bindingName() {                                  \
        return QualifiedName;                                           \
    }                                                                   \
    const ::platform::runtime::ClassBinding& binding() const override { \
        return ::platform::runtime::bindingOf<Class>();                 \
    }                                                                   \
                                                                        \
private:
