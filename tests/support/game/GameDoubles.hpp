#pragma once
// The game hub over a fresh save, with recording stand-ins for the world, the HUD, the views,
// the sound and the singletons of other books.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameHooks.hpp"
#include "game/data/GameServices.hpp"
#include "support/qxgame/FakeAssets.hpp"

namespace testing_support {

struct FakeMenuBook : game::data::MenuBook {
    std::vector<std::string> learned;
    bool add(const std::string& id, bool, bool) override {
        learned.push_back(id);
        return true;
    }
    int32_t curMenuCount() const override { return static_cast<int32_t>(learned.size()); }
};

struct FakeTaskBook : game::data::TaskBook {
    std::vector<std::string> completed;
    bool complete(const std::string& id, bool, bool) override {
        completed.push_back(id);
        return true;
    }
};

struct FakeUserServer : game::data::UserServer {
    std::vector<int32_t> openCounts;
    std::vector<std::string> orders;
    void openTimes(int32_t n) override { openCounts.push_back(n); }
    void pushOrder(const std::string& goods, int32_t times) override {
        orders.push_back(goods + "x" + std::to_string(times));
    }
};

// What the data asked of the scene, in order, as short lines ("gold -500", "drop 6001 4 @ 120,250").
struct RecordingScene {
    std::optional<game::data::HeroState> hero;
    std::string background;
    std::vector<std::string> calls;
    std::vector<std::string> sounds;
    std::vector<std::function<void()>> pendingCalls;  // delayed calls, run by the test
    bool has(const std::string& line) const;
    int count(const std::string& prefix) const;
};

// Empties Game's statics and puts back the default hooks and links.
void resetGameStatics();

// A fresh save with the fixture tables converted, Game's statics emptied, the scene hooks
// recording, and fake recipe, task and server books installed; all undone at the end.
class GameScope {
public:
    explicit GameScope(const std::filesystem::path& storage);
    ~GameScope();
    DataCoreScope data;
    RecordingScene scene;
    std::shared_ptr<FakeMenuBook> menus = std::make_shared<FakeMenuBook>();
    std::shared_ptr<FakeTaskBook> tasks = std::make_shared<FakeTaskBook>();
    std::shared_ptr<FakeUserServer> server = std::make_shared<FakeUserServer>();
    // Runs Game::init over the current save.
    void init();
    std::vector<std::string> tips() const;  // waiting tips, oldest first
};

}  // namespace testing_support
