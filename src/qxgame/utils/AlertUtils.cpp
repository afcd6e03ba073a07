#include "qxgame/utils/AlertUtils.hpp"

#include "platform/runtime/Trace.hpp"

namespace qxgame::utils {

void AlertUtils::show(const std::string& message, const std::string& title) {
    if (presenter) presenter(message, title);
    else platform::runtime::trace("[" + title + "] " + message);
}

}  // namespace qxgame::utils
