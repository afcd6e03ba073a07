/*
 * Stages a map whose state follows the story flags. On entry it either freezes all the roles, bars
 * talking and shuts event "b", or, once the rescue flag is set, opens events "a" and "b" through
 * over(). A story script calls fight() to set the roles loose on the hero, and that flag lets a
 * later entry resume the brawl. Meanwhile onFrame() polls until the watched bully no longer
 * exists, then allows talking again.
 */
#include "game/world/GrandpaWorld.hpp"

#include "game/data/GameHooks.hpp"
#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
// Each string serves both as the kill record's key and as the role's name on the map.
const char* const BULLIES[] = {"df1", "df2", "df3"};

void play(GameWorld& w, const char* action) {
    if (auto g = std::dynamic_pointer_cast<qxgame::display::DragonActor>(
            w.getActorFormName(GrandpaWorld::GRANDPA)))
        g->playAction(action);
}
}  // namespace

GrandpaWorld::GrandpaWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void GrandpaWorld::onInit() {
    GameWorld::onInit();
    if (!PoltCore::hasEvent("已拯救爷爷")) {
        // This stops all the roles, so the loop that wakes surviving bullies has to come later in
        // this method.
        for (auto& r : roles()) r->ai = false;
        rules::setEvent(*this, "b", false);
        canMessage = false;
        play(*this, "不开心");
    } else {
        over();
    }
    if (PoltCore::hasEvent("老豆腐出现在第五章")) {
        rules::showActor(*this, GRANDPA, false);
        rules::chatty(*this, GRANDPA, false);
    }
    for (auto* b : BULLIES)
        if (rules::killed(b)) rules::removeRole(*this, b);
    // A fight begun on an earlier visit goes on: bullies not yet killed get their ai back and hate
    // the hero again.
    if (PoltCore::hasEvent("打他"))
        for (auto* b : BULLIES)
            if (auto bully = getRoleFormName(b); bully && !rules::killed(b)) {
                bully->ai = true;
                bully->hate(role());
            }
}

void GrandpaWorld::onFrame() {
    GameWorld::onFrame();
    // _calm is tested first, so after the one change back to talking each frame costs only this
    // check.
    if (_calm || PoltCore::hasEvent("已拯救爷爷") || getRoleFormName(BULLY)) return;
    _calm = true;
    canMessage = true;
    play(*this, "待机");
}

void GrandpaWorld::over() {
    rules::setEvent(*this, "a", true);
    rules::setEvent(*this, "b", true);
}

void GrandpaWorld::fight() {
    PoltCore::addEvent("打他");
    auto hero = role();
    for (auto& r : roles()) {
        r->ai = true;
        if (r != hero) r->hate(hero);
    }
    // The loop above switches ai on without sparing the hero, so the hero's is switched off only
    // after it.
    if (hero) hero->ai = false;
    rules::setEvent(*this, "a", false);
}

// Plays the story held by a named map event; a missing event, story system or story makes it do
// nothing.
void GrandpaWorld::playEvent(const std::string& name) {
    auto e = getEventFormName(name);
    if (!e || !poltSystem) return;
    if (auto story = e->polt()) poltSystem->poltFormXML(story);
}

void GrandpaWorld::showNoviceSelect() {
    playEvent("noviceSelect");
}

void GrandpaWorld::showNoviceSelect2() {
    playEvent("noviceSelect2");
}

void GrandpaWorld::showNovice() {
    auto& h = data::hooks();
    if (h.noviceCanDisplay("012_3")) h.noviceShow("012_3");
}

void GrandpaWorld::bind(platform::runtime::Binding<GrandpaWorld>& b) {
    b.inherit<GameWorld>();
    b.method("over", &GrandpaWorld::over).method("fight", &GrandpaWorld::fight);
    b.method("showNoviceSelect", &GrandpaWorld::showNoviceSelect)
        .method("showNoviceSelect2", &GrandpaWorld::showNoviceSelect2);
    b.method("showNovice", &GrandpaWorld::showNovice);
}

}  // namespace game::world
