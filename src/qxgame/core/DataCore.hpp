#pragma once
// The static facade of the save and of every loaded asset by base name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Binding.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::data {
class GamePropsData;
class GameTroopData;
class GameFightData;
class RoleAttributeData;
}  // namespace qxgame::data

namespace qxgame::utils {
class MapAssestManage;
}

namespace qxgame::core {
class WDAssetsManager;
}

namespace qxgame::core {

// One store of loaded files keyed by base name, as the lookups see it.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual std::shared_ptr<pugi::xml_document> getXml(const std::string& name) = 0;
    virtual platform::runtime::Value getJSON(const std::string& name) = 0;
    virtual std::shared_ptr<platform::audio::Sound> getSound(const std::string&) { return nullptr; }
    virtual std::shared_ptr<platform::display::Texture> getTexture(const std::string&) { return nullptr; }
    virtual std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string&) {
        return nullptr;
    }
    // Registers a document under a name (the data conversions of the game do).
    virtual void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> doc) = 0;
    virtual void removeXml(const std::string& name) = 0;
};

// An asset store of the platform, as the lookups see it.
class StoreSource : public AssetSource {
public:
    explicit StoreSource(std::shared_ptr<platform::assets::AssetStore> store) : _store(std::move(store)) {}
    const std::shared_ptr<platform::assets::AssetStore>& store() const { return _store; }
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) override {
        return _store->getXml(name);
    }
    platform::runtime::Value getJSON(const std::string& name) override;
    std::shared_ptr<platform::audio::Sound> getSound(const std::string& name) override {
        return _store->getSound(name);
    }
    std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) override;
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name) override {
        return _store->getTextureAtlas(name);
    }
    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> doc) override {
        _store->addXml(name, std::move(doc));
    }
    void removeXml(const std::string& name) override { _store->remove(platform::assets::Kind::Xml, name); }

private:
    std::shared_ptr<platform::assets::AssetStore> _store;
};

// The project file: the first map and the files to preload, in order.
class ConfigData {
public:
    explicit ConfigData(std::shared_ptr<pugi::xml_document> xml) : _xml(std::move(xml)) {}
    std::string getMainMap() const;
    std::vector<std::string> getLoads() const;

private:
    std::shared_ptr<pugi::xml_document> _xml;
};

struct RUtils {
    // The part after the first "#", or the whole text without one.
    static std::string annotationText(const std::string& str);
    static bool isLocalGame() { return true; }
    // The file name without folder and extension.
    static std::string getPathName(const std::string& path);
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
    static void updateValue(const std::string& key, Value data,
                            const std::optional<std::string>& child = std::nullopt);
    static int32_t getInt(const std::string& key, int32_t defaultValue = 0);
    static double getNumber(const std::string& key, double defaultNumber = 0);
    static std::optional<std::string> getString(const std::string& key);
    static bool getBoolean(const std::string& key);
    static Value getArray(const std::string& key, Value defaultArr = Value::null());
    static Value getObject(const std::string& key);
    static void save();
    static void savePropsDatas();
    static void backSaveData();
    // Empties the stored document, the in-memory tree, the inventory and the party. Without
    // flush the files stay as they are until the next save writes the new tree over them.
    static void clear(bool flush = true);
    static std::shared_ptr<data::RoleAttributeData> getRoleConfig(const std::string& target,
                                                                  bool isNew = false);
    static Value getRoleData() { return getObject("roles"); }
    static Value getPropsConfig() { return getObject("props"); }
    static void statisticalProps(const std::string& target);
    static int32_t getStatisticalProps(const std::string& target);
    static std::string formBase64(const Value& ob);

    // Assets: the other-assets store first, then the map store.
    static inline std::shared_ptr<AssetSource> otherAssets;
    static inline std::shared_ptr<AssetSource> mapAssets;
    // Bundles and the loose files of the other-assets store.
    static inline std::shared_ptr<WDAssetsManager> assetsBundle;
    // The map loader (with the role loader working on its store).
    static inline std::shared_ptr<utils::MapAssestManage> assetsMap;
    static std::shared_ptr<pugi::xml_document> getXml(const std::string& name);
    static Value getJSON(const std::string& name);
    static std::shared_ptr<platform::audio::Sound> getSound(const std::string& name);
    static std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name);
    // The texture, else the whole picture of the atlas of that name.
    static std::shared_ptr<platform::display::Texture> getTexture(const std::string& name);

    static inline std::string webAssetsPath;
    static inline std::shared_ptr<ConfigData> config;
    static inline int32_t delay = 100;
    static inline bool _isError = false;
    static inline std::string _errorMessage;
    // Opens the save, creates the other-assets store over the content folder and hears its errors.
    static void init();
    static void setConfig(std::shared_ptr<pugi::xml_document> xml) {
        config = std::make_shared<ConfigData>(std::move(xml));
    }
    // The inventory, the fight table and an empty party, once the project's files are in.
    static void initData();
    // The progress and error gate of every queue: true once a load error was recorded.
    static bool onProgress(double num);
    // The progress display the stores report to (an IProgress); nothing in the game installs one.
    static inline std::shared_ptr<platform::display::DisplayObject> progress;
    // Unloads every role's files, then every map's.
    static void clearMapRoleData();
    static void onDataError(const std::string& url);
    // Shows the collected error text on the stage; filled by the render core.
    static inline std::function<void(const std::string&)> showErrorText;
    // Builds the view of a layout document "ui/view/NAME.json" of the other-assets store and
    // binds its "_" elements to the bind object's fields; a display container gets the tree
    // as its last child.
    static std::shared_ptr<platform::display::DisplayObject> buildUi(
        const std::string& uiName, bool trimLeadingSpace = true,
        platform::runtime::Bindable* bindObject = nullptr);

    // Skeletal data sets: names queued for parsing, and the one factory.
    static inline std::vector<std::string> _dragonParsings;
    static inline std::shared_ptr<platform::skeleton::SkeletonFactory> _factory =
        std::make_shared<platform::skeleton::SkeletonFactory>();
    static void pushDragon(const std::string& name) { _dragonParsings.push_back(name); }
    static void parsingDragons();
    static void parsingDragonAessets(const std::string& name);
    static void parsingDragonTexture(const std::string& target);
    static bool hasDragon(const std::string& armatureName) { return _factory->hasArmature(armatureName); }
    // A new armature display; with isAuto it advances on the shared clock, otherwise its owner advances it.
    static std::shared_ptr<platform::skeleton::ArmatureDisplay> createDragonDisplay(const std::string& name,
                                                                                    bool isAuto = false);

    // The other-assets store itself, once init has made it.
    static std::shared_ptr<platform::assets::AssetStore> otherStore();

private:
    static Value* find(const std::string& key);
};

}  // namespace qxgame::core
