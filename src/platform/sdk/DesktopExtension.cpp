/*
 * Answers named calls with fixed values, a stored device id or a failure report. One replaceable
 * factory decides which extension an id gets, and call() then matches the function name against
 * fixed strings. Most answers are returned directly, while the four service requests go through
 * reportLater(), which posts the failure to the main thread for the status listener.
 */
#include "platform/sdk/DesktopExtension.hpp"

#include <random>

#include "platform/assets/MainThread.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Host.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::sdk {

using runtime::Value;

namespace {

// A function-local static is built on first use, so a factory can be installed even during another
// file's static initialisation.
ExtensionFactory& factory() {
    static ExtensionFactory f;
    return f;
}

// Exactly 32 lowercase hex digits pass; a trailing newline makes 33 characters and fails, so
// deviceId() would draw a new id.
bool isDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId) {
    // An installed factory receives even an empty id; the check below applies only without one.
    if (factory()) return factory()(extensionId);
    if (extensionId.empty()) return nullptr;
    return std::make_shared<DesktopExtension>();
}

void setExtensionFactory(ExtensionFactory f) {
    factory() = std::move(f);
}

std::string DesktopExtension::deviceId() {
    auto path = files::Folders::applicationStorage() / "device_id";
    if (auto text = files::readFile(path); text && isDeviceId(*text)) return *text;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // The mask keeps four random bits, an index from 0 to 15, so 32 digits carry 128 bits.
    for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
    if (!files::writeFileAtomic(path, id))
        runtime::trace("desktop extension: cannot keep the device id in " + path.string());
    // The id is returned even when it could not be stored, but nothing caches it, so the next call
    // may draw another.
    return id;
}

void DesktopExtension::reportLater(const std::string& code, const std::string& level) {
    // Needs an owning shared_ptr, which createExtensionContext() provides. The weak pointer lets
    // the extension die first; its report is then dropped.
    std::weak_ptr<DesktopExtension> self = shared_from_this();
    assets::postToMain([self, code, level] {
        if (auto s = self.lock()) s->status(code, level);
    });
}

Value DesktopExtension::call(const std::string& function, const Args& args) {
    if (function == "isOpen" || function == "isNotch" || function == "cheakApp") return Value(false);
    if (function == "isReview") return Value(true);
    if (function == "getLeftWidth" || function == "getRightWidth" || function == "getTopHeight" ||
        function == "getBottomHeight")
        return Value(0.0);
    if (function == "getOnlineString") return Value(std::string());
    if (function == "getChannel") return Value(std::string("desktop"));
    if (function == "getDeviceId") return Value(deviceId());
    if (function == "sendLog") {
        runtime::trace(args.empty() ? std::string() : args[0]);
        return {};
    }
    if (function == "exit") {
        // The run ends after this frame, the way the host ends it on a closed window.
        if (auto* host = runtime::Host::current()) host->quit();
        return {};
    }
    if (function == "pay") reportLater("pay", "error");
    if (function == "showVideoAd") reportLater("showVideoAd", "error");
    if (function == "share") reportLater("share", "error");
    if (function == "exchange") reportLater("exchange", "error");
    return {};
}

}  // namespace platform::sdk
