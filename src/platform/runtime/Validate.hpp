#pragma once
// Checks of invariants after a step, in the manner of assertions: compiled in where assertions
// are (the Debug test build) or with MUDRIK_VALIDATION defined, compiled out in Release. A broken
// invariant throws ValidationError naming what broke; the validators themselves exist in every build.
//
//   MUDRIK_VALIDATE(space.validate());   // after the space's step
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::runtime {

struct ValidationError : std::logic_error {
    using std::logic_error::logic_error;
};

[[noreturn]] void validationFailed(const std::string& what);

// Checks that other layers add to every world step (the script interpreter's frame balance, for
// one). Each notes, as a step starts, what the step must leave as it found it and gives back the
// test for the step's end, which throws ValidationError when the step broke it. A step may run
// inside another or inside a script run, so a check compares the end with its own start.
using StepCheck = std::function<std::function<void()>()>;
std::vector<StepCheck>& stepChecks();
// The end tests of every check, noted at a step's start.
using StepMarks = std::vector<std::function<void()>>;
StepMarks markStep();

}  // namespace platform::runtime

#if !defined(NDEBUG) || defined(MUDRIK_VALIDATION)
#define MUDRIK_VALIDATING 1
#define MUDRIK_VALIDATE(...) (__VA_ARGS__)
#else
#define MUDRIK_VALIDATING 0
#define MUDRIK_VALIDATE(...) ((void)0)
#endif
