#pragma once
// A game world of any registered class on a small map built from a list of named things: NPCs
// and map objects (placed by the level as a map places them), fighting roles (built by the level
// as its monsters are, on a stand-in role class), event rectangles and, when asked, the hero.
// The game data is real where world rules read it (kill counts, tasks, story flags, the bag);
// time runs on the manual clock, one logic step and 1/60 s of tweens at a time.
#include <memory>
#include <string>
#include <vector>

#include "game/world/GameWorld.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Value.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/ActorDoubles.hpp"

namespace testing_support {

// The stand-in of every fighting role on a fixture map: a 40 x 80 box of 100 hit points, built
// from the arguments a level or a party passes to a role class.
class FixtureRole : public TestHero {
public:
    static constexpr const char* CLASS = "testing_support.FixtureRole";
    explicit FixtureRole(const std::string& roleId);
    void onInit() override;
};

struct FixtureMap {
    std::string name = "fixture";
    double width = 4000, floorY = 900;                                     // a floor across the whole map
    platform::runtime::Value entries = platform::runtime::Value::array();  // the level's list
    platform::runtime::Value events = platform::runtime::Value::array();
    bool hasHero = false;
    bool lastWasEntry = false;  // which list `story` adds to
    double heroX = 300, heroY = 900;

    // A talkable NPC (a game actor); `lines` are its property lines ("isShowMsg=false").
    FixtureMap& npc(const std::string& name, double x, double y, const std::string& lines = "");
    // A map object of a registered actor class.
    FixtureMap& actor(const std::string& name, double x, double y,
                      const std::string& cls = "game.actor.GameActor", const std::string& lines = "");
    // A fighting role on side 0: found by `name` (its map name) and by `roleId` (its role name).
    FixtureMap& role(const std::string& name, double x, double y, const std::string& roleId = "");
    FixtureMap& event(const std::string& name, double x, double y, double w = 100, double h = 100,
                      const std::string& type = "story_event");
    // The last NPC, object or event rectangle gets a default story whose first bubble says `text`.
    FixtureMap& story(const std::string& text);
    // The hero, made by the world from its party as a map entry makes it.
    FixtureMap& hero(double x = 300, double y = 900);
};

class WorldFixture {
public:
    WorldFixture();
    ~WorldFixture();
    ManualClockScope clock;
    TempDir dir;
    std::unique_ptr<GameScope> game;
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<game::world::GameWorld> world;

    // Builds the map, creates the world by its registered name and puts it on the stage: the
    // level and the world's entry rules run. A world open before is closed first.
    std::shared_ptr<game::world::GameWorld> open(const std::string& cls, const FixtureMap& map);
    template <class W>
    std::shared_ptr<W> open(const std::string& cls, const FixtureMap& map) {
        return std::dynamic_pointer_cast<W>(open(cls, map));
    }
    // Takes the world off the stage and disposes it, as a map change does.
    void close();

    void steps(int n = 1);
    void seconds(double s);  // whole logic steps covering s

    std::shared_ptr<qxgame::display::BaseRole> role(const std::string& name) const;
    std::shared_ptr<qxgame::display::Actor> actor(const std::string& name) const;
    std::shared_ptr<qxgame::display::EventDisplay> event(const std::string& name) const;
    bool available(const std::string& event) const;  // false also when it is missing
    // The stories the world's story runner was handed, by their first bubble's text.
    const std::vector<std::string>& played() const;

    // Tasks of the table: one whose completion test holds (a plain "always" task) or one that
    // waits for a kill of its own quarry; accepted into the current list, or finished.
    void acceptTask(const std::string& id, bool passes = true);
    void passTask(const std::string& id);  // the waiting task's quarry dies: its test holds
    void finishTask(const std::string& id);
    // A kill counted as a death counts it: under the map name and, when given, the role name.
    void kill(const std::string& name, const std::string& roleId = "");
    // A row of the props table for a prop the fixture tables lack.
    void propRow(const std::string& id, const std::string& name, const std::string& type = "6");
    static void flag(const std::string& f);
    static int flagCount(const std::string& f);
    static platform::runtime::Value run(const std::string& script);

private:
    void taskRow(const std::string& id, bool passes);
};

}  // namespace testing_support
