#pragma once
// Everything one run of the interpreter keeps, in one object: the facade's global object and class
// tables, the parser's registries of script classes, the parse cache, and the evaluator's call
// depths, step budget and retired trees. The static names of Script, GenTree and Lex are its
// members; Script::shutdown() resets it whole, so a test starts from a fresh interpreter.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Value.hpp"
#include "qxgame/script/Lex.hpp"

namespace qxgame::script {

class GenTree;
class DY;
struct GNode;

// Loop rounds and method calls one script run may take, counted from the outermost call or text
// (host code that runs a script from inside a script adds to the same run). A story step or an AI
// condition takes a few hundred; a runaway loop stops after about a second on a phone and fails
// like a runaway recursion. Script::setStepBudget changes it (0: no bound).
constexpr uint64_t kStepBudget = 10'000'000;

struct ScriptState {
    // The facade (Script).
    std::shared_ptr<GenTree> globalClass;
    std::shared_ptr<DY> globalDY;
    std::shared_ptr<DY> vm;
    platform::runtime::Value root;
    std::string scriptdir = "script/";
    platform::runtime::NameMap<platform::runtime::Value> classes;
    std::unordered_set<std::string> errores;
    const platform::runtime::Function* numberType = nullptr;
    const platform::runtime::Function* intType = nullptr;
    const platform::runtime::Function* stringType = nullptr;
    // Script classes by name and their static twins (GenTree).
    platform::runtime::NameMap<std::shared_ptr<GenTree>> branch;
    platform::runtime::NameMap<std::shared_ptr<GenTree>> staticBranch;
    // The parse cache and how many texts were lexed (Lex).
    TreeCache treecach;
    size_t lexCount = 0;
    // The evaluator (DY): method calls and top-level runs in progress, method calls only, trees
    // replaced while running, the step budget and what is left of it in the current run.
    int depth = 0;
    int methodDepth = 0;
    std::vector<std::shared_ptr<GNode>> retired;
    uint64_t budget = kStepBudget;
    uint64_t stepsLeft = 0;
    // Where the error that is unwinding arose: the class and line of the innermost statement it
    // left (line -1: none noted yet), and which error that was. The method call that reports the
    // error names the place; a place noted for an error that host code caught is never another's.
    int failLine = -1;
    std::string failClass;
    std::exception_ptr failError;
    // Script objects, plain objects and arrays that scripts made: values are shared references
    // without a cycle collector, so a value that refers to itself (q = this; o.self = o) lives
    // until reset() empties every one of them that is still alive.
    std::vector<std::weak_ptr<DY>> madeScripts;
    std::vector<std::weak_ptr<platform::runtime::ObjectData>> madeObjects;
    std::vector<std::weak_ptr<platform::runtime::ArrayData>> madeArrays;
    // Counters that node caches compare against. A reset never takes them back: a tree may
    // outlive the interpreter that made it, and an old count could make a stale cache look good.
    uint64_t methodsVersion = 1;  // bumped on every change of any method table
    uint64_t frameGen = 1;        // bumped whenever a frame comes or goes or a local is added

    // Back to a fresh interpreter (only between runs: nothing of it may be running).
    void reset();
};

inline ScriptState gScript;

// Adds to one of the made lists; the dead entries go whenever the list would grow.
template <class T>
void rememberMade(std::vector<std::weak_ptr<T>>& list, const std::shared_ptr<T>& made) {
    if (list.size() == list.capacity() && list.size() >= 64) {
        std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
        if (list.size() * 2 > list.capacity()) list.reserve(list.capacity() * 2);
    }
    list.push_back(made);
}

}  // namespace qxgame::script
