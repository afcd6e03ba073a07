#include "platform/runtime/Validate.hpp"

namespace platform::runtime {

void validationFailed(const std::string& what) {
    throw ValidationError("invariant broken: " + what);
}

std::vector<std::function<void()>>& stepChecks() {
    static std::vector<std::function<void()>> checks;
    return checks;
}

}  // namespace platform::runtime
