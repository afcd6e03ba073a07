#pragma once
#include <stdexcept>
#include <string>

namespace qxgame::script {

// Raised by the parser (bad syntax) and by statements that cannot run (an unresolved
// assignment target, a runaway recursion); scripts never see it as a value.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

class SyntaxError : public ScriptError {
public:
    using ScriptError::ScriptError;
};

// Thrown when calls nest deeper than kMaxCallDepth; unwinds the whole runaway recursion.
class CallDepthError : public ScriptError {
public:
    using ScriptError::ScriptError;
};

// Thrown when a run has used up its step budget; unwinds the same way.
class StepBudgetError : public CallDepthError {
public:
    using CallDepthError::CallDepthError;
};

}  // namespace qxgame::script
