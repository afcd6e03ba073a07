#pragma once
// The native extension context: the one door to the maker's services on the device. The game
// calls it by function name with text arguments and gets a value back at once; results that
// take time come later as status reports, each a code and a level, between frames.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace platform::sdk {

// A call the native side refused or failed.
struct ExtensionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ExtensionContext {
public:
    using Args = std::vector<std::string>;
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~ExtensionContext() = default;
    // Undefined for calls that answer nothing; throws ExtensionError when the call fails.
    virtual runtime::Value call(const std::string& function, const Args& args = {}) = 0;
    // The one listener of status reports; the last setter owns it.
    void onStatus(StatusListener fn) { _listener = std::move(fn); }

protected:
    void status(const std::string& code, const std::string& level) {
        if (_listener) _listener(code, level);
    }

private:
    StatusListener _listener;
};

using ExtensionFactory = std::function<std::shared_ptr<ExtensionContext>(const std::string& id)>;

// The runtime's lookup of an extension by id: none when no extension of that id is packaged.
std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId);
// Replaces the lookup (tests install their fake); an empty factory restores the desktop one.
void setExtensionFactory(ExtensionFactory factory);

}  // namespace platform::sdk
