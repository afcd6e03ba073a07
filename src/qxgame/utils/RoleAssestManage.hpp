#pragma once
// Fetches role descriptions one after another, queues the files they name into the map
// store, releases the files of roles no longer needed, and tells which class builds a role.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::utils {

class RoleAssestManage {
public:
    static inline bool IS_COMPRESSED_EFFECT = false;
    // The default classes of the two role kinds, by registered name; set by the role layer.
    static inline std::string defalutSpriteRoleClass;
    static inline std::string defalutDragonRoleClass;

    explicit RoleAssestManage(std::shared_ptr<platform::assets::AssetStore> assets)
        : _assets(std::move(assets)) {}

    void load(const std::string& url);
    void start(std::function<void(double)> onPro);
    void next();
    void addRoleData(const std::string& target, const std::string& data);
    void loadOtherData();
    std::shared_ptr<pugi::xml_document> getXmlData(const std::string& pname) const;
    static std::string getTargetName(const std::string& url);
    // The registered class name that builds the role; nothing when the role cannot be built.
    std::optional<std::string> getClass(const std::string& target) const;
    void clear(const std::vector<std::string>& need);
    void removeRole(const std::string& target, const std::vector<std::string>& need = {},
                    const std::vector<std::string>& arr = {});
    bool cheakNeed(const std::string& fileName, const std::vector<std::string>& need) const;
    void clearAllRoleData();
    bool hasReference(const std::string& target) const { return _assetsReference.count(target) != 0; }
    const std::vector<std::string>* referenceList(const std::string& target) const;

private:
    struct Waiting {
        std::string name, path;
    };
    std::shared_ptr<platform::assets::AssetStore> _assets;
    std::function<void(double)> _back;
    std::vector<Waiting> _roleList;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> _xmlRoleData;
    std::map<std::string, std::vector<std::string>> _assetsReference;
};

}  // namespace qxgame::utils
