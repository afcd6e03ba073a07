/*
 * Plays XML stories through the world's PoltSystem and compares a transcript of bubbles, menus and
 * the hero's key presses. The fixture puts a flat world with a Walker as hero and an Npc named
 * house on a stage, and replaces the dialog and menu factories so that what is shown gets written
 * down. A story starts with polt, which may first walk the hero up to the NPC, or with
 * poltFormXML, which takes a parsed document; play then steps the world on a manual clock and
 * answers bubbles and menus. Factories, current world and stage are global, so the fixture's
 * destructor resets them.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Crypto.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/Dialog.hpp"
#include "qxgame/display/PoltSelect.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::display;
using platform::runtime::Value;
using qxgame::core::PoltCore;
using qxgame::core::PoltSystem;

namespace {
// Walks 4 pixels a step while a direction is held; records what it is told.
class Walker : public BaseRole {
public:
    // Where key changes are written; null records nothing.
    std::vector<std::string>* keys = nullptr;
    void onDown(uint32_t key) override {
        // Tested before the base class handles the key, so a key already held is not written again
        // and a walk shows as one "down" and one "up".
        if (keys && !isKeyDown(key)) keys->push_back("down " + std::to_string(key));
        BaseRole::onDown(key);
    }
    void onUp(uint32_t key) override {
        if (keys && isKeyDown(key)) keys->push_back("up " + std::to_string(key));
        BaseRole::onUp(key);
    }
    void onFrame() override {
        BaseRole::onFrame();
        if (isKeyDown(65)) setX(x() - 4);
        if (isKeyDown(68)) setX(x() + 4);
    }
};

class Npc : public Actor {
public:
    // Agrees to every role, so where the hero stands is no reason for this NPC to refuse a talk.
    bool cheakCanMessage(BaseRole&) override { return true; }
};

// Builds the list of stories as a JSON array of objects with name and data, in the order given;
// data is the XML text of the story.
platform::runtime::Json entries(std::initializer_list<std::pair<const char*, const char*>> list) {
    platform::runtime::Json j = platform::runtime::Json::array();
    for (auto& [n, d] : list) j.push_back({{"name", n}, {"data", d}});
    return j;
}

// Members are built in the order written and destroyed in reverse, so the clock and the save
// folder exist before the world and outlast it.
struct Story : ::testing::Test {
    testing_support::ManualClockScope clock;
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<World> world;
    std::shared_ptr<Walker> hero = std::make_shared<Walker>();
    std::shared_ptr<Npc> npc = std::make_shared<Npc>();
    std::shared_ptr<qxgame::core::ScriptCore> agent = std::make_shared<qxgame::core::ScriptCore>();
    std::vector<std::string> transcript;
    std::vector<int> choices;  // the option index to take at each menu, in order
    std::shared_ptr<PoltSelect> menu;

    Story() {
        platform::display::Stage::setCurrent(stage);
        stage->addChild(root);
        scope.assets->addXmlFile("world/tmx/flat.tmx");
        world = std::make_shared<World>("flat");
        qxgame::core::GameCore::currentWorld(world);
        root->addChild(world);
        agent->initScript(Value());
        qxgame::core::GameCore::currentWorld(world);
        // The hero writes into the same list as the bubbles and menus, so the transcript also
        // shows the order between walking and talking.
        hero->keys = &transcript;
        hero->setX(600);
        hero->setY(600);
        world->addRole(hero);
        world->role(hero);
        npc->setX(300);
        npc->setY(600);
        npc->setTargetName("house");
        world->addChild(npc);
        // Both replacements write their line and then build the same classes as the plain
        // factories in the destructor, so only the recording is added.
        PoltSystem::defaultDialogClass = [this](const std::string& text) {
            transcript.push_back("m " + text);
            return Dialog::create(text);
        };
        PoltSystem::defaultPoltSelectClass = [this](pugi::xml_node select,
                                                    std::function<void(pugi::xml_node)> back) {
            // A menu asking q with the options x and y becomes "select q [x] [y]".
            std::string line = std::string("select ") + select.attribute("message").value();
            for (auto o : select.children()) line += std::string(" [") + o.attribute("message").value() + "]";
            transcript.push_back(line);
            // Kept so that play can send keys to the menu opened last.
            menu = std::make_shared<PoltSelect>(select, std::move(back));
            return menu;
        };
    }
    // The replaced factories capture this fixture, so plain ones are put back before it goes away.
    // The world stops being current and leaves its parent before it is disposed, and the stage is
    // disposed after it.
    ~Story() override {
        PoltSystem::defaultDialogClass = [](const std::string& t) { return Dialog::create(t); };
        PoltSystem::defaultPoltSelectClass = [](pugi::xml_node s, std::function<void(pugi::xml_node)> b) {
            return std::make_shared<PoltSelect>(s, std::move(b));
        };
        qxgame::core::GameCore::currentWorld(nullptr);
        world->removeFromParent();
        world->dispose();
        qxgame::script::Script::shutdown();
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    PoltSystem& runner() { return *world->poltSystem; }
    void step() {
        // The clock moves before the update, so the world's frame already sees the new time.
        clock.advance(1.0 / 60);
        platform::runtime::Event e("enterFrame");
        world->onFrameUpdate(&e);
    }
    // Steps until the story ends: J hurries and closes every bubble, menus take the next choice.
    void play(int maxSteps = 2000) {
        // Counts the answers taken from choices; once they are used up, each further menu gets its
        // first option.
        size_t choice = 0;
        for (int i = 0; i < maxSteps && runner().isRuning; ++i) {
            if (menu && menu->parent()) {
                auto m = menu;
                // Cleared before any key is sent, because taking an option may open another menu,
                // which the factory stores in the same member.
                menu = nullptr;
                int pick = choice < choices.size() ? choices[choice++] : 0;
                // Each 83 moves the selection down by one and 74 takes it: a pick of 1 sends 83
                // once and so takes the second option.
                for (int k = 0; k < pick; ++k) m->onDown(83);
                m->onDown(74);
                // No frame passes after a choice, but the pass still counts towards maxSteps.
                continue;
            }
            if (runner().currentDialog && runner().currentDialog->isComplete())
                world->onDown(74);
            else if (runner().currentDialog)
                world->onDown(74);
            // Let go on each pass, so that the next bubble key is a new press and not one still
            // held.
            world->onUp(74);
            step();
        }
        // Tells a finished story from one still waiting when the steps ran out, so a test can
        // expect either.
        transcript.push_back(runner().isRuning ? "(running)" : "(end)");
    }
    // The list as it stands in the map data: an array, or Base64 of its JSON text.
    void talk(const platform::runtime::Json& list, const char* dialogue = "left", bool asBase64 = false) {
        // The dialogue side decides where the hero goes before the talk: with "right" he stops to
        // the right of the NPC, with an empty side he does not walk.
        Value entry = Value::object();
        entry.set("dialogue", Value(dialogue));
        npc->rootData = entry;
        npc->setPolt(asBase64 ? Value(platform::crypto::base64Encode(list.dump()))
                              : platform::runtime::fromJson(list));
    }
    using T = std::vector<std::string>;
};

}  // namespace

TEST_F(Story, WalkUpBubblesChoiceAndSavedFlag) {
    talk(entries({{"默认",
                   "<polt><m message='intro#你好'/>"
                   "<select message='要帮忙吗？'><a message='好'><as3 message='addEvent(\"demo_talked\");'/>"
                   "<m message='谢谢' target='self'/></a><b message='不'><m message='好吧'/></b></select>"
                   "<m message='再见 @{return 1 + 2;}@次'/></polt>"}}),
         "right", true);
    hero->setX(200);  // left of the NPC: walks right to 300 + 50
    runner().polt(*npc);
    EXPECT_TRUE(runner().isRuning);
    play();
    ASSERT_GE(transcript.size(), 3u);
    EXPECT_EQ(transcript[0], "down 68");
    EXPECT_EQ(transcript[1], "up 68");
    // The goal is 350; the check leaves 10 pixels for a stop slightly short of it.
    EXPECT_GE(hero->x(), 340);
    EXPECT_EQ(hero->scaleX(), -1);  // faces the NPC on its left
    // The first two entries are the walk. The rest shows that the "intro#" label is not spoken,
    // that the script between the @ signs is replaced by its result, 1 + 2 giving 3, and that the
    // story goes on after the select once the steps of the chosen option are done.
    EXPECT_EQ(T(transcript.begin() + 2, transcript.end()),
              (T{"m 你好", "select 要帮忙吗？ [好] [不]", "m 谢谢", "m 再见 3次", "(end)"}));
    EXPECT_TRUE(PoltCore::hasEvent("demo_talked"));
}

TEST_F(Story, SecondOptionAndEntryChoice) {
    // A set flag picks its entry whatever the state; otherwise the state names the entry.
    auto list =
        entries({{"flag", "<polt><m message='旗'/></polt>"},
                 {"默认", "<polt><m message='默认'/></polt>"},
                 {"s2",
                  "<polt><select message='q'><a message='x'><m message='X'/></a>"
                  "<b message='y'><m message='Y'/></b></select><m message='after' target='self'/></polt>"}});
    talk(list, "");
    // The state is kept under the NPC's target name, house, and picks the third entry although the
    // default one stands before it.
    PoltCore::changePoltState("house", "s2");
    choices = {1};
    runner().polt(*npc);
    play();
    EXPECT_EQ(transcript, (T{"select q [x] [y]", "m Y", "m after", "(end)"}));

    transcript.clear();
    PoltCore::addEvent("flag");
    runner().polt(*npc);
    play();
    EXPECT_EQ(transcript, (T{"m 旗", "(end)"}));

    transcript.clear();
    npc->setAlpha(0.5);  // faded NPCs tell nothing
    runner().polt(*npc);
    EXPECT_FALSE(runner().isRuning);
}

TEST_F(Story, ScriptStepsJumpsAndEndings) {
    // Keeps the endless loop case short: its script fails after 5000 steps.
    qxgame::script::Script::setStepBudget(5000);
    // These stories run without an NPC, so a bubble meant to appear names "self" as its target. A
    // transcript of "(running)" alone means the story stopped at a step before its first bubble.
    struct Case {
        const char* name;
        const char* plot;
        // In the case of the jump into an option, "inside" is played first, then the story resumes
        // after the root step that jumped. The select is therefore shown as usual, and its option
        // plays "no" and "inside" once more before "next".
        T expect;
    } cases[] = {
        {"script continues by itself",
         "<polt><as3 message='trace(1);'/><m message='a' target='self'/></polt>",
         {"m a", "(end)"}},
        {"a move( marker waits, even in a comment",
         "<polt><as3 message='trace(1); // move(' /><m message='a'/></polt>",
         {"(running)"}},
        {"unknown step waits for overPolt", "<polt><wait/><m message='a'/></polt>", {"(running)"}},
        {"goPolt to a root label",
         "<polt><as3 message='goPolt(\"end\");'/><m message='skipped' target='self'/><m message='end#b' "
         "target='self'/></polt>",
         {"m b", "(end)"}},
        {"goPolt into an option resumes after the jumping root step",
         "<polt><as3 message='goPolt(\"in\");'/><select message='q'><a message='x'><m message='no' "
         "target='self'/>"
         "<m message='in#inside' target='self'/></a></select><m message='next' target='self'/></polt>",
         {"m inside", "select q [x]", "m no", "m inside", "m next", "(end)"}},
        {"missing label goes on",
         "<polt><as3 message='goPolt(\"nowhere\");'/><m message='a' target='self'/></polt>",
         {"m a", "(end)"}},
        {"breakPolt in an option goes on after the select",
         "<polt><select message='q'><a message='x'><as3 message='GameAgent.breakPolt();'/><m message='no' "
         "target='self'/></a>"
         "</select><m message='after' target='self'/></polt>",
         {"select q [x]", "m after", "(end)"}},
        {"breakPolt without a choice stops",
         "<polt><as3 message='GameAgent.breakPolt();'/><m message='no' target='self'/></polt>",
         {"(end)"}},
        {"closePolt ends",
         "<polt><as3 message='GameAgent.closePolt();'/><m message='no' target='self'/></polt>",
         {"(end)"}},
        {"rootPoltLast runs the last root step again",
         "<polt><as3 message='GameAgent.countValue(\"n\", 1); if (GameAgent.getValue(\"n\") &lt; 3) { "
         "GameAgent.rootPoltLast(); } GameAgent.overPolt();'/>"
         "<m message='@{return GameAgent.getValue(\"n\");}@' target='self'/></polt>",
         {"m 3", "(end)"}},
        {"an empty plot ends at once", "<polt/>", {"(end)"}},
        {"a select without options is skipped",
         "<polt><select message='q'/><m message='a' target='self'/></polt>",
         {"m a", "(end)"}},
        {"a failing script closes the story",
         "<polt><as3 message='var = ;'/><m message='no' target='self'/></polt>",
         {"(end)"}},
        {"a script that never ends fails after the step budget and closes the story",
         "<polt><as3 message='while (true) {}'/><m message='no' target='self'/></polt>",
         {"(end)"}},
        {"an unknown speaker without an NPC skips the bubble",
         "<polt><m message='a' target='nobody'/><m message='b' target='self'/></polt>",
         {"m b", "(end)"}},
    };
    for (auto& c : cases) {
        transcript.clear();
        // Counting from an unset name gives NaN, so n starts at 0. The rootPoltLast case then runs
        // its step with n at 1, 2 and 3, and goes on at 3 because 3 is not below 3.
        agent->setValue(Value("n"), Value(0));
        // A waiting case leaves its story running, so it is closed before the next one starts.
        runner().closePolt();
        auto doc = PoltSystem::parsePolt(c.plot);
        ASSERT_TRUE(doc) << c.name;
        runner().poltFormXML(doc);
        // The waiting cases use up every pass, so the limit is well below the default of 2000.
        play(400);
        EXPECT_EQ(transcript, c.expect) << c.name;
    }
}

// A bubble still on screen when its story is closed ends without starting the story again.
TEST_F(Story, ABubbleEndingAfterItsStoryClosedStartsNothing) {
    runner().poltFormXML(
        PoltSystem::parsePolt("<polt><m message='a' target='self'/><m message='b' target='self'/></polt>"));
    // Only step is used, because play would press keys and close the bubble.
    for (int i = 0; i < 60 && !runner().currentDialog; ++i) step();
    auto bubble = runner().currentDialog;
    ASSERT_TRUE(bubble);
    runner().closePolt();
    transcript.clear();
    bubble->quick();
    for (int i = 0; i < 600 && bubble->stage(); ++i) step();
    ASSERT_FALSE(bubble->stage());
    // The bubble is gone by now; these frames give a story that wrongly went on the time to show
    // "b".
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(transcript, T{});
    EXPECT_FALSE(runner().isRuning);
}

TEST_F(Story, NoWalkUpForBodiesWarpsOrWhenNotWanted) {
    // The speaker is nobody on this map: the NPC says it.
    talk(entries({{"默认", "<polt><m message='a' target='nobody'/></polt>"}}), "");
    hero->setX(600);
    // The false turns the walk off, so the bubble comes on the first step and the hero stays at
    // 600.
    runner().polt(*npc, false);
    step();  // the first step starts on the runner step after the start
    EXPECT_EQ(transcript, (T{"m a"}));
    EXPECT_EQ(hero->x(), 600);
    runner().closePolt();

    // Without a side the walk ends at once: the hero turns right and idles.
    transcript.clear();
    // Facing left beforehand is what makes the turn visible: the 1 checked below can then only
    // come from the new run.
    hero->setScaleX(-1);
    runner().polt(*npc);
    step();
    EXPECT_EQ(hero->scaleX(), 1);
    EXPECT_TRUE(transcript.empty());
    // The ended walk took up the first step, so the bubble comes one step later than in the run
    // without a walk.
    step();
    EXPECT_EQ(transcript, (T{"m a"}));
}

TEST_F(Story, NpcCreationStepsAndScriptedWalks) {
    talk(entries(
        {{"初始化", "<polt><as3 message='GameAgent.setValue(\"init\", npc);'/><m message='x'/></polt>"}}));
    runner().initNPC(*npc);
    // The script stored what it knows as npc, so getting the same object back shows that the name
    // is bound to this NPC while its creation entry runs.
    EXPECT_EQ(agent->getValue(Value("init")).host<Npc>(), npc);
    EXPECT_TRUE(transcript.empty());  // only script steps, without continuing anything

    hero->setX(600);
    auto doc = PoltSystem::parsePolt(
        "<polt><as3 message='move(\"self\", -100);'/><m message='arrived' target='self'/></polt>");
    runner().poltFormXML(doc);
    play();
    EXPECT_EQ(transcript, (T{"down 65", "up 65", "m arrived", "(end)"}));
    // The goal is 600 - 100 = 500. At 4 pixels a step, 25 steps land exactly on it and one more
    // gives 496, which fits a walk that ends only once the goal is passed.
    EXPECT_LT(hero->x(), 500);
    EXPECT_GE(hero->x(), 495);

    // Nothing to walk arrives at once; a walk ends with its world.
    transcript.clear();
    runner().poltFormXML(PoltSystem::parsePolt(
        "<polt><as3 message='move(\"self\", 0);'/><m message='b' target='self'/></polt>"));
    play();
    EXPECT_EQ(transcript, (T{"m b", "(end)"}));
    // Called on the agent directly while no story runs, so the walk counted here belongs to no
    // step and only clearWorld ends it.
    agent->move("self", 100);
    EXPECT_EQ(runner().walks(), 1u);
    runner().clearWorld();
    EXPECT_EQ(runner().walks(), 0u);
}
