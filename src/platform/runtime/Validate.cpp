/*
 * Reports broken invariants by throwing, and keeps the one shared list of step checks that
 * markStep runs in list order.
 */
#include "platform/runtime/Validate.hpp"

namespace platform::runtime {

void validationFailed(const std::string& what) {
    throw ValidationError("invariant broken: " + what);
}

std::vector<StepCheck>& stepChecks() {
    static std::vector<StepCheck> checks;
    return checks;
}

StepMarks markStep() {
    StepMarks marks;
    for (auto& check : stepChecks()) marks.push_back(check());
    return marks;
}

}  // namespace platform::runtime
