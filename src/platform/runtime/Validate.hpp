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

// Checks that other layers add to the end of every world step (the script interpreter's frame
// balance, for one); each throws ValidationError when its invariant is broken.
std::vector<std::function<void()>>& stepChecks();

}  // namespace platform::runtime

#if !defined(NDEBUG) || defined(MUDRIK_VALIDATION)
#define MUDRIK_VALIDATING 1
#define MUDRIK_VALIDATE(...) (__VA_ARGS__)
#else
#define MUDRIK_VALIDATING 0
#define MUDRIK_VALIDATE(...) ((void)0)
#endif
