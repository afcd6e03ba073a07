#include "qxgame/utils/AlertUtils.hpp"

#include "platform/runtime/Trace.hpp"
#include "platform/ui/Alert.hpp"

namespace qxgame::utils {

void AlertUtils::show(const std::string& message, const std::string& title) {
    if (presenter) {
        presenter(message, title);
        return;
    }
    // The toolkit's alert on the stage; without a stage (tools, tests) the text goes to the log.
    platform::runtime::trace("[" + title + "] " + message);
    platform::ui::showAlert(message, title);
}

}  // namespace qxgame::utils
