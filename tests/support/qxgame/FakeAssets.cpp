/*
 * Keeps test documents in maps by name and puts them behind DataCore's static lookups. A
 * DataCoreScope installs an empty store and a new save; the test then adds its documents, and
 * calls initData() if it needs the tables built from them. The destructor clears the statics so
 * that nothing reaches the next test.
 */
#include "support/qxgame/FakeAssets.hpp"

#include <gtest/gtest.h>

#include "platform/files/Files.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"

namespace testing_support {

void FakeAssets::addXmlFile(const std::string& fixturePath) {
    auto doc = std::make_shared<pugi::xml_document>();
    std::string full = std::string(MUDRIK_FIXTURES) + "/" + fixturePath;
    auto r = doc->load_file(full.c_str());
    // A failed load marks the test but does not end it, and the document is stored all the same.
    if (!r) ADD_FAILURE() << "fixture " << full << ": " << r.description();
    // Folder and extension are dropped, so roles/tmx/a.tmx is found as a, and a later file with
    // the same base name replaces it.
    std::string base = std::filesystem::path(fixturePath).stem().string();
    xml[base] = doc;
}

void FakeAssets::addXmlText(const std::string& name, const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string(text.c_str());
    xml[name] = doc;
}

std::shared_ptr<pugi::xml_document> FakeAssets::getXml(const std::string& name) {
    auto it = xml.find(name);
    // An unknown name gives null and, unlike indexing the map, adds no entry.
    return it == xml.end() ? nullptr : it->second;
}

platform::runtime::Value FakeAssets::getJSON(const std::string& name) {
    auto it = json.find(name);
    // A missing name yields an explicit null value for callers to test.
    return it == json.end() ? platform::runtime::Value::null() : it->second;
}

using qxgame::core::DataCore;

DataCoreScope::DataCoreScope(const std::filesystem::path& storage) {
    // The storage folder has to be set before initSave(), so that the save belongs to this test's
    // folder.
    platform::files::Folders::applicationStorage() = storage;
    DataCore::saveID = "test.save";
    DataCore::otherAssets = assets;
    DataCore::mapAssets = nullptr;
    // The tables stay null until initData(); code that uses them before then finds none.
    DataCore::props = nullptr;
    DataCore::troop = nullptr;
    DataCore::fightData = nullptr;
    DataCore::initSave();
    DataCore::fillSaveDefaults();
}

// Call it after the documents are in the store, as the tables are built from what the lookups
// return at this moment.
void DataCoreScope::initData() {
    DataCore::props = std::make_shared<qxgame::data::GamePropsData>(DataCore::getPropsConfig());
    DataCore::fightData = std::make_shared<qxgame::data::GameFightData>(DataCore::getXml("fight"));
    DataCore::troop = std::make_shared<qxgame::data::GameTroopData>();
}

// Goes further than undoing the constructor: configuration, bundle and error state that a test may
// have set are cleared too. Values are reset to fixed ones, not to those found at the start, so an
// outer scope's state does not come back.
DataCoreScope::~DataCoreScope() {
    DataCore::shareData.reset();
    DataCore::_saveData = platform::runtime::Value();
    DataCore::otherAssets = nullptr;
    DataCore::props = nullptr;
    DataCore::troop = nullptr;
    DataCore::fightData = nullptr;
    DataCore::saveID = "qxgame.net.game";
    DataCore::config = nullptr;
    DataCore::assetsBundle = nullptr;
    DataCore::_isError = false;
    DataCore::_errorMessage.clear();
    DataCore::showErrorText = nullptr;
    platform::files::Folders::applicationStorage().clear();
}

}  // namespace testing_support
