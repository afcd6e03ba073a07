// Index of this file:
//   run state            call depths, step budget, error places, retired methods (file-local)
//   operators            binary, looseEquals, compare, typeTest, hasKey
//   numeric fast paths   fastCompare, test (conditions)
//   members of any value callMember
//   construction         DY::make, init, makeBase, executeFiledDec
//   calls                call, findMethod, invoke, proxy
//   member protocol      hasField, getField, setField, callMethod for host code
//   name resolution      chooseBase, readChain, readName, callName, getLValue, writeLValue
//   statements           update, runBlock, ifElse, exec, forIn, switchStm, assign, increment
//   expressions          getValue, fastNumber, binaryNode, operatorChain, otherValue, newClass
#include "qxgame/script/DY.hpp"

#include <cmath>
#include <cstring>

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/script/ScriptError.hpp"

namespace qxgame::script {

namespace rt = platform::runtime;
using rt::ObjectData;
using rt::Value;
using N = GNodeType;

namespace {
// toBoolean without a call for the kinds conditions mostly hold.
inline bool truthy(const Value& v) {
    if (v.isBool()) return v.asBool();
    return rt::toBoolean(v);
}

int& gDepth = gScript.depth;              // method calls and top-level runs in progress
int& gMethodDepth = gScript.methodDepth;  // method calls only
std::vector<GNode::Ptr>& gRetired = gScript.retired;
uint64_t& gBudget = gScript.budget;        // steps a run may take (0: any number)
uint64_t& gStepsLeft = gScript.stepsLeft;  // of the current run

[[gnu::noinline, noreturn]] void outOfSteps() {
    gStepsLeft = 0;
    throw StepBudgetError("执行步数过多,超过" + std::to_string(gBudget));
}

// One loop round or method call of the current run.
inline void step() {
    if (gStepsLeft-- == 0) outOfSteps();
}

// The outermost call or text starts a run with the whole budget.
inline void enterDepth() {
    if (gDepth >= kMaxCallDepth) throw CallDepthError("调用层次过深,超过" + std::to_string(kMaxCallDepth));
    if (gDepth == 0) gStepsLeft = gBudget ? gBudget : UINT64_MAX;
    ++gDepth;
}

inline void leaveDepth() {
    if (--gDepth == 0 && !gRetired.empty()) gRetired.clear();
}

std::string joinArgs(rt::Args args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ",";
        out += rt::toString(args[i]);
    }
    return out;
}

// The line of a node's first token (-1 when it has none), as syntax errors number lines.
int lineOf(const GNode& n) {
    if (n.token) return n.line();
    for (auto& c : n.childs)
        if (int line = lineOf(*c); line >= 0) return line;
    return -1;
}

// Notes the innermost statement the error being handled leaves, once per error.
void notePlace(const std::string& className, const GNode& statement) {
    std::exception_ptr error = std::current_exception();
    if (gScript.failLine >= 0 && gScript.failError == error) return;
    gScript.failLine = lineOf(statement);
    gScript.failClass = className;
    gScript.failError = std::move(error);
}

// The place noted for the error being handled as the end of its report, and forgets it.
std::string takePlace() {
    bool noted = gScript.failLine >= 0 && gScript.failError == std::current_exception();
    std::string out =
        noted ? "\r位置>" + gScript.failClass + "类,行号:" + std::to_string(gScript.failLine) : std::string();
    gScript.failLine = -1;
    gScript.failError = nullptr;
    return out;
}

std::string lastPart(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Restores the jump-state stack also when a statement leaves by an error.
struct StateGuard {
    std::vector<Jump>& stack;
    size_t depth;
    ~StateGuard() { stack.resize(depth); }
};
}  // namespace

// Counts nesting of calls and top-level runs; too deep raises CallDepthError.
struct DepthGuard {
    DepthGuard() { enterDepth(); }
    ~DepthGuard() { leaveDepth(); }
};
void retireMethod(GNode::Ptr old) {
    if (gDepth > 0) gRetired.push_back(std::move(old));
}
void enterTopLevel() {
    enterDepth();
}
void setStepBudget(uint64_t steps) {
    gBudget = steps;
}
void leaveTopLevel() {
    leaveDepth();
}

// ---------------- operators ----------------

namespace ops {

double remainder(double x, double y) {
    // Whole non-negative operands (the usual case) skip fmod; the result is the same.
    if (x >= 0 && y > 0 && x <= 2147483647.0 && y <= 2147483647.0) {
        int32_t a = static_cast<int32_t>(x), b = static_cast<int32_t>(y);
        if (a == x && b == y) return a % b;
    }
    if (x >= 0 && y > 0 && x < 9007199254740992.0 && y < 9007199254740992.0 && x == std::trunc(x) &&
        y == std::trunc(y))
        return static_cast<double>(static_cast<int64_t>(x) % static_cast<int64_t>(y));
    return std::fmod(x, y);
}

static bool isRef(const Value& v) {
    return v.isArray() || v.isObject() || v.isFunction() || v.isHost();
}

bool looseEquals(const Value& a, const Value& b) {
    if (a.type() == b.type()) return a.strictEquals(b);
    if (a.isNullish() || b.isNullish()) return a.isNullish() && b.isNullish();
    if (a.isBool()) return looseEquals(Value(a.asBool() ? 1.0 : 0.0), b);
    if (b.isBool()) return looseEquals(a, Value(b.asBool() ? 1.0 : 0.0));
    if (a.isNumber() && b.isString()) return a.asNumber() == rt::stringToNumber(b.asString());
    if (a.isString() && b.isNumber()) return rt::stringToNumber(a.asString()) == b.asNumber();
    if (isRef(a) && !isRef(b)) return looseEquals(Value(rt::toString(a)), b);
    if (isRef(b) && !isRef(a)) return looseEquals(a, Value(rt::toString(b)));
    return false;
}

// The comparisons on two numbers, as binary() computes them.
[[gnu::always_inline]] static inline bool numberCompare(Op op, double x, double y) {
    switch (op) {
        case Op::Eq:
            return x == y;
        case Op::Ne:
            return x != y;
        case Op::Gt:
            return x > y;
        case Op::Lt:
            return x < y;
        case Op::Ge:
            return x >= y;
        default:  // Le
            return x <= y;
    }
}

static bool compare(Op op, const Value& a, const Value& b) {
    if (a.isString() && b.isString()) {
        int c = a.asString().compare(b.asString());
        switch (op) {
            case Op::Gt:
                return c > 0;
            case Op::Lt:
                return c < 0;
            case Op::Ge:
                return c >= 0;
            default:
                return c <= 0;
        }
    }
    return numberCompare(op, rt::toNumber(a), rt::toNumber(b));
}

// The common case, numbers on both sides, without conversions; false for an operator it leaves
// to the general rules.
static inline bool numberBinary(Op op, double x, double y, Value& out) {
    switch (op) {
        case Op::Add:
            return out = Value(x + y), true;
        case Op::Sub:
            return out = Value(x - y), true;
        case Op::Mul:
            return out = Value(x * y), true;
        case Op::Div:
            return out = Value(x / y), true;
        case Op::Mod:
            return out = Value(remainder(x, y)), true;
        case Op::Eq:
        case Op::Ne:
        case Op::Gt:
        case Op::Lt:
        case Op::Ge:
        case Op::Le:
            return out = Value(numberCompare(op, x, y)), true;
        default:
            return false;
    }
}

// The arithmetic operators on two numbers, as binary() computes them.
[[gnu::always_inline]] static inline double arith(Op op, double x, double y) {
    switch (op) {
        case Op::Add:
            return x + y;
        case Op::Sub:
            return x - y;
        case Op::Mul:
            return x * y;
        case Op::Div:
            return x / y;
        case Op::Mod:
            return remainder(x, y);
        case Op::BitAnd:
            return rt::doubleToInt32(x) & rt::doubleToInt32(y);
        case Op::BitOr:
            return rt::doubleToInt32(x) | rt::doubleToInt32(y);
        case Op::Shl:
            return static_cast<int32_t>(static_cast<uint32_t>(rt::doubleToInt32(x))
                                        << (rt::doubleToUint32(y) & 31u));
        default:  // Shr
            return rt::doubleToInt32(x) >> (rt::doubleToUint32(y) & 31u);
    }
}

double arithmetic(Op op, double x, double y) {
    return arith(op, x, y);
}

Value binary(Op op, const Value& a, const Value& b) {
    Value out;
    if (a.isNumber() && b.isNumber() && numberBinary(op, a.asNumber(), b.asNumber(), out)) return out;
    switch (op) {
        case Op::Add:
            if (a.isNumber() && b.isNumber()) return Value(a.asNumber() + b.asNumber());
            if (a.isString() || b.isString()) {
                std::string s = rt::toString(a);
                s += b.isString() ? b.asString() : rt::toString(b);
                return Value(std::move(s));
            }
            return Value(rt::toNumber(a) + rt::toNumber(b));
        case Op::Sub:
            return Value(rt::toNumber(a) - rt::toNumber(b));
        case Op::Mul:
            return Value(rt::toNumber(a) * rt::toNumber(b));
        case Op::Div:
            return Value(rt::toNumber(a) / rt::toNumber(b));
        case Op::Mod:
            return Value(remainder(rt::toNumber(a), rt::toNumber(b)));
        case Op::BitAnd:
            return Value(rt::toInt32(a) & rt::toInt32(b));
        case Op::BitOr:
            return Value(rt::toInt32(a) | rt::toInt32(b));
        case Op::Shl:
            return Value(
                static_cast<int32_t>(static_cast<uint32_t>(rt::toInt32(a)) << (rt::toUint32(b) & 31u)));
        case Op::Shr:
            return Value(rt::toInt32(a) >> (rt::toUint32(b) & 31u));
        case Op::Eq:
            return Value(looseEquals(a, b));
        case Op::Ne:
            return Value(!looseEquals(a, b));
        case Op::Gt:
        case Op::Lt:
        case Op::Ge:
        case Op::Le:
            return Value(compare(op, a, b));
        case Op::Is:
        case Op::InstanceOf:
            return Value(typeTest(a, b));
        case Op::As:
            return typeTest(a, b) ? a : Value::null();
        case Op::In:
            return Value(hasKey(b, a));
        default:
            return {};
    }
}

bool typeTest(const Value& v, const Value& type) {
    if (type.isFunction()) {
        auto* f = type.asFunction().get();
        if (f == Script::numberType) return v.isNumber();
        if (f == Script::intType)
            return v.isNumber() && std::trunc(v.asNumber()) == v.asNumber() &&
                   v.asNumber() >= -2147483648.0 && v.asNumber() <= 2147483647.0;
        if (f == Script::stringType) return v.isString();
        return false;
    }
    if (!type.isHost()) return false;
    std::string scriptName, hostName;
    if (auto cls = type.host<HostClass>())
        hostName = cls->qualifiedName;
    else if (auto d = type.host<DY>())
        scriptName = d->_classname;
    else
        return false;
    Value cur = v;
    while (cur.isHost()) {
        if (auto d = cur.host<DY>()) {
            if (!scriptName.empty() && d->_classname == scriptName) return true;
            cur = d->__super;
            continue;
        }
        if (hostName.empty()) return false;
        std::string cn = cur.hostPtr()->className();
        return cn == hostName || rt::ClassRegistry::global().isA(cn, hostName);
    }
    return false;
}

bool hasKey(const Value& obj, const Value& key) {
    std::string k = rt::toString(key);
    switch (obj.type()) {
        case Value::Type::Object:
            return obj.objectRef().has(k);
        case Value::Type::Array: {
            double n = rt::stringToNumber(k);
            return !k.empty() && n >= 0 && std::trunc(n) == n &&
                   n < static_cast<double>(obj.arrayRef().size());
        }
        case Value::Type::Host:
            return obj.hostPtr()->hasField(k);
        default:
            return false;
    }
}

}  // namespace ops

// ObjectData::find with the node's hint, the hint tried without a call: a name of the program text
// against the key at the remembered position.
[[gnu::always_inline]] static inline Value* fieldOf(ObjectData& o, const GNode& name) {
    const auto& entries = o.entries();
    uint32_t h = name.fieldHint;
    if (h < entries.size()) {
        const std::string& k = entries[h].first;
        const std::string& w = name.word;
        if (k.size() == w.size() && sameBytes(k.data(), w.data(), w.size()))
            return const_cast<Value*>(&entries[h].second);
    }
    return o.find(name.word, name.fieldHint);
}

// Stores an own field under a name of the program text, in place when the hint finds it.
static inline void putField(ObjectData& o, const GNode& name, Value v) {
    if (Value* slot = fieldOf(o, name))
        *slot = std::move(v);
    else
        o.set(name.word, std::move(v), name.fieldHint);
}

// ---------------- numeric fast paths ----------------

[[gnu::always_inline]] inline bool DY::fastCompare(const GNode& n, bool& out) {
    double a, b;
    if (n.fast != Fast::Compare || !quickNumber(n.left(), a) || !quickNumber(n.right(), b)) return false;
    out = ops::numberCompare(n.op, a, b);
    return true;
}

// A condition of if, while or for.
[[gnu::always_inline]] inline bool DY::test(const GNode& cond) {
    bool b;
    if (fastCompare(cond, b)) return b;
    return testValue(cond);
}

// ---------------- members of any value ----------------

// owner.key(args) as a script sees it: a missing or non-function member yields undefined.
// node, when given, is the name's node of the program text (its method lookup is cached).
static Value callMember(const Value& owner, std::string_view key, rt::Args args,
                        const GNode* node = nullptr) {
    switch (owner.type()) {
        case Value::Type::Host: {
            if (auto* d = asDY(owner)) {
                if (node) {
                    if (const GNode::Ptr* fn = d->methodFor(*node)) return d->invoke(**fn, key, args);
                } else if (d->hasMethod(key)) {
                    return d->call(key, args);
                }
                Value f = d->getField(key);
                return f.isFunction() ? f.asFunction()->call(Value(), args) : Value();
            }
            return owner.hostPtr()->callMethod(key, args);
        }
        case Value::Type::Object:
        case Value::Type::Array: {
            Value f = owner.get(key);
            return f.isFunction() ? f.asFunction()->call(owner, args) : Value();
        }
        default:
            return {};
    }
}

// ---------------- construction ----------------

DY::Ptr DY::make(GenTree::Ptr tree, Args args) {
    auto d = std::make_shared<DY>();
    rememberMade(gScript.madeScripts, d);
    d->__rootnode = std::move(tree);
    d->init(args);
    return d;
}

void DY::init(Args args) {
    _classname = __rootnode->name;
    auto it = GenTree::staticBranch.find(_classname);
    if (it != GenTree::staticBranch.end()) __static_rootnode = it->second;
    __rootnode->API->set("_root", Script::_root);
    if (__rootnode->baseClass && !__rootnode->callSuper) __super = makeBase({}, false);
    executeFiledDec();
    if (hasMethod(_classname)) call(_classname, args);
}

void DY::dropReferences() {
    *__object = ObjectData();
    _retval = Value();
    __super = Value();
    _proxies.clear();
    local_vars.clear();
    _depth = 0;
    _top = nullptr;
}

Value DY::makeBase(Args args, bool) {
    const std::string& name = __rootnode->baseClass->word;
    Value result;
    Value cls = __rootnode->API->get(lastPart(name));
    if (!rt::toBoolean(cls)) cls = Script::getDef(name);
    if (auto host = cls.host<HostClass>()) result = host->construct(args);
    if (GenTree::hasScript(name)) {
        result = Value(DY::make(GenTree::Branch[name], args));
        qxgame::log("成功创建脚本类=" + name + "的实例");
    }
    return result;
}

void DY::executeFiledDec() {
    for (auto& [name, node] : __rootnode->fields.entries()) {
        if (node->gtype == N::VarDecl) {
            __object->set(name, Value(0));
        } else if (node->gtype == N::AssignStm) {
            Value v = getValue(node->source());
            if (node->op != Op::Set) v = ops::binary(node->op, __object->get(name), v);
            __object->set(name, std::move(v));
        }
    }
}

// ---------------- calls ----------------

Value DY::call(std::string_view name, Args args) {
    auto it = __rootnode->motheds.find(name);
    if (it == __rootnode->motheds.end()) {
        Value* f = __object->find(name);
        if (f && f->isFunction()) return f->asFunction()->call(Value(__object), args);
        qxgame::log("executeError=" + _classname + "的方法:" + std::string(name) + " 未定义");
        return {};
    }
    return invoke(*it->second, name, args);
}

// methodFor once the node's remembered answer is stale.
const GNode::Ptr* DY::findMethod(const GNode& nameNode) {
    const GenTree* tree = __rootnode.get();
    auto it = __rootnode->motheds.find(nameNode.word);
    nameNode.cacheFn = it == __rootnode->motheds.end() ? nullptr : &it->second;
    nameNode.cacheOwner = tree;
    nameNode.cacheVersion = GenTree::methodsVersion;
    return nameNode.cacheFn;
}

// A redefinition during the call retires the running tree instead of freeing it.
Value DY::invoke(const GNode& fn, std::string_view name, Args args) {
    bool savedRet = isret;
    isret = false;
    if (local_vars.size() == _depth) local_vars.emplace_back();
    Frame& frame = local_vars[_depth++];
    _top = &frame;
    ++gFrameGen;
    // The frame starts empty: parameters go in by position, a repeated name taking the later one.
    const GNode& params = fn.params();
    size_t count = params.childs.size();
    if (params.op == Op::None) {  // no name repeated
        for (size_t i = 0; i < count; ++i) {
            if (i < args.size())
                frame.vars.emplace_back(params.childs[i]->sym, args[i]);
            else
                frame.vars.emplace_back(params.childs[i]->sym, Value());
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            const GNode& p = *params.childs[i];
            Value* dup = i ? frame.find(p.sym) : nullptr;
            if (dup)
                *dup = rt::arg(args, i);
            else
                frame.vars.emplace_back(p.sym, rt::arg(args, i));
        }
    }
    ++gMethodDepth;
    struct Restore {
        DY& d;
        bool ret;
        ~Restore() {
            --gMethodDepth;
            d.local_vars[--d._depth].clear();
            d._top = d._depth ? &d.local_vars[d._depth - 1] : nullptr;
            d.isret = ret;
        }
    };
    try {
        Restore restore{*this, savedRet};
        DepthGuard depth;
        step();
        runBlock(fn.body());
        if (isret) return std::move(_retval);
        return {};
    } catch (const CallDepthError& e) {
        // A runaway recursion unwinds to its outermost method call, which reports it once.
        if (gMethodDepth > 0) throw;
        qxgame::log("executeError=调用>" + _classname + "类的" + std::string(name) + joinArgs(args) +
                    "出错>\r" + e.what() + takePlace());
        return Value::null();
    } catch (const std::exception& e) {
        qxgame::log("executeError=调用>" + _classname + "类的" + std::string(name) + joinArgs(args) +
                    "出错>\r" + e.what() + takePlace());
        return Value::null();
    }
}

Value DY::proxy(std::string_view name) {
    auto it = _proxies.find(name);
    if (it != _proxies.end()) return Value(it->second);
    int params = -1;
    auto m = __rootnode->motheds.find(name);
    if (m != __rootnode->motheds.end()) params = static_cast<int>(m->second->params().childs.size());
    auto self = std::static_pointer_cast<DY>(shared_from_this());
    std::shared_ptr<rt::Function> f = std::make_shared<ProxyFunc>(self, std::string(name), params);
    _proxies[std::string(name)] = f;
    return Value(std::move(f));
}

Value ProxyFunc::getAFunc(const std::shared_ptr<DY>& it, std::string_view funcname) {
    return it->proxy(funcname);
}

Value ProxyFunc::call(const Value&, rt::Args args) {
    auto it = _it.lock();
    if (!it) return {};
    try {
        if (_tree != it->__rootnode.get() || _version != GenTree::methodsVersion) {
            auto m = it->__rootnode->motheds.find(funcname);
            _fn = m == it->__rootnode->motheds.end() ? nullptr : &m->second;
            _tree = it->__rootnode.get();
            _version = GenTree::methodsVersion;
        }
        if (_fn) return it->invoke(**_fn, funcname, args);
        return it->call(funcname, args);
    } catch (const std::exception& e) {
        qxgame::log(std::string("executeError=") + e.what() + takePlace());
        return {};
    }
}

// ---------------- member protocol for host code ----------------

bool DY::hasField(std::string_view name) const {
    return hasMethod(name) || __object->has(name);
}

Value DY::getField(std::string_view name) {
    if (hasMethod(name)) return proxy(name);
    const Value* own = __object->find(name);
    if (own && !own->isNullish()) return *own;
    if (!__super.isNullish()) {
        if (auto* d = asDY(__super)) return d->getField(name);
        if (__super.isHost() && __super.hostPtr()->hasField(name)) return __super.hostPtr()->getField(name);
    }
    return own ? *own : Value();
}

Value DY::getMember(const GNode& nameNode) {
    if (methodFor(nameNode)) return proxy(nameNode.word);
    const Value* own = fieldOf(*__object, nameNode);
    if (own && (!own->isNullish() || __super.isNullish())) return *own;
    return getField(nameNode.word);
}

bool DY::setField(std::string_view name, const Value& v) {
    __object->set(name, v);
    return true;
}

Value DY::callMethod(std::string_view name, Args args) {
    if (hasMethod(name)) return call(name, args);
    if (Value* f = __object->find(name); f && f->isFunction())
        return f->asFunction()->call(Value(__object), args);
    if (__super.isHost()) {
        std::string key(name);
        Value f = __super.get(key);
        if (f.isFunction()) return f.asFunction()->call(__super, args);
        if (!asDY(__super) && __super.hostPtr()->hasField(name))
            return __super.hostPtr()->callMethod(name, args);
    }
    qxgame::log("executeError=" + _classname + ">SUPER " + rt::toString(Value(__object)) +
                ">不存在此方法=" + std::string(name));
    return Value::null();
}

bool DY::isInstanceOf(const std::string& className) const {
    if (_classname == className) return true;
    if (auto* d = asDY(__super)) return d->isInstanceOf(className);
    return false;
}

// ---------------- name resolution ----------------

void DY::setLocalOrField(const GNode& var, Value v) {
    if (Frame* f = top())
        f->set(var.sym, std::move(v), var.localHint);
    else
        putField(*__object, var, std::move(v));
}

static bool yieldsTruthy(DY& d, const std::string& name) {
    if (d.hasMethod(name)) return true;
    return rt::toBoolean(d.getField(name));
}

// The object the first name of a chain is read from.
struct DY::Base {
    enum Kind : uint8_t { None, Local, Self, Val } kind = None;
    bool own = false;                // the base is the first name itself
    Value value;                     // Val
    Value* slot = nullptr;           // Local: the local's value, valid until more code runs
    const GNode::Ptr* fn = nullptr;  // Self: the method the name denotes, when it does
};

DY::Base DY::chooseBase(const GNode& firstNode) {
    const std::string& first = firstNode.word;
    Base b;
    if (firstNode.isThis) {
        b.kind = Base::Val;
        b.own = true;
        b.value = Value(shared_from_this());
        return b;
    }
    if (firstNode.isSuper) {
        b.kind = Base::Val;
        b.own = true;
        b.value = __super;
        return b;
    }
    Frame* frame = top();
    if (frame) {
        Value* v = frame->find(firstNode.sym, firstNode.localHint);
        if (v && !v->isNullish()) {
            b.kind = Base::Local;
            b.slot = v;
            return b;
        }
    }
    if (__object->size() && __object->find(first, firstNode.fieldHint)) {
        b.kind = Base::Self;
        return b;
    }
    if (__super.isHost() && __super.hostPtr()->hasField(first)) {
        b.kind = Base::Val;
        b.value = __super;
        return b;
    }
    if (const GNode::Ptr* fn = methodFor(firstNode)) {
        b.kind = Base::Self;
        b.fn = fn;
        return b;
    }
    if (__static_rootnode && __static_rootnode->instance &&
        (__static_rootnode->motheds.find(first) != __static_rootnode->motheds.end() ||
         __static_rootnode->fields.has(first))) {
        b.kind = Base::Val;
        b.value = Value(__static_rootnode->instance);
        return b;
    }
    if (const Value* a = __rootnode->API->find(first); a && rt::toBoolean(*a)) {
        b.kind = Base::Val;
        b.value = Value(__rootnode->API);
        return b;
    }
    if (Script::vm && Script::vm.get() != this && yieldsTruthy(*Script::vm, first)) {
        b.kind = Base::Val;
        b.value = Value(Script::vm);
        return b;
    }
    if (GenTree::Branch.find(first) != GenTree::Branch.end()) {
        auto st = GenTree::staticBranch.find(first);
        if (st != GenTree::staticBranch.end() && st->second->instance) {
            b.kind = Base::Val;
            b.own = true;
            b.value = Value(st->second->instance);
            return b;
        }
    }
    Value def = Script::getDef(first);
    if (rt::toBoolean(def)) {
        b.kind = Base::Val;
        b.own = true;
        b.value = std::move(def);
        return b;
    }
    // Inside a method an unknown name is a local to be: assigning to it makes one.
    if (frame) b.kind = Base::Local;
    return b;
}

Value DY::readBase(const Base& b, const GNode& first) {
    switch (b.kind) {
        case Base::Local: {
            const Value* v = b.slot ? b.slot : top()->find(first.sym, first.localHint);
            return v ? *v : Value();
        }
        case Base::Self:
            return getMember(first);
        case Base::Val:
            return b.value.get(first.word);
        default:
            return {};
    }
}

Value DY::callBase(const Base& b, const GNode& first, Args args) {
    switch (b.kind) {
        case Base::Local: {
            const Value* v = top()->find(first.sym, first.localHint);
            if (!v || !v->isFunction()) return {};
            auto f = v->asFunction();  // the call may overwrite the local
            return f->call(Value(), args);
        }
        case Base::Self: {
            if (b.fn) return invoke(**b.fn, first.word, args);
            if (const GNode::Ptr* fn = methodFor(first)) return invoke(**fn, first.word, args);
            Value f = getField(first.word);
            return f.isFunction() ? f.asFunction()->call(Value(), args) : Value();
        }
        case Base::Val:
            return callMember(b.value, first.word, args, &first);
        default:
            return {};
    }
}

namespace {

struct Part {
    enum Kind : uint8_t { Name, Index, Call };
    Kind kind;
    const GNode* node;  // Name
    uint32_t first;     // Call: first argument; Index: the key's slot
    uint32_t count;     // Call: number of arguments
};

// The links of one chain, evaluated before its base is chosen (they may run code that changes it).
// Parts and arguments live inline for the short chains that are the rule.
class Parts {
public:
    Parts(DY& d, const GNode& chain) : _n(chain.linkCount()) {
        if (_n > kInlineParts) _heap.resize(_n);
        _parts = _n > kInlineParts ? _heap.data() : _inline;
        for (size_t i = 0; i < _n; ++i) {
            const GNode& link = chain.link(i);
            Part& p = _parts[i];
            p.node = &link;
            p.first = p.count = 0;
            if (link.gtype == N::VarID) {
                p.kind = Part::Name;
            } else if (link.gtype == N::Index) {
                p.kind = Part::Index;
                p.first = static_cast<uint32_t>(_keys.size());
                _keys.push_back(rt::toString(d.getValue(link.indexKey())));
            } else {
                p.kind = Part::Call;
                p.first = static_cast<uint32_t>(_argCount);
                if (const GNode* list = link.args())
                    for (auto& e : list->childs) {
                        pushArg(d.getValue(*e));
                        ++p.count;
                    }
            }
        }
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;
    size_t size() const { return _n; }
    Part& operator[](size_t i) { return _parts[i]; }
    rt::Args args(const Part& p) const {
        return rt::Args((_argHeap.empty() ? _argInline : _argHeap.data()) + p.first, p.count);
    }
    std::string_view key(const Part& p) const {
        return p.kind == Part::Name ? std::string_view(p.node->word) : std::string_view(_keys[p.first]);
    }

private:
    static constexpr size_t kInlineParts = 4;
    static constexpr size_t kInlineArgs = 4;
    void pushArg(Value v) {
        if (_argHeap.empty() && _argCount < kInlineArgs) {
            _argInline[_argCount++] = std::move(v);
            return;
        }
        if (_argHeap.empty())
            for (size_t i = 0; i < _argCount; ++i) _argHeap.push_back(std::move(_argInline[i]));
        _argHeap.push_back(std::move(v));
        ++_argCount;
    }
    Part _inline[kInlineParts];
    std::vector<Part> _heap;
    Part* _parts;
    size_t _n;
    Value _argInline[kInlineArgs];
    std::vector<Value> _argHeap;
    size_t _argCount = 0;
    std::vector<std::string> _keys;
};

// v.name for a name of the program text, with the node's lookup hints.
Value namedMember(const Value& v, const GNode& name) {
    if (auto* d = asDY(v)) return d->getMember(name);
    if (v.isObject()) {
        const Value* f = fieldOf(v.objectRef(), name);
        return f ? *f : Value();
    }
    return v.get(name.word);
}

Value memberOf(const Value& v, const Parts& parts, const Part& p) {
    if (p.kind == Part::Name) return namedMember(v, *p.node);
    return v.get(parts.key(p));
}

enum class Walk { Final, Called, Unresolved };

// Walks every link but the last. A trailing owner.member(args) is called when reading
// (Called, result in current) and does not resolve when writing.
Walk walkLinks(Parts& parts, size_t i, Value& current, bool forWrite) {
    size_t n = parts.size();
    for (; i + 1 < n; ++i) {
        if (!truthy(current)) return Walk::Final;
        Part& p = parts[i];
        if (p.kind == Part::Call) {
            if (!current.isFunction()) return Walk::Unresolved;
            auto f = current.asFunction();
            current = f->call(Value(), parts.args(p));
            continue;
        }
        if (current.isFunction()) continue;
        if (parts[i + 1].kind == Part::Call) {
            if (i + 2 == n && forWrite) return Walk::Unresolved;
            Value owner = std::move(current);
            current = callMember(owner, parts.key(p), parts.args(parts[i + 1]),
                                 p.kind == Part::Name ? p.node : nullptr);
            if (i + 2 == n) return Walk::Called;
            ++i;
            continue;
        }
        current = memberOf(current, parts, p);
    }
    return Walk::Final;
}

}  // namespace

// A live local comes third in the lookup order, after this and super, and wins over the rest.
static const Value* liveLocal(Frame* frame, const GNode& name) {
    if (!frame || name.isThis || name.isSuper) return nullptr;
    const Value* v = frame->find(name.sym, name.localHint);
    return v && !v->isNullish() ? v : nullptr;
}

// Up to four call arguments on the stack, only as many made as the call has.
class ArgBuf {
public:
    ArgBuf() = default;
    ArgBuf(const ArgBuf&) = delete;
    ArgBuf& operator=(const ArgBuf&) = delete;
    ~ArgBuf() {
        if (_refs)
            for (size_t i = 0; i < _n; ++i) at(i).~Value();
    }
    void push(Value v) {
        _refs |= v.identity() != nullptr;
        new (_raw + _n++ * sizeof(Value)) Value(std::move(v));
    }
    // Numbers need no destructor: arguments of arithmetic calls skip the loop.
    void push(double d) { new (_raw + _n++ * sizeof(Value)) Value(d); }
    rt::Args args() const { return rt::Args(reinterpret_cast<const Value*>(_raw), _n); }

private:
    Value& at(size_t i) { return *reinterpret_cast<Value*>(_raw + i * sizeof(Value)); }
    alignas(Value) unsigned char _raw[4 * sizeof(Value)];
    size_t _n = 0;
    bool _refs = false;  // some argument holds a reference
};

// The shape of a chain, found once per node: most chains are one of a few short forms.
enum class Shape : uint8_t { Unknown, Name, NameCall, NameMember, NameMemberCall, General };

static Shape shapeOf(const GNode& chain) {
    size_t links = chain.linkCount();
    if (links == 0) return Shape::Name;
    const GNode& l0 = chain.link(0);
    if (links == 1 && l0.gtype == N::FunCall && !chain.head().isSuper && l0.argCount() <= 4)
        return Shape::NameCall;
    if (links == 1 && l0.gtype == N::VarID) return Shape::NameMember;
    if (links == 2 && l0.gtype == N::VarID && chain.link(1).gtype == N::FunCall &&
        chain.link(1).argCount() <= 4)
        return Shape::NameMemberCall;
    return Shape::General;
}

Value DY::readChain(const GNode& chain) {
    if (!chain.shape) chain.shape = static_cast<uint8_t>(shapeOf(chain));
    switch (static_cast<Shape>(chain.shape)) {
        case Shape::Name: {
            const GNode& first = chain.head();
            if (const Value* v = liveLocal(top(), first)) return *v;
            return readName(first);
        }
        case Shape::NameCall:
            return callName(chain);
        case Shape::NameMember:
            return readNameMember(chain);
        case Shape::NameMemberCall:
            return callNameMember(chain);
        default:
            return readChainGeneral(chain);
    }
}

// Called once no live local has the name.
Value DY::readName(const GNode& first) {
    if (!first.isThis && !first.isSuper) {
        // An own field (fourth in the lookup order) read as the member protocol reads it.
        const Value* own = fieldOf(*__object, first);
        if (own && (!own->isNullish() || __super.isNullish()) && !methodFor(first)) return *own;
    }
    Base b = chooseBase(first);
    return b.own ? b.value : readBase(b, first);
}

// name(args), the commonest chain, without the general walk.
Value DY::callName(const GNode& chain) {
    const GNode& first = chain.head();
    const GNode& link = chain.link(0);
    size_t argc = link.argCount();
    ArgBuf buf;
    for (size_t i = 0; i < argc; ++i) {
        const GNode& e = *link.args()->childs[i];
        double d;
        if (e.numeric() && quickNumber(e, d))
            buf.push(d);
        else
            buf.push(getValue(e));
    }
    // A method of the class under a name that no live local, own field or base member takes: the
    // lookup order settles on it without the general choice of base.
    if (const GNode::Ptr* fn = methodFor(first);
        fn && !first.isThis && !first.isSuper && __super.isNullish()) {
        const Value* local = first.neverLocal && !_textsRunHere ? nullptr : localSlot(first);
        if ((!local || local->isNullish()) && !(__object->size() && fieldOf(*__object, first)))
            return invoke(**fn, first.word, buf.args());
    }
    Base b = chooseBase(first);
    if (b.kind == Base::None) return {};
    if (!b.own) return callBase(b, first, buf.args());
    if (!b.value.isFunction()) return {};
    auto f = b.value.asFunction();
    return f->call(Value(), buf.args());
}

// name.member(args): host calls of AI conditions and story steps.
Value DY::callNameMember(const GNode& chain) {
    const GNode& first = chain.head();
    const GNode& link = chain.link(1);
    size_t argc = link.argCount();
    ArgBuf buf;
    for (size_t i = 0; i < argc; ++i) buf.push(getValue(*link.args()->childs[i]));
    Base b = chooseBase(first);
    if (b.kind == Base::None) return {};
    Value owner = b.own ? std::move(b.value) : readBase(b, first);
    if (!truthy(owner)) return {};
    // A function followed by a name stays current, and the call then calls it.
    if (owner.isFunction()) return owner.asFunction()->call(Value(), buf.args());
    return callMember(owner, chain.link(0).word, buf.args(), &chain.link(0));
}

// name.member, the other common shape.
Value DY::readNameMember(const GNode& chain) {
    const GNode& first = chain.head();
    const GNode& member = chain.link(0);
    if (const Value* local = liveLocal(top(), first)) {
        // Read in place while nothing can run: plain fields of plain and script objects.
        if (local->isObject()) {
            const Value* f = fieldOf(local->objectRef(), member);
            return f ? *f : Value();
        }
        if (DY* d = asDY(*local); d && !d->methodFor(member)) {
            const Value* own = fieldOf(*d->__object, member);
            if (own && (!own->isNullish() || d->__super.isNullish())) return *own;
        }
    }
    Base b = chooseBase(first);
    if (b.kind == Base::None) return {};
    Value owner = b.own ? std::move(b.value) : readBase(b, first);
    if (owner.isNullish()) return {};
    return namedMember(owner, member);
}

Value DY::readChainGeneral(const GNode& chain) {
    const GNode& first = chain.head();
    if (first.isSuper && chain.linkCount() == 1 && chain.link(0).gtype == N::FunCall) {
        Parts parts(*this, chain);
        if (__rootnode->baseClass) __super = makeBase(parts.args(parts[0]), true);
        return {};  // the base is made afresh; the chain has no value
    }
    Parts parts(*this, chain);
    Base b = chooseBase(first);
    if (b.kind == Base::None) return {};
    size_t n = parts.size();
    size_t i = 0;
    Value current;
    if (b.own) {
        current = std::move(b.value);
    } else if (parts[0].kind == Part::Call) {
        current = callBase(b, first, parts.args(parts[0]));
        if (n == 1) return current;
        i = 1;
    } else {
        current = readBase(b, first);
    }
    if (i < n) {
        if (walkLinks(parts, i, current, false) == Walk::Called) return current;
        if (current.isNullish()) return {};
        Part& last = parts[n - 1];
        if (last.kind == Part::Call) {
            if (!current.isFunction()) return {};
            auto f = current.asFunction();
            return f->call(Value(), parts.args(last));
        }
        return memberOf(current, parts, last);
    }
    return current;
}

LValue DY::getLValue(const GNode& chain) {
    LValue lv;
    const GNode& first = chain.head();
    if (chain.linkCount() == 0) {
        lv.node = &first;
        if (liveLocal(top(), first)) {
            lv.kind = LValue::Kind::Local;
            return lv;
        }
        Base b = chooseBase(first);
        if (b.own || b.kind == Base::None) return lv;
        if (b.kind == Base::Local) {
            lv.kind = LValue::Kind::Local;
        } else if (b.kind == Base::Self) {
            lv.kind = LValue::Kind::Self;
        } else {
            lv.kind = LValue::Kind::Member;
            lv.scope = std::move(b.value);
        }
        return lv;
    }
    if (chain.linkCount() == 1 && chain.link(0).gtype == N::VarID) {
        Base b = chooseBase(first);
        if (b.kind == Base::None) return lv;
        Value owner = b.own ? std::move(b.value) : readBase(b, first);
        if (owner.isNullish()) return lv;
        lv.kind = LValue::Kind::Member;
        lv.scope = std::move(owner);
        lv.node = &chain.link(0);
        return lv;
    }
    Parts parts(*this, chain);
    Base b = chooseBase(first);
    if (b.kind == Base::None) return lv;
    size_t n = parts.size();
    size_t i = 0;
    Value current;
    if (b.own) {
        current = std::move(b.value);
    } else if (parts[0].kind == Part::Call) {
        if (n == 1) return lv;
        current = callBase(b, first, parts.args(parts[0]));
        i = 1;
    } else {
        current = readBase(b, first);
    }
    if (walkLinks(parts, i, current, true) == Walk::Unresolved) return lv;
    Part& last = parts[n - 1];
    if (current.isNullish() || last.kind == Part::Call) return lv;
    lv.kind = LValue::Kind::Member;
    lv.scope = std::move(current);
    if (last.kind == Part::Name)
        lv.node = last.node;
    else
        lv.computed = std::string(parts.key(last));
    return lv;
}

Value DY::readLValue(const LValue& lv) {
    switch (lv.kind) {
        case LValue::Kind::Local: {
            Frame* f = top();
            const Value* v = f ? f->find(lv.node->sym, lv.node->localHint) : nullptr;
            return v ? *v : Value();
        }
        case LValue::Kind::Self:
            return getMember(*lv.node);
        case LValue::Kind::Member:
            return lv.node ? namedMember(lv.scope, *lv.node) : lv.scope.get(lv.computed);
        default:
            return {};
    }
}

// An index or a length past kMaxArrayLength fails the statement instead of asking for the memory.
static void checkArrayWrite(std::string_view key, const Value& v) {
    double length;
    if (key == "length") {
        length = static_cast<double>(rt::toUint32(v));
    } else {
        // Only what the array takes as an index: digits without a leading zero.
        if (key.empty() || (key.size() > 1 && key[0] == '0')) return;
        for (char c : key)
            if (c < '0' || c > '9') return;
        length = key.size() > 15 ? INFINITY : 1 + rt::stringToNumber(key);
    }
    if (length > static_cast<double>(kMaxArrayLength))
        throw ScriptError("数组长度超过上限" + std::to_string(kMaxArrayLength) + "=" + std::string(key));
}

void DY::writeLValue(const LValue& lv, Value v) {
    switch (lv.kind) {
        case LValue::Kind::Local:
            if (Frame* f = top())
                f->set(lv.node->sym, std::move(v), lv.node->localHint);
            else
                putField(*__object, *lv.node, std::move(v));
            break;
        case LValue::Kind::Self:
            putField(*__object, *lv.node, std::move(v));
            break;
        case LValue::Kind::Member:
            if (lv.scope.isArray()) checkArrayWrite(lv.key(), v);
            if (!lv.node) {
                lv.scope.set(lv.computed, std::move(v));
            } else if (DY* d = asDY(lv.scope)) {
                putField(*d->__object, *lv.node, std::move(v));
            } else if (lv.scope.isObject()) {
                lv.scope.objectRef().set(lv.node->word, std::move(v), lv.node->fieldHint);
            } else {
                lv.scope.set(lv.node->word, std::move(v));
            }
            break;
        default:
            break;
    }
}

// ---------------- statements ----------------

// local op= number, local++, var name = number and the like as statements (GNode Fast::Update), in
// place when the local (or, without a live local, the own field) is a number and the value needs
// no code to run; false leaves the statement to the rules.
[[gnu::always_inline]] inline bool DY::update(const GNode& c) {
    // The loop counter and accumulator case first, without the frame of the rest.
    const GNode& target = c.target();
    if (target.gtype == N::IDENT) {
        Value* slot = localSlot(target.head());
        if (slot && slot->isNumber()) {
            if (c.gtype != N::AssignStm) {
                slot->setNumber(slot->asNumber() + (c.op == Op::Dec ? -1 : 1));
                return true;
            }
            double d;
            if (!quickNumber(c.source(), d)) return false;
            slot->setNumber(c.op == Op::Set ? d : ops::arith(c.op, slot->asNumber(), d));
            return true;
        }
    }
    return updateOther(c);
}

bool DY::updateOther(const GNode& c) {
    const GNode& target = c.target();
    double d;
    if (target.gtype == N::VarDecl) {
        // var name = number: a local inside a method, an own field outside.
        if (!quickNumber(c.source(), d)) return false;
        if (Frame* f = top())
            f->set(target.sym, Value(d), target.localHint);
        else if (Value* own = fieldOf(*__object, target))
            own->setNumber(d);
        else
            __object->set(target.word, Value(d), target.fieldHint);
        return true;
    }
    const GNode& name = target.head();
    if (Value* slot = localSlot(name); slot && !slot->isNullish()) return false;  // a live local, no number
    // No live local: an own field is the target the lookup settles on, read (for an update) as
    // getMember reads it, so no method may shadow it.
    Value* own = c.gtype == N::AssignStm ? fieldOf(*__object, name) : nullptr;
    if (!own || (c.op != Op::Set && (!own->isNumber() || methodFor(name)))) return false;
    if (!quickNumber(c.source(), d)) return false;
    own->setNumber(c.op == Op::Set ? d : ops::arith(c.op, own->asNumber(), d));
    return true;
}

// owner.member = number as a statement (GNode Fast::SetMember), the owner a plain name and a plain
// or script object: the target is resolved first as always, and the value runs no code that
// could change it. False leaves the statement to the rules.
bool DY::setMember(const GNode& c) {
    const GNode& target = c.target();
    const Value* owner = plainName(target.head());
    if (!owner) return false;
    ObjectData* fields = owner->isObject() ? &owner->objectRef() : nullptr;
    if (!fields)
        if (DY* o = asDY(*owner)) fields = o->__object.get();
    double d;
    if (!fields || !quickNumber(c.source(), d)) return false;
    const GNode& member = target.link(0);
    if (Value* slot = fieldOf(*fields, member))
        slot->setNumber(d);
    else
        fields->set(member.word, Value(d), member.fieldHint);
    return true;
}

// The statements of a block, in order (Stms). An error leaving a statement notes its place (the
// innermost block notes it first); the handler costs nothing while no error is thrown. A return
// leaves its value in _retval and sets isret; the method call or text that ran it takes it.
void DY::runBlock(const GNode& n) {
    const GNode* at = nullptr;
    try {
        for (auto& c : n.childs) {
            at = c.get();
            switch (c->gtype) {
                case N::AssignStm:
                    if (c->fast == Fast::Update && update(*c)) break;
                    if (c->fast == Fast::SetMember && setMember(*c)) break;
                    assign(*c);
                    break;
                case N::IDENT:
                    readChain(*c);
                    break;
                case N::INCREMENT:
                case N::PREINCREMENT:
                    if (c->fast == Fast::Update && update(*c)) break;
                    increment(*c, c->gtype == N::PREINCREMENT);
                    break;
                case N::ReturnStm: {
                    if (const GNode* returned = c->returned()) {
                        const GNode& e = *returned;
                        double d;
                        if (e.numeric() && quickNumber(e, d))
                            _retval.setNumber(d);
                        else
                            _retval = operand(e);
                    } else {
                        _retval = Value();
                    }
                    isret = true;
                    return;
                }
                case N::IfElseStm: {
                    // A lone if, the usual guard, without a frame of its own.
                    if (c->childs.size() == 1 && c->_kid[0]->gtype == N::ELSEIF) {
                        const GNode& branch = *c->_kid[0];
                        if (test(branch.cond())) {
                            runBlock(branch.body());
                            if (isret) return;
                        }
                        break;
                    }
                    ifElse(*c);
                    if (isret) return;
                    break;
                }
                default:
                    exec(*c);
                    if (isret) return;
            }
            if (_jumpstates.back() != Jump::None) return;
        }
    } catch (...) {
        if (at) notePlace(_classname, *at);
        throw;
    }
}

void DY::ifElse(const GNode& n) {
    for (auto& c : n.childs) {
        if (c->gtype == N::ELSEIF) {
            if (test(c->cond())) {
                runBlock(c->body());
                return;
            }
            continue;
        }
        runBlock(*c);
        if (isret || _jumpstates.back() != Jump::None) return;
    }
}

Value DY::executeST(const GNode& n) {
    if (n.gtype == N::Stms)
        runBlock(n);  // a whole text, the usual case
    else
        exec(n);
    return isret ? std::move(_retval) : Value();
}

void DY::exec(const GNode& n) {
    switch (n.gtype) {
        case N::Stms:
            return runBlock(n);
        case N::IDENT:
            getValue(n);
            return;
        case N::AssignStm:
            assign(n);
            return;
        case N::IfElseStm:
            return ifElse(n);
        case N::SWITCH:
            return switchStm(n);
        case N::INCREMENT:
            increment(n, false);
            return;
        case N::PREINCREMENT:
            increment(n, true);
            return;
        case N::VarDecl:
            setLocalOrField(n, Value(0));
            return;
        case N::ReturnStm:
            _retval = n.returned() ? getValue(*n.returned()) : Value();
            isret = true;
            return;
        case N::BREAK:
        case N::CONTINUE:
            // Outside any loop or switch there is nothing to leave: a stray jump does nothing.
            if (_jumpstates.size() > 1)
                _jumpstates.back() = n.gtype == N::BREAK ? Jump::Break : Jump::Continue;
            return;
        case N::WhileStm:
        case N::ForStm: {
            bool isFor = n.gtype == N::ForStm;
            if (isFor) exec(n.init());
            const GNode& cond = n.cond();
            const GNode& body = n.body();
            StateGuard guard{_jumpstates, _jumpstates.size()};
            pushstate();
            while (test(cond)) {
                step();
                runBlock(body);
                if (isret) return;
                if (_jumpstates.back() == Jump::Break) break;
                _jumpstates.back() = Jump::None;
                if (isFor && !(n.afterEach().fast == Fast::Update && update(n.afterEach())))
                    exec(n.afterEach());
            }
            return;
        }
        case N::ForInStm:
            return forIn(n, false);
        case N::ForEACHStm:
            return forIn(n, true);
        case N::importStm:
            __rootnode->API->set(lastPart(n.word), Script::getDef(n.word));
            return;
        default:
            return;
    }
}

void DY::forIn(const GNode& n, bool values) {
    const GNode& var = n.loopVar();
    Value obj = getValue(n.subject());
    const GNode& body = n.body();
    StateGuard guard{_jumpstates, _jumpstates.size()};
    pushstate();
    auto round = [&](Value item) {
        step();
        setLocalOrField(var, std::move(item));
        exec(body);
        if (isret) return true;
        if (_jumpstates.back() == Jump::Break) return true;
        _jumpstates.back() = Jump::None;
        return false;
    };
    std::shared_ptr<ObjectData> fields;
    if (obj.isArray()) {
        auto arr = obj.asArray();
        size_t count = arr->size();
        for (size_t i = 0; i < count && i < arr->size(); ++i)
            if (round(values ? (*arr)[i] : Value(rt::numberToString(static_cast<double>(i))))) break;
        return;
    }
    if (obj.isObject())
        fields = obj.asObject();
    else if (auto d = obj.host<DY>())
        fields = d->__object;
    if (!fields) return;
    auto snapshot = fields->entries();  // the body may add or remove keys
    for (auto& [k, v] : snapshot)
        if (round(values ? v : Value(k))) break;
}

void DY::switchStm(const GNode& n) {
    StateGuard guard{_jumpstates, _jumpstates.size()};
    pushstate();
    Value subject = getValue(n.subject());
    bool matching = false;
    for (size_t i = 1; i < n.childs.size(); ++i) {
        const GNode& c = *n.childs[i];
        size_t from = 0;
        if (c.gtype == N::CASE) {
            if (!matching && !ops::looseEquals(getValue(c.caseValue()), subject)) continue;
            matching = true;
            from = 1;
        }
        for (size_t j = from; j < c.childs.size(); ++j) {
            const GNode& s = *c.childs[j];
            if (s.gtype == N::BREAK) return;
            exec(s);
            if (isret) return;
            Jump st = _jumpstates.back();
            if (st != Jump::None) {
                // A break or continue nested in the case leaves the switch; a continue goes
                // on to the loop around it.
                if (st == Jump::Continue && _jumpstates.size() > 2)
                    _jumpstates[_jumpstates.size() - 2] = Jump::Continue;
                return;
            }
        }
    }
}

void DY::assign(const GNode& n) {
    const GNode& target = n.target();
    const GNode& source = n.source();
    if (target.gtype == N::VarDecl) {
        // var x = ...: a local inside a method, an own field outside.
        double d;
        if (n.op == Op::Set && source.numeric() && quickNumber(source, d)) {
            if (Frame* f = top())
                f->set(target.sym, Value(d), target.localHint);
            else if (Value* own = fieldOf(*__object, target))
                own->setNumber(d);
            else
                __object->set(target.word, Value(d), target.fieldHint);
            return;
        }
        Value v = getValue(source);
        if (Frame* f = top()) {
            if (n.op != Op::Set) {
                const Value* cur = f->find(target.sym, target.localHint);
                v = ops::binary(n.op, cur ? *cur : Value(), v);
            }
            f->set(target.sym, std::move(v), target.localHint);
        } else {
            if (n.op != Op::Set) v = ops::binary(n.op, getMember(target), v);
            putField(*__object, target, std::move(v));
        }
        return;
    }
    if (target.gtype == N::IDENT && target.linkCount() == 0) {
        const GNode& name = target.head();
        if (Value* live = const_cast<Value*>(liveLocal(top(), name))) {
            // A number computed in place: nothing runs, so the slot stays where it is.
            double d;
            if ((n.op == Op::Set || live->isNumber()) && fastNumber(source, d)) {
                live->setNumber(n.op == Op::Set ? d : ops::arith(n.op, live->asNumber(), d));
                return;
            }
            // A live local, updated in place once the value is known.
            Value v = getValue(source);
            Frame& f = *top();
            if (Value* slot = f.find(name.sym, name.localHint)) {
                if (n.op == Op::Set)
                    *slot = std::move(v);
                else if (slot->isNumber() && v.isNumber() && n.op == Op::Add)
                    *slot = Value(slot->asNumber() + v.asNumber());
                else
                    *slot = ops::binary(n.op, *slot, v);
            } else {
                f.set(name.sym, n.op == Op::Set ? std::move(v) : ops::binary(n.op, Value(), v),
                      name.localHint);
            }
            return;
        }
        if (Value* own = name.isThis || name.isSuper ? nullptr : fieldOf(*__object, name)) {
            // A number computed in place: nothing runs, so the field stays where it is. An update
            // reads the field as getMember would: no method may shadow it.
            double d;
            if ((n.op == Op::Set || (own->isNumber() && !methodFor(name))) && source.numeric() &&
                quickNumber(source, d)) {
                own->setNumber(n.op == Op::Set ? d : ops::arith(n.op, own->asNumber(), d));
                return;
            }
            // An own field, the target the lookup settles on before anything else runs.
            Value v = getValue(source);
            if (n.op != Op::Set) v = ops::binary(n.op, getMember(name), v);
            putField(*__object, name, std::move(v));
            return;
        }
    }
    if (n.op == Op::Set && target.fast == Fast::Member && source.numeric()) {
        // owner.member = number, the owner a plain name: it is resolved first as always, and the
        // value runs no code that could change it.
        if (const Value* owner = plainName(target.head())) {
            const GNode& member = target.link(0);
            double d;
            ObjectData* fields = owner->isObject() ? &owner->objectRef() : nullptr;
            if (!fields)
                if (DY* o = asDY(*owner)) fields = o->__object.get();
            if (fields && quickNumber(source, d)) {
                if (Value* slot = fieldOf(*fields, member))
                    slot->setNumber(d);
                else
                    fields->set(member.word, Value(d), member.fieldHint);
                return;
            }
        }
    }
    LValue lv;
    if (target.gtype == N::VarDecl) {
        lv.node = &target;
        lv.kind = _depth ? LValue::Kind::Local : LValue::Kind::Self;
    } else {
        if (target.gtype == N::IDENT) lv = getLValue(target);
        if (!lv.resolved()) throw ScriptError("左值取值失败=" + target.toString());
    }
    Value v = getValue(source);
    if (lv.kind == LValue::Kind::Local && _depth) {
        // Nothing runs between this read and write, so the local's slot can be used in place.
        if (Value* slot = top()->find(lv.node->sym, lv.node->localHint)) {
            *slot = n.op == Op::Set ? std::move(v) : ops::binary(n.op, *slot, v);
            return;
        }
    }
    if (n.op != Op::Set) v = ops::binary(n.op, readLValue(lv), v);
    writeLValue(lv, std::move(v));
}

Value DY::increment(const GNode& n, bool prefix) {
    const GNode& target = n.target();
    if (target.gtype != N::IDENT) return Value(0);
    if (target.linkCount() == 0) {
        // A live local counter, the usual loop step: updated in place.
        const GNode& name = target.head();
        if (Frame* f = top(); f && !name.isThis && !name.isSuper) {
            Value* slot = f->find(name.sym, name.localHint);
            if (slot && slot->isNumber()) {
                double old = slot->asNumber();
                double now = n.op == Op::Dec ? old - 1 : old + 1;
                *slot = Value(now);
                return Value(prefix ? now : old);
            }
        }
    }
    LValue lv = getLValue(target);
    if (!lv.resolved()) return Value(0);
    Value* slot =
        lv.kind == LValue::Kind::Local && _depth ? top()->find(lv.node->sym, lv.node->localHint) : nullptr;
    double old =
        slot ? (slot->isNumber() ? slot->asNumber() : rt::toNumber(*slot)) : rt::toNumber(readLValue(lv));
    double now = n.op == Op::Dec ? old - 1 : old + 1;
    if (slot)
        *slot = Value(now);
    else
        writeLValue(lv, Value(now));
    return Value(prefix ? now : old);
}

// ---------------- expressions ----------------

// The dispatcher stays small so that the commonest kinds pay no large stack frame.
Value DY::getValue(const GNode& n) {
    switch (n.gtype) {
        case N::IDENT:
            return readChain(n);
        case N::ConstID:
            return n.constant;
        case N::MOP:
        case N::COP:
            return binaryNode(n);
        default:
            return otherValue(n);
    }
}

// The value a name reads when it is a live local, or else an own field that no method shadows;
// null when the full lookup must decide.
const Value* DY::plainField(const GNode& first) {
    const Value* own = fieldOf(*__object, first);
    if (own && (!own->isNullish() || __super.isNullish()) && !methodFor(first)) return own;
    return nullptr;
}

bool DY::fastNumber(const GNode& n, double& out) {
    switch (n.fast) {
        case Fast::Number:
            out = n.constant.asNumber();
            return true;
        case Fast::Name:
            return nameNumber(n.head(), out);
        case Fast::Member: {
            const Value* owner = plainName(n.head());
            if (!owner) return false;
            const GNode& member = n.link(0);
            const Value* v = nullptr;
            if (owner->isObject()) {
                v = fieldOf(owner->objectRef(), member);
            } else if (DY* d = asDY(*owner)) {
                if (d->methodFor(member)) return false;
                v = fieldOf(*d->__object, member);
            }
            if (!v || !v->isNumber()) return false;
            out = v->asNumber();
            return true;
        }
        case Fast::Arith: {
            double a, b;
            if (!quickNumber(n.left(), a) || !quickNumber(n.right(), b)) return false;
            out = ops::arith(n.op, a, b);
            return true;
        }
        default:
            return false;
    }
}

bool DY::testValue(const GNode& cond) {
    return truthy(getValue(cond));
}

// An operand or a returned value: calls of a name, the commonest non-numeric kind there, go
// straight to their handler.
[[gnu::always_inline]] inline Value DY::operand(const GNode& e) {
    if (e.gtype == N::IDENT && e.shape == static_cast<uint8_t>(Shape::NameCall)) return callName(e);
    return getValue(e);
}

Value DY::binaryNode(const GNode& n) {
    if (n.fast == Fast::Arith) {
        double d;
        if (fastNumber(n, d)) return Value(d);
    } else if (n.fast == Fast::Compare) {
        bool b;
        if (fastCompare(n, b)) return Value(b);
    }
    if (n.gtype == N::MOP && n.left().gtype == N::MOP) return operatorChain(n);
    Value a = operand(n.left());
    Value b = operand(n.right());
    if (a.isNumber() && b.isNumber()) {
        // As numberBinary computes them, made straight into the result.
        double x = a.asNumber(), y = b.asNumber();
        if (n.op >= Op::Add && n.op <= Op::Mod) return Value(ops::arith(n.op, x, y));
        if (n.op >= Op::Eq && n.op <= Op::Le) return Value(ops::numberCompare(n.op, x, y));
    }
    return ops::binary(n.op, a, b);
}

// a + b + c ... is a tree as deep as the chain is long: its left spine is walked in a loop, with
// the same order of evaluation (the left side whole, then the right) as the recursion.
Value DY::operatorChain(const GNode& top) {
    std::vector<const GNode*> spine;
    const GNode* n = &top;
    while (n->gtype == N::MOP) {
        spine.push_back(n);
        n = &n->left();
    }
    Value acc = getValue(*n);
    for (size_t i = spine.size(); i-- > 0;) {
        Value b = getValue(spine[i]->right());
        Value out;
        if (acc.isNumber() && b.isNumber() &&
            ops::numberBinary(spine[i]->op, acc.asNumber(), b.asNumber(), out))
            acc = std::move(out);
        else
            acc = ops::binary(spine[i]->op, acc, b);
    }
    return acc;
}

Value DY::otherValue(const GNode& n) {
    switch (n.gtype) {
        case N::VarID:
            return Value(n.word);
        case N::LOP: {
            bool left = truthy(getValue(n.left()));
            if (n.op == Op::Or) return left ? Value(true) : getValue(n.right());
            if (n.op == Op::And) return left ? getValue(n.right()) : Value(false);
            return {};
        }
        case N::LOPNot:
            return Value(!truthy(getValue(n.operand())));
        case N::Nagtive:
            return Value(-rt::toNumber(getValue(n.operand())));
        case N::INCREMENT:
            return increment(n, false);
        case N::PREINCREMENT:
            return increment(n, true);
        case N::newArray: {
            std::vector<Value> items;
            if (const GNode* exps = n.items()) {
                items.reserve(exps->childs.size());
                for (auto& e : exps->childs) items.push_back(getValue(*e));
            }
            Value made = Value::array(std::move(items));
            rememberMade(gScript.madeArrays, made.asArray());
            return made;
        }
        case N::newObject: {
            auto o = std::make_shared<ObjectData>();
            rememberMade(gScript.madeObjects, o);
            // The children are key, value pairs.
            for (size_t i = 0; i + 1 < n.childs.size(); i += 2)
                o->set(n.childs[i]->word, getValue(*n.childs[i + 1]));
            return Value(std::move(o));
        }
        case N::newClass:
            return newClass(n);
        default:
            return {};
    }
}

Value DY::newClass(const GNode& n) {
    const std::string& name = n.classRef().word;
    std::vector<Value> args;
    if (const GNode* list = n.args())
        for (auto& e : list->childs) args.push_back(getValue(*e));
    Value cls = __rootnode->API->get(lastPart(name));
    if (!rt::toBoolean(cls)) cls = Script::getDef(name);
    if (auto host = cls.host<HostClass>()) {
        if (args.size() > 8) {
            qxgame::log("executeError=解析出错=未知的语句" + name + ">" + joinArgs(args));
            return Value::null();
        }
        return host->construct(args);
    }
    if (GenTree::hasScript(name)) {
        Value obj(DY::make(GenTree::Branch[name], args));
        qxgame::log("成功创建脚本类=" + name + "的实例");
        return obj;
    }
    qxgame::log("脚本类=" + name + "尚未定义");
    return Value::null();
}

}  // namespace qxgame::script
