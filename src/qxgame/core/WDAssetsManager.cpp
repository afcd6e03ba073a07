/*
 * Queues asset paths for the bundle loader and reports loading progress. enqueue records the paths
 * as given before it adapts them, so loadQueue traces the original names of everything queued so
 * far, not just the current batch. Progress goes to DataCore first, and the caller's callback
 * hears of it only when DataCore returns false.
 */
#include "qxgame/core/WDAssetsManager.hpp"

#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"

namespace qxgame::core {

WDAssetsManager::WDAssetsManager(std::filesystem::path root, bool web)
    : BundleManager(std::move(root)), isWeb(web) {}

bool WDAssetsManager::enqueue(const std::string& name, std::vector<std::string> resources, int fps) {
    arr.insert(arr.end(), resources.begin(), resources.end());
    if (isWeb)
        for (auto& p : resources)
            if (auto i = p.find(".bytes"); i != std::string::npos) p.replace(i, 6, ".data");
    // Walking backwards keeps the indexes still to visit valid when an entry is erased.
    for (size_t i = resources.size(); i-- > 0;) {
        resources[i] = DataCore::webAssetsPath + resources[i];
        const std::string& p = resources[i];
        bool known = otherAssets()->has(platform::assets::Kind::Texture, platform::assets::baseName(p));
        if (p.find("<null>") != std::string::npos || known)
            resources.erase(resources.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return BundleManager::enqueue(name, std::move(resources), fps);
}

void WDAssetsManager::loadQueue(std::function<void(double)> onProgress) {
    for (auto& p : arr) platform::runtime::trace("<file path=\"" + p + "\"/>");
    setLoading(false);
    BundleManager::loadQueue([this, onProgress](double r) {
        if (!DataCore::onProgress(r) && onProgress) onProgress(r);
        if (r >= 1) cheak();
    });
}

}  // namespace qxgame::core
