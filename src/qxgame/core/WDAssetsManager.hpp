#pragma once
// The main asset manager: display-asset bundles and the store of loose files (the project file
// and everything it lists), behind the load-error gate of DataCore.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/BundleManager.hpp"

namespace qxgame::core {

class WDAssetsManager : public platform::assets::BundleManager {
public:
    WDAssetsManager(std::filesystem::path root, bool web);
    bool isWeb;
    std::vector<std::string> arr;  // every path ever queued, as given

    bool enqueue(const std::string& name, std::vector<std::string> resources, int fps = 24) override;
    void loadQueue(std::function<void(double)> onProgress);
    // Called once at the end of every queue; nothing to check in this program.
    void cheak() {}
};

}  // namespace qxgame::core
