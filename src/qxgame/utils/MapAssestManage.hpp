#pragma once
// Loads a map file into the map store, then everything the map names, then the roles it
// needs through the role loader, and calls the completion function once with 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "platform/runtime/Value.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

namespace qxgame::utils {

class MapAssestManage : public platform::runtime::EventDispatcher {
public:
    explicit MapAssestManage(std::shared_ptr<platform::assets::AssetStore> assets);

    std::shared_ptr<platform::assets::AssetStore> assets;
    std::shared_ptr<RoleAssestManage> roles;  // the role loader working on the same store
    platform::runtime::Value backgroundConfig;

    void loadMap(const std::string& mapPath, std::function<void(int)> backFunc = nullptr,
                 const std::vector<std::string>* needRoles = nullptr);
    void loadMaps(const std::vector<std::string>& mapPaths, std::function<void(int)> backFunc,
                  const std::vector<std::string>* needRoles);
    void enqueueAssets(const std::vector<std::string>& paths);
    void onLoadMapAssest(double num);
    void clearAllMapData();
    // The texture format of the store it loads into; every texture here uploads as RGBA8.
    void textureFormat(std::string format) { _textureFormat = std::move(format); }
    const std::string& textureFormat() const { return _textureFormat; }
    bool isLoading() const { return _isLoading; }

private:
    void onMapAssets(double num);
    void nextMap();
    bool _isLoading = false;
    std::string _textureFormat = "bgra";
    std::vector<std::string> _mapLoads;
    std::string _loadHead;
    std::string _currentLoadMapName;
    std::vector<std::string> _roleAssets;
    std::vector<std::string> _roleLoads;
    std::function<void(int)> _back;
    std::vector<std::string> _inAssets;
};

}  // namespace qxgame::utils
