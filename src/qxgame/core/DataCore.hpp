#pragma once
// The static facade of the save and of every loaded asset by base name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/runtime/LocalStore.hpp"
#include "platform/runtime/Value.hpp"

namespace qxgame::data {
class GamePropsData;
class GameTroopData;
class GameFightData;
class RoleAttributeData;
}  // namespace qxgame::data

namespace qxgame::core {

// One store of loaded files keyed by base name, as the lookups see it.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual std::shared_ptr<pugi::xml_document> getXml(const std::string& name) = 0;
    virtual platform::runtime::Value getJSON(const std::string& name) = 0;
};

class DataCore {
public:
    using Value = platform::runtime::Value;

    // Save.
    static inline std::string saveID = "qxgame.net.game";
    static inline std::unique_ptr<platform::runtime::LocalStore> shareData;
    static inline Value _saveData;
    static inline std::shared_ptr<data::GamePropsData> props;
    static inline std::shared_ptr<data::GameTroopData> troop;
    static inline std::shared_ptr<data::GameFightData> fightData;

    // Opens the store under saveID in the storage folder and reads it into memory.
    static void initSave();
    // The defaults of the framework's own keys.
    static void fillSaveDefaults();
    static void updateValue(const std::string& key, Value data, const std::optional<std::string>& child = std::nullopt);
    static int32_t getInt(const std::string& key, int32_t defaultValue = 0);
    static double getNumber(const std::string& key, double defaultNumber = 0);
    static std::optional<std::string> getString(const std::string& key);
    static bool getBoolean(const std::string& key);
    static Value getArray(const std::string& key, Value defaultArr = Value::null());
    static Value getObject(const std::string& key);
    static void save();
    static void savePropsDatas();
    static void backSaveData();
    static void clear();
    static std::shared_ptr<data::RoleAttributeData> getRoleConfig(const std::string& target, bool isNew = false);
    static Value getRoleData() { return getObject("roles"); }
    static Value getPropsConfig() { return getObject("props"); }
    static void statisticalProps(const std::string& target);
    static int32_t getStatisticalProps(const std::string& target);
    static std::string formBase64(const Value& ob);

    // Assets: the other-assets store first, then the map store.
    static inline std::shared_ptr<AssetSource> otherAssets;
    static inline std::shared_ptr<AssetSource> mapAssets;
    static std::shared_ptr<pugi::xml_document> getXml(const std::string& name);
    static Value getJSON(const std::string& name);

private:
    static Value* find(const std::string& key);
};

}  // namespace qxgame::core
