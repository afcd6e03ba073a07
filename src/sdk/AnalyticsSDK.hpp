#pragma once
// The outside analytics interface, reached through the SDK wrapper's extension call. The
// game offers it but never creates it.
#include <memory>
#include <optional>
#include <string>

namespace sdk {

class ZarpSDK;

class AnalyticsSDK {
public:
    // The analytics interface's name on the native side (a setting).
    static std::string API();

    void init(std::shared_ptr<ZarpSDK> wrapper);
    void startLevel(const std::string& level);
    void failLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void onEvent(const std::string& name);
    void bonus(const std::string& propId, int32_t count);
    void useProp(const std::string& propId, int32_t count);
    void onProfileSignIn(const std::string& uuid, const std::optional<std::string>& channel = std::nullopt);

    std::shared_ptr<ZarpSDK> zarpsdk;

private:
    void send(std::initializer_list<std::string> args);
};

}  // namespace sdk
