#pragma once
// The front door of the script interpreter: the global script object, text runs with a
// parse cache keyed by the exact text, host callables of script functions, class loading
// and the literal notation of plain values.
//
//   Script::init(root);                          // once, before any script
//   Script::addAPI("GameAgent", Value(agent));   // any Bindable: scripts reach its binding table
//   Script::execute("GameAgent.overPolt();");    // syntax errors and top-level failures throw
//   Script::declare("function AS_x():Boolean{return AI2.enemy(role, 150, 120);}");
//   Script::getFunc("AS_x").call();              // failures inside are logged, the call yields null
//
// Host classes that scripts may construct with new, import or test with is are those of
// ClassRegistry::global(). Class files are looked up under Folders::application() / "script/".
// shutdown() ends a run (tests call it between cases so that caches and classes start empty).
// Every run is bounded: calls nest at most kMaxCallDepth deep and take at most the step budget
// (setStepBudget); past either the run fails as a runaway recursion does.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Value.hpp"
#include "qxgame/script/DY.hpp"
#include "qxgame/script/GenTree.hpp"

namespace qxgame::script {

// A class of the application's class registry, as scripts see it (for new, is and as).
class HostClass : public platform::runtime::HostObject {
public:
    explicit HostClass(std::string name) : qualifiedName(std::move(name)) {}
    std::string className() const override { return "Class"; }
    platform::runtime::Value construct(platform::runtime::Args args) const;
    const std::string qualifiedName;
};

class Script {
public:
    using Value = platform::runtime::Value;
    using Args = platform::runtime::Args;

    static constexpr const char* globalClassName = "____globalclass";

    // The interpreter's state (ScriptState) under the names it has here.
    static inline GenTree::Ptr& ____globalclass = gScript.globalClass;
    static inline std::shared_ptr<DY>& __globaldy = gScript.globalDY;
    static inline std::shared_ptr<DY>& vm = gScript.vm;
    static inline Value& _root = gScript.root;
    static inline std::string& scriptdir = gScript.scriptdir;
    static inline platform::runtime::NameMap<Value>& classes = gScript.classes;
    static inline std::unordered_set<std::string>& errores = gScript.errores;

    static void init(const Value& root, std::string_view classText = {});
    // Drops the global object, every registered class and the caches (the end of a run): the
    // interpreter's whole state goes back to a fresh one.
    static void shutdown();
    // Loop rounds and method calls that one run may take before it fails (kStepBudget until
    // changed; 0: no bound). Tools and fuzzing harnesses set it; shutdown() restores the default.
    static void setStepBudget(uint64_t steps);

    static void addAPI(const std::string& name, Value value);
    static Value getDef(const std::string& name);
    static GenTree::Ptr LoadFromString(std::string text);
    static std::shared_ptr<DY> New(const std::string& className = "__DY", Args args = {});
    static Value declare(std::string_view text, const std::string& className = globalClassName);
    static Value eval(const std::string& expression);
    static Value eval(const std::string& expression, Args extra);
    static Value execute(const std::string& code);
    static Value execute(const std::string& code, Args extra);
    static Value getFunc(std::string_view name);
    static Value getStaticFunc(const std::string& className, std::string_view member);
    static std::string encode(const Value& v);
    static Value decode(std::string_view text);

    // The built-in conversion functions, for type tests against them.
    static inline const platform::runtime::Function*& numberType = gScript.numberType;
    static inline const platform::runtime::Function*& intType = gScript.intType;
    static inline const platform::runtime::Function*& stringType = gScript.stringType;

private:
    static Value runTop(const GNode& n);
    static Value runWithArgs(const std::string& key, Args extra);
    static const GNode::Ptr& cached(const std::string& key, bool asDeclaration);
};

}  // namespace qxgame::script
