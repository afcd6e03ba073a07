/*
 * Builds a complete game around one map and lets a test leave it and come back. Every visit gets a
 * new `ActorWorld`, while the `GameScope` with bag, tips and tables is made on the first visit and
 * kept. `open()` therefore carries over the save, copies the tables into the new world's sheets
 * and makes the test's own sheets again before it starts the world. Tests move time by changing
 * `now`, which the game's clock reads at every call.
 */
#pragma once
// The world the map-object tests play in: a fixture map under the name a test gives it, the
// game's save and tables (bag, tips, books) over it, sheets made in memory, a clock for the save's
// times, and heroes of 150 hit points. A second open() is a later visit with the same save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameServices.hpp"
#include "game/data/TimeData.hpp"
#include "game/utils/DataConversion.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/ActorDoubles.hpp"

namespace testing_support {

// A hero that, as the game's hero does, is invulnerable after each hurt until the test lets it go.
class HurtHero : public TestHero {
public:
    HurtHero() {
        auto a = std::make_shared<qxgame::data::RoleAttributeData>();
        a->set("hpmax", 150);
        a->set("hp", 150);
        applyAttridute(a);
    }
    // The base handles the hurt before `god` is set, so the invulnerability applies to the next
    // hurt and not to this one. A hit for 0 counts in `hurts` too.
    void hurtNumber(int hurt, const qxgame::data::BeHitData* record, const Point& at) override {
        BaseRole::hurtNumber(hurt, record, at);
        ++hurts;
        god = true;
    }
    int hurts = 0;
};

// Keeps the ids in the order they arrive, duplicates included, and drops the number that comes
// with them.
struct KillRecord : game::data::KillBook {
    std::vector<std::string> added;
    void add(const std::string& id, int32_t) override { added.push_back(id); }
};

struct ObjectWorld : ::testing::Test {
    TempDir maps, dir;
    std::unique_ptr<ActorWorld> w;
    std::unique_ptr<GameScope> game;
    double now = 1e12;  // the device clock, in milliseconds
    std::shared_ptr<KillRecord> kills = std::make_shared<KillRecord>();
    int visits = 0;

    // `sheets` is declared last but is still ready here, as all members are initialised before the
    // constructor body runs `open()`.
    explicit ObjectWorld(const std::string& map = "campsite") { open(map); }
    // The clock goes first because its lambda holds `this`. The game is released before the world.
    ~ObjectWorld() override {
        game::data::TimeData::deviceNowMs = nullptr;
        game.reset();
        w.reset();
    }
    void open(const std::string& map) {
        platform::runtime::Value save;
        // On a later visit the save is taken out before the old world goes, and is set again once
        // the new world exists but before it starts. On the first visit `save` stays undefined and
        // nothing is put back.
        if (w) {
            save = qxgame::core::DataCore::_saveData;
            w.reset();
        }
        // A folder for each visit, because `copy_file` fails when its target exists: two visits to
        // "campsite" use 0/campsite.tmx and 1/campsite.tmx.
        auto folder = maps / std::to_string(visits++);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(MUDRIK_FIXTURES) / "world/tmx/flat.tmx",
                                   folder / (map + ".tmx"));
        w = std::make_unique<ActorWorld>((folder / (map + ".tmx")).string());
        if (!save.isUndefined()) qxgame::core::DataCore::_saveData = save;
        // Only the first visit comes here, so what the bag holds lasts through later ones.
        if (!game) {
            game = std::make_unique<GameScope>(dir.path());
            // The apples' ingredient.
            auto& props = game->data.assets->xml["props"];
            auto row = props->document_element().append_child("item");
            row.append_attribute("id") = "6011";
            row.append_attribute("name") = "苹果";
            row.append_attribute("type") = "6";
            // Reads the rows of the table, so the apple has to be appended before this.
            game::utils::DataConversion::conversionPropsData(props->document_element());
            game->init();
            game->data.assets->addXmlText(
                "treasureChest",
                "<data><item _id='1' id='41001' reward='1002,20|6001,2' map='campsite' "
                "type='1' cd=''/><item _id='2' id='41002' reward='6001,1' type='5' "
                "cd='60'/></data>");
            game->data.assets->addXmlText(
                "increaseParamList",
                "<data><item chapter='1' _id='1' id='100001' map='banger2' type='1' "
                "value='10'/></data>");
            game::data::TimeData::deviceNowMs = [this] { return now; };
            game::data::Game::killData = kills;
        }
        // The new world has sheets of its own, so the tables are copied and `otherAssets` is
        // pointed at them on every visit.
        for (auto& [k, v] : game->data.assets->xml) w->sheets->xml[k] = v;
        qxgame::core::DataCore::otherAssets = w->sheets;
        // `keep` is false here: adding to `sheets` while looping over it would invalidate the loop
        // and list every sheet twice.
        for (auto& [name, sheet] : sheets) addNamedSheet(name, sheet.first, sheet.second, false);
        w->start();
    }
    // A sheet of 40 x 30 pictures by name, with raw attributes for each; kept for later visits.
    void addNamedSheet(const std::string& name, const std::vector<std::string>& names,
                       const std::vector<std::string>& attrs = {}, bool keep = true) {
        // The n-th picture starts at n * 40, so three names give x 0, 40 and 80 on a picture of
        // 120 x 30. Names beyond the end of `attrs` get no extra attributes.
        if (keep) sheets.emplace_back(name, std::make_pair(names, attrs));
        std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">";
        for (size_t i = 0; i < names.size(); ++i)
            xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i * 40) +
                   "\" y=\"0\" width=\"40\" height=\"30\" " + (i < attrs.size() ? attrs[i] : "") + "/>";
        xml += "</TextureAtlas>";
        w->sheets->addXmlText(name, xml);
        auto picture =
            platform::display::Texture::fromColor(40 * static_cast<int>(names.size()), 30, 0xFF808080);
        w->sheets->atlases[name] = platform::display::TextureAtlas::fromXml(picture, xml);
    }
    template <class T>
    std::shared_ptr<T> place(const std::string& sheet, const std::string& name, double x = 400,
                             double y = 500) {
        auto a = std::make_shared<T>(sheet);
        a->setX(x);
        a->setY(y);
        // Set before `addActor`, so an actor that looks up its state by name when it joins the map
        // finds it.
        a->setName(name);
        w->world->map()->addActor(a);
        return a;
    }
    std::shared_ptr<HurtHero> heroAt(double x, double y, bool asHero = true) {
        auto r = std::make_shared<HurtHero>();
        r->world = w->world;
        r->setX(x);
        r->setY(y);
        w->world->addRole(r);
        r->build();
        if (asHero) w->world->role(r);
        return r;
    }
    std::vector<std::string> tips() { return game->tips(); }
    int count(const std::string& id) { return game::data::Game::bagData->props().cheakAll(id); }
    void fillBag() {
        // The free slots are counted once, before the first push, so filling them does not cut the
        // loop short. A full bag gets nothing.
        for (int i = game::data::Game::bagData->spaceGridNum(); i > 0; --i)
            game::data::Game::bagData->props().material.push_back(
                std::make_shared<qxgame::data::ItemPropsData>(qxgame::data::GamePropsData::queryAllIn("4001"),
                                                              999));
    }

private:
    std::vector<std::pair<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>>> sheets;
};

}  // namespace testing_support
