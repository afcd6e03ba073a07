#pragma once
// An asset store of fixture documents for the lookups of DataCore.
#include <map>
#include <memory>
#include <string>

#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"

namespace testing_support {

class FakeAssets : public qxgame::core::AssetSource {
public:
    std::map<std::string, std::shared_ptr<pugi::xml_document>> xml;
    std::map<std::string, platform::runtime::Value> json;
    std::map<std::string, std::shared_ptr<platform::audio::Sound>> sounds;
    std::map<std::string, std::shared_ptr<platform::display::TextureAtlas>> atlases;

    // Loads a fixture file (relative to tests/fixtures) under its base name.
    void addXmlFile(const std::string& fixturePath);
    void addXmlText(const std::string& name, const std::string& text);
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) override;
    platform::runtime::Value getJSON(const std::string& name) override;
    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> doc) override {
        xml[name] = std::move(doc);
    }
    void removeXml(const std::string& name) override { xml.erase(name); }
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name) override {
        auto it = atlases.find(name);
        return it == atlases.end() ? nullptr : it->second;
    }
    std::shared_ptr<platform::audio::Sound> getSound(const std::string& name) override {
        auto it = sounds.find(name);
        return it == sounds.end() ? nullptr : it->second;
    }
};

// Installs fresh save state and fake stores in DataCore for one test, and restores emptiness after.
class DataCoreScope {
public:
    explicit DataCoreScope(const std::filesystem::path& storage);
    ~DataCoreScope();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    // Builds the fight table and the inventory from the fake store, as the core does once files are in.
    void initData();
};

}  // namespace testing_support
