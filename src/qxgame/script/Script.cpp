/*
 * Parses script texts into syntax trees and runs them on one global script object, vm. init builds
 * that object and its built-ins and has to come first, since addAPI and the calls that run a text
 * throw while vm is empty. Plain texts take their tree from the cache and go to runTop; texts with
 * extra arguments become the body of a function that is put into the global class and called
 * through vm. declare and decode parse afresh on each call and join the others at runTop. The
 * state all of this shares lives in gScript, which shutdown resets so that init can start over.
 */
#include "qxgame/script/Script.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/runtime/Validate.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/ScriptError.hpp"

namespace qxgame::script {

namespace rt = platform::runtime;
using rt::Value;

// A HostClass holds just the name, so the class is looked up in the registry at each construction.
Value HostClass::construct(rt::Args args) const {
    return Value(rt::ClassRegistry::global().create(qualifiedName, args));
}

// ---------------- built-ins ----------------

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads the longest run of digits valid in the radix and ignores the rest: "12px" gives 12. Radix
// 0 lets the text choose, 16 after a 0x prefix and 10 otherwise, so "-0x1F" becomes -(1 * 16 + 15)
// = -31.
Value parseIntImpl(const std::string& s, int radix) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // The prefix is skipped for radix 0 and 16 only. With radix 10, "0x1F" reads the 0, stops at
    // the x and gives 0.
    if ((radix == 0 || radix == 16) && i + 1 < s.size() && s[i] == '0' &&
        (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        radix = 16;
    }
    if (radix == 0) radix = 10;
    // Checked after radix 0 has been replaced, so that 0 is not refused here. The upper bound is
    // 36 because ten digits and 26 letters are all there is to count with.
    if (radix < 2 || radix > 36) return Value(std::nan(""));
    // A double, so a long number loses precision instead of overflowing as an integer would.
    double n = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        // 99 lies above the largest radix, so a character that is neither digit nor letter ends
        // the number by the same test as a digit that is too big.
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'z' ? c - 'a' + 10
                : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                       : 99;
        if (d >= radix) break;
        n = n * radix + d;
        ++digits;
    }
    // Tells "no number at all" from a real zero: "0" gives 0, while "", "-" and "0x" give NaN.
    if (!digits) return Value(std::nan(""));
    return Value(neg ? -n : n);
}

// Finds by hand where the number ends and hands strtod that slice alone, because strtod itself
// would also take hexadecimal, "inf" and "nan". "3.5e2x" is cut to "3.5e2" and gives 350.
Value parseFloatImpl(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    // Marks the start at the sign, if there is one, so that the slice for strtod keeps it and the
    // infinity test can read it.
    size_t b = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (s.compare(i, 8, "Infinity") == 0) return Value(s[b] == '-' ? -INFINITY : INFINITY);
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // Digits on either side of the point will do: ".5" and "5." are numbers, "." alone is NaN.
    if (!digits) return Value(std::nan(""));
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is looked at ahead of i and taken only when a digit follows. In "1e+" the
        // index stays before the e and the result is 1.
        size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) {
            i = e;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        }
    }
    return Value(std::strtod(s.substr(b, i - b).c_str(), nullptr));
}

bool isXMLNameImpl(const std::string& s) {
    if (s.empty()) return false;
    // Every byte from 0x80 up counts as a letter, so names in UTF-8 pass without being decoded.
    // The unsigned type matters: isalpha is undefined for negative char values.
    auto letter = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
    if (!letter(static_cast<unsigned char>(s[0]))) return false;
    // Later characters may also be digits, dots and hyphens: "a1" is a name, "1a" is not.
    for (unsigned char c : s)
        if (!(letter(c) || std::isdigit(c) || c == '.' || c == '-')) return false;
    return true;
}

const char* const kHex = "0123456789ABCDEF";

// Works byte by byte, so a character of several UTF-8 bytes yields one escape for each byte. A
// space, 0x20, becomes % followed by kHex[2] and kHex[0], that is "%20".
std::string percentEncode(const std::string& s, const char* keep) {
    std::string out;
    for (unsigned char c : s) {
        // strchr also matches the terminator of keep, so without the test for 0 a zero byte would
        // go out raw instead of as "%00".
        if (std::isalnum(c) || (c < 0x80 && std::strchr(keep, c) && c != 0)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes %XX escapes; escapes of the characters in reserved stay as they are.
std::string percentDecode(const std::string& s, const char* reserved) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside the text. A cut escape such as "%4" leaves -1 here and
        // throws, just as a character that is no hex digit does.
        int hi = i + 2 < s.size() ? hexValue(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) throw ScriptError("URIError: " + s);
        char c = static_cast<char>(hi * 16 + lo);
        // With kUriReserved, "%2F" stays as three characters because it stands for a slash, while
        // "%41" turns into A. The test for 0 keeps strchr from matching its terminator, so "%00"
        // is decoded.
        if (static_cast<unsigned char>(c) < 0x80 && c != 0 && std::strchr(reserved, c))
            out.append(s, i, 3);
        else
            out += c;
        // Steps over the two digits; the loop's own increment steps over the percent sign.
        i += 2;
    }
    return out;
}

const char* const kUriMarks = "-_.!~*'()";
const char* const kUriReserved = ";/?:@&=+$,#";

// Wraps a function of the arguments alone as a script callable, dropping the first parameter of
// the callable, which these built-ins have no use for.
Value fn(std::function<Value(rt::Args)> f, const char* name) {
    return Value::function([f = std::move(f)](const Value&, rt::Args a) { return f(a); }, name);
}

std::string argText(rt::Args a, size_t i) {
    return rt::toString(rt::arg(a, i));
}

}  // namespace

// ---------------- lifecycle ----------------

namespace {
// Every call and text run a world step opens must have closed by its end. The step may itself run
// inside a run (a story stepping the world), so the depths are compared with the step's start.
std::function<void()> markRuns() {
    // Taken when the step starts; the closure returned below compares with these copies at its
    // end. Starting at depth 2 and ending at 3 reports one run left open.
    const int depth = gScript.depth, methods = gScript.methodDepth;
    const bool inMethod = gScript.globalDY && gScript.globalDY->inMethod();
    return [depth, methods, inMethod] {
        if (gScript.depth > depth || gScript.methodDepth > methods)
            rt::validationFailed("the script interpreter is still " + std::to_string(gScript.depth - depth) +
                                 " runs deep after the step (" +
                                 std::to_string(gScript.methodDepth - methods) + " of them method calls)");
        if (gScript.depth < depth || gScript.methodDepth < methods)
            rt::validationFailed("the step closed " + std::to_string(depth - gScript.depth) +
                                 " script runs that it had not opened");
        // A frame that was already pushed at the start belongs to the surrounding run and is no
        // error.
        if (!inMethod && gScript.globalDY && gScript.globalDY->inMethod())
            rt::validationFailed("the global script object still has a method frame pushed after the step");
    };
}
}  // namespace

void Script::init(const Value& root, std::string_view classText) {
    if constexpr (MUDRIK_VALIDATING) {
        // A static initialiser runs once per process, so calling init again after shutdown does
        // not register the check a second time.
        static const bool checked = (rt::stepChecks().push_back(markRuns), true);
        (void)checked;
    }
    _root = root;
    if (!classText.empty()) {
        ____globalclass = LoadFromString(std::string(classText));
        // Filed under the fixed global name whatever the class in the text is called, because the
        // global object is made from this entry below.
        GenTree::Branch[globalClassName] = ____globalclass;
    } else {
        ____globalclass = GenTree::create(std::string("class ") + globalClassName + "{}");
    }
    __globaldy = DY::make(GenTree::Branch[globalClassName]);
    __globaldy->_textsRunHere = true;
    vm = __globaldy;

    // The test for no arguments sets Number() apart from Number(undefined): the first is 0, the
    // second is left to toNumber.
    Value number = fn([](rt::Args a) { return Value(a.empty() ? 0.0 : rt::toNumber(a[0])); }, "Number");
    Value toInt = fn([](rt::Args a) { return Value(rt::toInt32(rt::arg(a, 0))); }, "int");
    Value string =
        fn([](rt::Args a) { return Value(a.empty() ? std::string() : rt::toString(a[0])); }, "String");
    // These are raw pointers that own nothing. The functions stay alive through the values that
    // addAPI stores in the global object.
    numberType = number.asFunction().get();
    intType = toInt.asFunction().get();
    stringType = string.asFunction().get();
    addAPI("Number", number);
    addAPI("int", toInt);
    addAPI("String", string);
    addAPI("parseInt", fn([](rt::Args a) { return parseIntImpl(argText(a, 0), rt::toInt32(rt::arg(a, 1))); },
                          "parseInt"));
    addAPI("parseFloat", fn([](rt::Args a) { return parseFloatImpl(argText(a, 0)); }, "parseFloat"));
    addAPI("isNaN", fn([](rt::Args a) { return Value(std::isnan(rt::toNumber(rt::arg(a, 0)))); }, "isNaN"));
    addAPI("isXMLName", fn([](rt::Args a) { return Value(isXMLNameImpl(argText(a, 0))); }, "isXMLName"));
    addAPI("trace", fn(
                        [](rt::Args a) {
                            std::string line;
                            for (size_t i = 0; i < a.size(); ++i) {
                                if (i) line += ' ';
                                line += rt::toString(a[i]);
                            }
                            rt::trace(line);
                            return Value();
                        },
                        "trace"));
    addAPI("decodeURI",
           fn([](rt::Args a) { return Value(percentDecode(argText(a, 0), kUriReserved)); }, "decodeURI"));
    addAPI("decodeURIComponent",
           fn([](rt::Args a) { return Value(percentDecode(argText(a, 0), "")); }, "decodeURIComponent"));
    // The joined string is a temporary that lives until percentEncode has returned, so its c_str()
    // stays valid for the call. Reserved characters are kept here, whereas encodeURIComponent
    // escapes them: "/" stays "/" here and becomes "%2F" there.
    addAPI("encodeURI", fn(
                            [](rt::Args a) {
                                return Value(percentEncode(argText(a, 0),
                                                           (std::string(kUriMarks) + kUriReserved).c_str()));
                            },
                            "encodeURI"));
    addAPI("encodeURIComponent", fn([](rt::Args a) { return Value(percentEncode(argText(a, 0), kUriMarks)); },
                                    "encodeURIComponent"));
}

void Script::shutdown() {
    gScript.reset();
}

void ScriptState::reset() {
    // Static objects and their trees hold each other: let go of the pairs, then of everything.
    for (auto& [k, t] : staticBranch) t->instance.reset();
    // Rings of values that refer to each other are opened by emptying what scripts made.
    for (auto& w : madeScripts)
        if (auto d = w.lock()) d->dropReferences();
    // Emptied in place, so whoever still shares the object sees an empty one. Entries whose object
    // is already gone lock to null and are passed over.
    for (auto& w : madeObjects)
        if (auto o = w.lock()) *o = rt::ObjectData();
    for (auto& w : madeArrays)
        if (auto a = w.lock()) a->clear();
    // The counters go on from their old values instead of starting over, so a number noted before
    // the reset cannot match a current one. They are copied out first because the assignment below
    // overwrites them.
    uint64_t versions = methodsVersion + 1, frames = frameGen + 1;
    *this = ScriptState{};
    methodsVersion = versions;
    frameGen = frames;
}

void Script::setStepBudget(uint64_t steps) {
    qxgame::script::setStepBudget(steps);
}

void Script::addAPI(const std::string& name, Value value) {
    if (!vm) throw ScriptError("脚本未初始化");
    vm->__object->set(name, std::move(value));
}

Value Script::getDef(const std::string& name) {
    auto& registry = rt::ClassRegistry::global();
    auto it = classes.find(name);
    // An entry that converts to false counts as missing, yet it is what the call returns when the
    // registry does not know the name either.
    if (it == classes.end() || !rt::toBoolean(it->second)) {
        if (!errores.count(name)) {
            if (registry.has(name)) {
                Value def(std::make_shared<HostClass>(name));
                classes[name] = def;
                return def;
            }
            errores.insert(name);
        }
        // Names in errores get here as well, so a class registered after its first failed lookup
        // is still found and then kept in classes.
        if (registry.has(name)) classes[name] = Value(std::make_shared<HostClass>(name));
    }
    it = classes.find(name);
    return it == classes.end() ? Value() : it->second;
}

GenTree::Ptr Script::LoadFromString(std::string text) {
    for (const char* word : {"public ", "private ", "protected ", "override "}) {
        std::string w(word);
        // The search resumes where the word was cut out, so a repeat that moves up into that place
        // is removed too.
        for (size_t at = text.find(w); at != std::string::npos; at = text.find(w, at))
            text.erase(at, w.size());
    }
    return GenTree::create(text);
}

std::shared_ptr<DY> Script::New(const std::string& className, Args args) {
    if (!GenTree::hasScript(className)) throw ScriptError("脚本类=" + className + "尚未定义");
    return DY::make(GenTree::Branch[className], args);
}

// ---------------- running texts ----------------

Value Script::runTop(const GNode& n) {
    // Saved because a text may run inside another: a return in the inner one must not end the
    // outer. Restore puts the flag back on an exception as well, and tests vm because the run
    // itself may have dropped it.
    bool saved = vm->isret;
    vm->isret = false;
    enterTopLevel();
    struct Restore {
        bool saved;
        ~Restore() {
            leaveTopLevel();
            if (vm) vm->isret = saved;
        }
    } restore{saved};
    return vm->executeST(n);  // the value of a top-level return, else nothing
}

// The cache keeps every tree until it is cleared between runs, so a run may hold it by reference.
const GNode::Ptr& Script::cached(const std::string& key, bool asDeclaration) {
    if (!vm) throw ScriptError("脚本未初始化");
    if (const GNode::Ptr* tree = Lex::treecach.find(key)) return *tree;
    // The tree is stored only after parsing has succeeded, so a text whose parse throws leaves no
    // entry and is parsed again next time.
    Lex lex(key);
    GNode::Ptr n = asDeclaration ? ____globalclass->declare(lex) : ____globalclass->declares(lex);
    return *Lex::treecach.emplace(key, std::move(n));
}

Value Script::runWithArgs(const std::string& key, Args extra) {
    GNode::Ptr fn = cached(key, true);
    if (fn->gtype != GNodeType::FunDecl) throw ScriptError("不是函数=" + key);
    // All such texts share one method name, so each new text replaces the last. A repeated text
    // gets the same tree from the cache, and the version is raised only when the tree differs.
    auto& slot = ____globalclass->motheds["__niming"];
    if (slot != fn) {
        slot = fn;
        ++GenTree::methodsVersion;
    }
    // The extra values arrive as one array in the single parameter args: eval("args[0]+args[1]")
    // with 2 and 3 runs with args = [2,3] and gives 5.
    Value list = Value::array(std::vector<Value>(extra.begin(), extra.end()));
    return vm->call("__niming", Args(&list, 1));
}

Value Script::execute(const std::string& code) {
    return runTop(*cached(code, false));
}

Value Script::execute(const std::string& code, Args extra) {
    return runWithArgs("function __niming(args){" + code + "}", extra);
}

Value Script::eval(const std::string& expression) {
    return runTop(*cached("return " + expression + ";", true));
}

Value Script::eval(const std::string& expression, Args extra) {
    return runWithArgs("function __niming(args){return " + expression + ";}", extra);
}

// The text is parsed against the tree of the named class, but the resulting list runs on the
// global object. A class without a script yields undefined instead of an error.
Value Script::declare(std::string_view text, const std::string& className) {
    if (!vm) throw ScriptError("脚本未初始化");
    if (!GenTree::hasScript(className)) return {};
    Lex lex(text);
    GNode::Ptr list = GenTree::Branch[className]->declares(lex);
    return runTop(*list);
}

Value Script::getFunc(std::string_view name) {
    // Methods are never taken out of a class, so a callable once made stays valid.
    if (vm)
        if (auto it = vm->_proxies.find(name); it != vm->_proxies.end()) return Value(it->second);
    if (!____globalclass || ____globalclass->motheds.find(name) == ____globalclass->motheds.end())
        throw ScriptError("全局函数不存在=" + std::string(name));
    return ProxyFunc::getAFunc(vm, name);
}

Value Script::getStaticFunc(const std::string& className, std::string_view member) {
    auto it = GenTree::staticBranch.find(className);
    // A class that has a tree but no static object yet gives null, the same as an unknown class.
    if (it == GenTree::staticBranch.end() || !it->second->instance) return Value::null();
    return it->second->instance->getField(member);
}

// ---------------- literal notation ----------------

static void encodeInto(std::string& out, const Value& v) {
    // Appends to one string through all levels of nesting. An array of 1, undefined and "x" comes
    // out as [1,null,"x"]: undefined is written as null and cannot be told from it afterwards.
    switch (v.type()) {
        case Value::Type::Array: {
            out += '[';
            bool first = true;
            for (auto& item : v.arrayRef()) {
                if (!first) out += ',';
                first = false;
                encodeInto(out, item);
            }
            out += ']';
            return;
        }
        case Value::Type::Undefined:
        case Value::Type::Null:
            out += "null";
            return;
        case Value::Type::String:
            out += '"';
            for (char c : v.asString()) {
                switch (c) {
                    case '"':
                        out += "\\\"";
                        break;
                    case '\\':
                        out += "\\\\";
                        break;
                    case '\b':
                        out += "\\b";
                        break;
                    case '\f':
                        out += "\\f";
                        break;
                    case '\n':
                        out += "\\n";
                        break;
                    case '\r':
                        out += "\\r";
                        break;
                    case '\t':
                        out += "\\t";
                        break;
                    // Other bytes pass unchanged, so UTF-8 text stays as it is.
                    default:
                        out += c;
                }
            }
            out += '"';
            return;
        case Value::Type::Number:
            out += rt::numberToString(v.asNumber());
            return;
        case Value::Type::Boolean:
            out += v.asBool() ? "true" : "false";
            return;
        default:
            break;
    }
    out += '{';
    bool first = true;
    auto entry = [&](const std::string& k, const Value& item) {
        if (!first) out += ',';
        first = false;
        // Keys are written bare, without the quotes and escapes that string values get.
        out += k;
        out += ':';
        encodeInto(out, item);
    };
    // A script object is written by the entries of its __object, just like a plain object. A value
    // that is neither comes out as {}.
    if (v.isObject()) {
        for (auto& [k, item] : v.objectRef().entries()) entry(k, item);
    } else if (auto d = v.host<DY>()) {
        for (auto& [k, item] : d->__object->entries()) entry(k, item);
    }
    out += '}';
}

std::string Script::encode(const Value& v) {
    std::string out;
    encodeInto(out, v);
    return out;
}

Value Script::decode(std::string_view text) {
    if (!vm) throw ScriptError("脚本未初始化");
    // The notation is run as the expression of a return statement, and runTop hands back its
    // value. The lexer is built with dotted set, unlike for the other texts here, and the tree
    // does not enter the cache.
    Lex lex("return " + std::string(text) + ";", true);
    GNode::Ptr n = ____globalclass->declare(lex);
    return runTop(*n);
}

}  // namespace qxgame::script
