#pragma once
// The game's views opened over a world, without the program around them: the demo's view
// documents and pictures (DemoViews), the view classes and the pop-up and lesson hooks
// installed, an empty world held on a display parent as the current world. Leaving puts the
// game hooks back, drops every book of the game data and the prop table, and takes the world down.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/display/Sprite.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/qxgame/DemoViews.hpp"

namespace testing_support {

struct ViewScope {
    DemoViews views;
    game::data::GameHooks saved = game::data::hooks();
    std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();

    explicit ViewScope(const std::vector<std::string>& demoPaths) : views(976, demoPaths) {
        game::view::registerViewClasses();
        game::view::fillPopUpHooks();
        game::view::fillNoviceHooks();
        holder->addChild(world);
        qxgame::core::GameCore::currentWorld(world);
    }
    ~ViewScope() {
        using game::data::Game;
        game::data::hooks() = saved;
        Game::bagData = nullptr;
        Game::warehouseData = nullptr;
        Game::equipData = nullptr;
        Game::menuData = nullptr;
        Game::taskData = nullptr;
        Game::killData = nullptr;
        Game::msgManage = nullptr;
        qxgame::core::DataCore::props = nullptr;
        world->role(nullptr);
        qxgame::core::GameCore::currentWorld(nullptr);
        world->dispose();
    }
    ViewScope(const ViewScope&) = delete;
    ViewScope& operator=(const ViewScope&) = delete;

    // A data table from its text, as the other-assets store holds one.
    static std::shared_ptr<pugi::xml_document> table(const std::string& xml) {
        auto doc = std::make_shared<pugi::xml_document>();
        if (!doc->load_string(xml.c_str())) ADD_FAILURE() << "the table does not parse";
        return doc;
    }
};

}  // namespace testing_support
