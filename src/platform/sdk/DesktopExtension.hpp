#pragma once
// The extension of the desktop build: it answers as a device without the maker's services
// would. No payments, adverts, shares or gift codes (each is reported as failed), no online
// parameters, store-review mode on, and a device id made once per install.
#include <filesystem>
#include <memory>

#include "platform/sdk/Extension.hpp"

namespace platform::sdk {

class DesktopExtension : public ExtensionContext, public std::enable_shared_from_this<DesktopExtension> {
public:
    runtime::Value call(const std::string& function, const Args& args = {}) override;
    // A random id kept in the application-storage folder, so that every install is its own
    // player and installs never share one server account.
    static std::string deviceId();

private:
    void reportLater(const std::string& code, const std::string& level);
};

}  // namespace platform::sdk
