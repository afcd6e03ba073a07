#pragma once
#include <functional>
#include <string>

namespace qxgame::utils {

// A one-button alert ("确定"); closing it does nothing more.
struct AlertUtils {
    static void show(const std::string& message, const std::string& title);
    // The toolkit's alert; until one is installed the alert goes to the debug output.
    static inline std::function<void(const std::string&, const std::string&)> presenter;
};

}  // namespace qxgame::utils
