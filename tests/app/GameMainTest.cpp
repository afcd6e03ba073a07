/*
 * Runs the start-up of the whole game against a local fake server and steps frames until the
 * campsite stands. Boot owns both sides: a test first writes the local save and id files and sets
 * the server's replies, then calls start(), and then lets frames run, since the save fetch and the
 * first world come in those frames. The outcome is read from the objects on the root, from the
 * stored save and from the requests GameServer recorded. Between start() and the first world a
 * test can still swap a maker or a store document, and some do.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "app/GameMain.hpp"
#include "app/Mudrik.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/other/GameMessage.hpp"
#include "game/other/GamePoltSelect.hpp"
#include "game/role/GQQRole.hpp"
#include "game/utils/FileUtils.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/NetWorkErrorView.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"
#include "support/app/BootRun.hpp"
#include "support/platform/FakeServer.hpp"

using game::data::Game;
using platform::runtime::Json;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using namespace testing_support;

namespace {

// The game server's side of a start-up: answers by path, records every request.
struct GameServer {
    FakeServer fake;
    // Requests are answered on the server's own threads while the test reads and changes seen and
    // replies, so each access to them holds this lock.
    std::mutex mutex;
    std::vector<std::pair<std::string, httplib::Params>> seen;
    std::map<std::string, std::pair<int, std::string>> replies;  // path -> status, body

    GameServer() {
        fake.http.Post(R"(/mudrik/(\w+)\.php)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            std::string file = req.matches[1];
            // Recorded before the reply is looked up, so count() also sees requests that end in a
            // 404.
            seen.emplace_back(file, req.params);
            auto it = replies.find(file);
            if (it == replies.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "text/plain");
        });
        fake.start();
    }
    void reply(const std::string& file, int status, const std::string& body) {
        std::lock_guard lock(mutex);
        replies[file] = {status, body};
    }
    // With func empty each request to the file counts; otherwise only those whose func parameter
    // equals it, such as SAVE for uploads among the userdata requests.
    int count(const std::string& file, const std::string& func = "") {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& [f, p] : seen)
            if (f == file && (func.empty() || (p.count("func") && p.find("func")->second == func))) ++n;
        return n;
    }
    // The save the last "SAVE" upload carried.
    Json lastUpload() {
        std::lock_guard lock(mutex);
        // Searched from the newest back; the result is null when nothing was uploaded.
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->first == "userdata" && it->second.find("func")->second == "SAVE")
                return Json::parse(it->second.find("userdata")->second);
        return nullptr;
    }
};

struct Boot : ::testing::Test {
    BootRun run;
    GameServer server;

    Boot() {
        platform::net::Settings::set("server_address", server.fake.address());
        // The default answer is a successful HTTP reply whose body says 404; a later reply() for
        // the same file replaces it.
        server.reply("userdata", 200, R"({"code":404})");
    }
    // Call before start(), like writeIds, so that start-up finds the file as an earlier run would
    // have left it.
    void writeSave(const Json& save) { writeText(run.storage() / "tavelmoor.mudrik.20.json", save.dump()); }
    void writeIds(bool uuid, bool userid) {
        auto ids = run.storage() / "documents/com.tavelmoor.plomvane";
        if (uuid) writeText(ids / "uuid", "u-1");
        if (userid) writeText(ids / "userid", "7");
    }
    bool start() { return run.start(); }
    bool inCampsite() {
        return run.frameUntil([] { return BootRun::worldName() == "campsite"; });
    }
    template <class T>
    std::vector<T*> onRoot() const {
        // Looks at direct children of the root only; the raw pointers are good as long as the
        // views stay there.
        std::vector<T*> found;
        auto root = run.mudrik->core()->root();
        for (int i = 0; i < root->numChildren(); ++i)
            if (auto* v = dynamic_cast<T*>(root->getChildAt(i))) found.push_back(v);
        return found;
    }
    // Null for two views as well as for none, so a non-null result also proves that no second one
    // was stacked on top.
    game::view::NetWorkErrorView* errorView() const {
        auto views = onRoot<game::view::NetWorkErrorView>();
        return views.size() == 1 ? views[0] : nullptr;
    }
    static std::string textOf(platform::display::DisplayObjectContainer& view) {
        for (int i = 0; i < view.numChildren(); ++i)
            if (auto* t = dynamic_cast<platform::display::TextField*>(view.getChildAt(i))) return t->text();
        return "";
    }
    static void press(const std::shared_ptr<platform::ui::Button>& button) {
        button->dispatchEventWith(platform::display::DisplayEvent::TRIGGERED, true);
    }
    // What has been saved, which may lag behind the values DataCore holds in memory.
    static Json stored() { return DataCore::shareData->data(); }
};

}  // namespace

TEST_F(Boot, TheConstructorSetsTheSlotsBeforeTheFirstGameInit) {
    ASSERT_TRUE(start());
    struct Row {
        const char* slot;
        double value, expected;
    };
    Row rows[] = {
        {"World::worldScale", qxgame::display::World::worldScale, 1.05},
        {"PoltSystem::moveMaxX", double(qxgame::core::PoltSystem::moveMaxX), 100},
        {"ItemPropsData::ItemMaxCount", double(qxgame::data::ItemPropsData::ItemMaxCount), 999},
        {"native frame rate", double(run.host.frameRate()), 30},
    };
    for (auto& r : rows) EXPECT_EQ(r.value, r.expected) << r.slot;
    struct ClassRow {
        const char* slot;
        std::string value, expected;
    };
    ClassRow classes[] = {
        {"Actor::defaultDragonClass", qxgame::display::Actor::defaultDragonClass, "game.actor.GameActor"},
        {"Spoils::defaultClass", qxgame::display::Spoils::defaultClass, "game.other.GameSpoils"},
        {"BaseRole::feedbackType", qxgame::display::BaseRole::feedbackType, "game.other.GameNumber"},
        {"World::defalutClass", qxgame::display::World::defalutClass, "game.world.GameWorld"},
        {"BaseRole::defalutDragonRoleClass", qxgame::display::BaseRole::defalutDragonRoleClass,
         "game.role.GameRole"},
        {"RoleAssestManage::defalutDragonRoleClass", qxgame::utils::RoleAssestManage::defalutDragonRoleClass,
         "game.role.GameRole"},
    };
    for (auto& r : classes) {
        EXPECT_EQ(r.value, r.expected) << r.slot;
        // The slots hold class names as text, so each must also be registered or nothing could be
        // created from it.
        EXPECT_TRUE(platform::runtime::ClassRegistry::global().has(r.value)) << r.slot << " names no class";
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<game::other::GameMessage>(
        qxgame::core::PoltSystem::defaultDialogClass("hi")));
    pugi::xml_document step;
    step.load_string(R"(<select message="q"><a message="x"/></select>)");
    EXPECT_TRUE(std::dynamic_pointer_cast<game::other::GamePoltSelect>(
        qxgame::core::PoltSystem::defaultPoltSelectClass(step.document_element(), [](pugi::xml_node) {})));
    EXPECT_EQ(run.mudrik->core()->runderType(), "low");
    EXPECT_FALSE(run.mudrik->core()->stats());  // shown by the debug start, hidden by the game

    // The project is still loading: nothing has run Game::init, and every maker it uses is there.
    ASSERT_FALSE(Game::bagData);
    // A reference, so the wrapper set below lands in Game itself; inner keeps the former maker,
    // without which the wrapper would call itself.
    auto& m = Game::makers;
    EXPECT_TRUE(m.killData && m.taskData && m.menuData && m.monsterDropData && m.monsterAttrData &&
                m.localUserData && m.startFileWorker && m.getShareInviteNum && m.setBackgroundConfig);
    EXPECT_TRUE(game::utils::FileUtils::program);
    int made = 0;
    auto inner = m.localUserData;
    m.localUserData = [&] {
        ++made;
        return inner();
    };
    ASSERT_TRUE(inCampsite());
    // Shows that the way to the campsite went through the maker as set here and did not put
    // another back first.
    EXPECT_GE(made, 1);
    // The game's AI library answers scripts by its global name.
    EXPECT_TRUE(platform::runtime::toBoolean(qxgame::script::Script::eval("AI2.ceshi(true)")));
    EXPECT_TRUE(DataCore::assetsMap->backgroundConfig.get("forest").isArray());
}

// Each answer of the save fetch that lets the road go on to the user id and the campsite.
struct FetchCase {
    const char* name;
    bool uuidFile;
    const char* save;
    const char* serverSave;  // what "userdata.php" holds for the uuid
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

struct BootFetch : Boot, ::testing::WithParamInterface<FetchCase> {};

TEST_P(BootFetch, GoesOnToTheCampsite) {
    auto& c = GetParam();
    writeSave(Json::parse(c.save));
    // The user id file is left out in each case, so the id 42 can only come from get_user_id.
    writeIds(c.uuidFile, false);
    server.reply("create_uuid", 200, R"({"code":200,"data":"u-9","msg":""})");
    // The server's save is itself JSON text inside a JSON field, so it goes in as a string and not
    // as a nested object.
    server.reply("userdata", 200, Json{{"code", 200}, {"data", c.serverSave}}.dump());
    server.reply("get_user_id", 200, R"({"code":200,"data":{"id":42}})");
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    EXPECT_TRUE(onRoot<game::view::NetWorkErrorView>().empty());
    EXPECT_EQ(Game::USERID(), 42);
    EXPECT_EQ(server.count("get_user_id"), 1);
    // No case's save, local or remote, holds openTimes, so one start has to leave 1.
    EXPECT_EQ(stored()["openTimes"], 1);
}

// Three ways past the fetch: no uuid yet, with create_uuid ready to give one; a uuid but a local
// save without it, so the server's copy counts; a save whose uuid matches the u-1 that writeIds
// put on the device.
INSTANTIATE_TEST_SUITE_P(Answers, BootFetch,
                         ::testing::Values(FetchCase{"NewPlayer", false, "{}", "{}"},
                                           FetchCase{"ServerCopy", true, "{}", R"({"role_name":"阿甘"})"},
                                           FetchCase{"LocalSaveIsThePlayers", true, R"({"uuid":"u-1"})",
                                                     "{}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boot, TheServerCopyIsRestoredIntoTheStoredSave) {
    writeIds(true, true);
    server.reply("userdata", 200, Json{{"code", 200}, {"data", R"({"role_name":"阿甘"})"}}.dump());
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    EXPECT_EQ(stored()["role_name"], "阿甘");
    // The server's copy has no uuid, so this one was added from the device's id file.
    EXPECT_EQ(stored()["uuid"], "u-1");
    // The restore raised the reset flag; the first world cleared it.
    EXPECT_FALSE(Game::isResetAll);
}

// A device with a uuid, a save without one and no server: the player chooses.
TEST_F(Boot, ARefusedFetchWaitsForRetryOrIgnore) {
    writeIds(true, true);
    platform::net::Settings::set("server_address", FakeServer::refusedAddress());
    ASSERT_TRUE(start());
    ASSERT_TRUE(run.frameUntil([&] { return errorView(); }));
    EXPECT_EQ(textOf(*errorView()),
              "您存在一个网络存档，请确保网络良好进行读取存档。\n注意：如果选择忽略，您的存档将永久丢失！");
    run.frames(90);
    EXPECT_TRUE(errorView());
    EXPECT_EQ(BootRun::worldName(), "");

    // Still down: the old view goes, one new one stands.
    auto* first = errorView();
    press(first->retryButton());
    // The old view may be gone by now, so first is only compared, never followed.
    ASSERT_TRUE(run.frameUntil([&] { return errorView() && errorView() != first; }));
    EXPECT_EQ(onRoot<game::view::NetWorkErrorView>().size(), 1u);

    // Back: the server's copy comes in and the view is gone.
    platform::net::Settings::set("server_address", server.fake.address());
    server.reply("userdata", 200, Json{{"code", 200}, {"data", R"({"role_name":"阿甘"})"}}.dump());
    // A weak pointer, so the test does not itself keep the view alive.
    std::weak_ptr<platform::display::DisplayObject> last =
        std::static_pointer_cast<platform::display::DisplayObject>(errorView()->shared_from_this());
    press(errorView()->retryButton());
    // No frame has run since the press, so the view must go at once and not when the answer
    // arrives.
    EXPECT_TRUE(last.expired() || last.lock()->disposed());
    ASSERT_TRUE(inCampsite());
    EXPECT_TRUE(onRoot<game::view::NetWorkErrorView>().empty());
    EXPECT_EQ(stored()["role_name"], "阿甘");
}

TEST_F(Boot, IgnoringDropsTheUuidAndAsksForTheUserId) {
    writeIds(true, false);
    // A 503 fails the fetch at the HTTP level, unlike the refused connection of the test above,
    // and leads to the same view.
    server.reply("userdata", 503, "");
    server.reply("get_user_id", 200, R"({"code":200,"data":{"id":42}})");
    ASSERT_TRUE(start());
    ASSERT_TRUE(run.frameUntil([&] { return errorView(); }));
    EXPECT_EQ(server.count("get_user_id"), 0);
    press(errorView()->ignoreButton());
    EXPECT_FALSE(std::filesystem::exists(run.uuidFile()));
    EXPECT_TRUE(onRoot<game::view::NetWorkErrorView>().empty());
    ASSERT_TRUE(inCampsite());
    EXPECT_EQ(server.count("get_user_id"), 1);
    // The player chose the local save: it goes up.
    EXPECT_EQ(server.count("userdata", "SAVE"), 1);
}

// The mend: a start-up that failed never knew whether the server holds the player's save, so
// the stored one, perhaps a fresh local save, stays off the server.
TEST_F(Boot, AFailingStartGoesStraightToTheGameAndUploadsNothing) {
    writeIds(true, true);
    ASSERT_TRUE(start());
    // Set after start(), which fills the makers, and before the frames in which the game's data is
    // built, so the throw hits the middle of start-up.
    Game::makers.killData = []() -> std::shared_ptr<game::data::KillBook> {
        throw std::runtime_error("broken kill book");
    };
    ASSERT_TRUE(inCampsite());
    EXPECT_TRUE(onRoot<game::view::NetWorkErrorView>().empty());
    bool logged = false;
    for (auto& l : run.sdk.ext->lines()) logged |= l == "sendLog(0:broken kill book)";
    EXPECT_TRUE(logged);
    // Deactivation normally uploads the stored save, so it is raised here to show that it stays
    // silent after a failed start.
    run.host.events().dispatchEventWith(platform::input::EventType::DEACTIVATE);
    run.frames(5);
    EXPECT_EQ(server.count("userdata"), 0);
    EXPECT_EQ(server.count("get_user_id"), 0);
}

TEST_F(Boot, DeactivationUploadsTheStoredSaveNotTheMemory) {
    writeSave(Json{{"uuid", "u-1"}});
    writeIds(true, true);
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    // Start-up may upload on its own, so only the difference counts.
    int before = server.count("userdata", "SAVE");
    // Changes the value in memory without storing it, which is what sets the two apart below.
    DataCore::updateValue("unsaved", platform::runtime::Value(1));
    run.host.events().dispatchEventWith(platform::input::EventType::DEACTIVATE);
    run.frames(2);
    ASSERT_EQ(server.count("userdata", "SAVE"), before + 1);
    Json up = server.lastUpload();
    EXPECT_EQ(up["openTimes"], 1);
    EXPECT_FALSE(up.contains("unsaved"));
    run.host.events().dispatchEventWith(platform::input::EventType::ACTIVATE);
    run.frames(2);
    EXPECT_EQ(BootRun::worldName(), "campsite");
}

TEST_F(Boot, TheNicknameIsMarkedSentOnlyWhenTheServerTookIt) {
    // The save has a nickname and no isUpdateName mark, which is what makes the start send it.
    writeSave(Json{{"role_name", "阿甘"}, {"uuid", "u-1"}});
    writeIds(true, true);
    server.reply("update_nick_name", 200, R"({"code":200})");
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    EXPECT_EQ(server.count("update_nick_name"), 1);
    EXPECT_EQ(stored()["isUpdateName"], true);
}

TEST_F(Boot, AFailedNicknameUploadIsTriedAgainNextStart) {
    writeSave(Json{{"role_name", "阿甘"}, {"uuid", "u-1"}});
    writeIds(true, true);
    server.reply("update_nick_name", 444, "");
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    // One try per start; the missing mark is what lets the next start try again.
    EXPECT_EQ(server.count("update_nick_name"), 1);
    EXPECT_FALSE(stored().contains("isUpdateName"));
}

TEST_F(Boot, MusicStartsAtHalfAndMutedEffectsStaySilent) {
    writeSave(Json{{"bg_sound_volume", 0.8}, {"sound_volume", 0}});
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    // The saved 0.8 does not survive: start-up writes 0.5 over it.
    EXPECT_EQ(stored()["bg_sound_volume"], 0.5);
    EXPECT_EQ(platform::audio::Mixer::volume(), 0);
}

TEST_F(Boot, TheBackKeyAsksTheSdkToExitAndTheRunGoesOn) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    platform::input::KeyboardEvent back(platform::input::EventType::KEY_DOWN, platform::input::KeyCode::BACK);
    run.host.events().dispatchEvent(back);
    // The game marks the key as handled and asks the SDK to leave; here the SDK just notes the
    // call, so frames go on.
    EXPECT_TRUE(back.defaultPrevented);
    EXPECT_EQ(run.sdk.ext->count("exit"), 1);
    run.frames(30);
    EXPECT_EQ(BootRun::worldName(), "campsite");
}

TEST_F(Boot, EveryWorldGetsTheBackdropAndTheHudAndOnlyLaterLoadsShowTheLoadingView) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    EXPECT_EQ(game::view::LoadingView::loadingtimes(), 0);
    // Run for both worlds. An ASSERT in here leaves only the lambda, not the test.
    auto check = [&] {
        auto root = run.mudrik->core()->root();
        // Child 0 is drawn first and so lies behind everything; the world's index has to be above
        // it.
        auto* quad = dynamic_cast<platform::display::Quad*>(root->getChildAt(0));
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->color(), 0x222F88u);
        EXPECT_EQ(quad->width(), 1000);
        auto world = GameCore::currentWorld();
        EXPECT_GT(root->getChildIndex(world.get()), 0);
        ASSERT_TRUE(run.main().gameState());
        EXPECT_TRUE(std::dynamic_pointer_cast<game::view::GameStateView>(run.main().gameState()));
        EXPECT_EQ(world->state(), run.main().gameState());
        EXPECT_EQ(run.main().gameState()->parent(), root.get());
    };
    check();

    // A leftover spoils entry and the reset flag, both of which the next world has to clear.
    qxgame::data::SpoilsRefresh::singleton().put("forest1_3", platform::runtime::Value::object({}));
    Game::isResetAll = true;
    run.mudrik->core()->loadTMXMap("forest1.tmx", std::string("forest1_start"));
    // The view is up as soon as the load is asked for, before another frame runs.
    EXPECT_EQ(onRoot<game::view::LoadingView>().size(), 1u);
    ASSERT_TRUE(run.frameUntil([] { return BootRun::worldName() == "forest1"; }));
    check();
    EXPECT_EQ(game::view::LoadingView::loadingtimes(), 1);
    EXPECT_FALSE(Game::isResetAll);
    EXPECT_EQ(qxgame::data::SpoilsRefresh::singleton().size(), 0u);
}

// Game data reaches the running hero through the slots the start-up fills: a harmful dish hurts
// it by the hero's own rule, a learned recipe refreshes its permanent bonus.
TEST_F(Boot, TheHeroSlotsReachTheGamesHero) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(inCampsite());
    auto hero = std::dynamic_pointer_cast<game::role::GQQRole>(GameCore::currentWorld()->role());
    ASSERT_TRUE(hero);
    int hp = hero->hp();
    game::data::hooks().hurtHero(10);
    EXPECT_EQ(hero->hp(), hp - 10);
    EXPECT_EQ(hero->godNumber(), 16);
    // No frame runs between the two hits, so godNumber has not run down from 16 and the hit points
    // stay at hp - 10.
    game::data::hooks().hurtHero(10);
    EXPECT_EQ(hero->hp(), hp - 10) << "protected after the first";
    // Emptied first, so the single gqqBuff found afterwards must come from updateAttackUp.
    hero->attribute->buffs.clear();
    game::data::hooks().updateAttackUp();
    EXPECT_EQ(hero->attribute->getBuffCount("gqqBuff"), 1);
}

// An older store document still has the plain bottom where the warehouse wants its 9-slice
// frame; start-up rewrites that element.
TEST_F(Boot, TheOldProfiteersBottomIsRewritten) {
    ASSERT_TRUE(start());
    // Builds an old document: the image to be rewritten sits at children[1], children[0], and only
    // its name varies.
    auto doc = [](const char* name) {
        return Json{
            {"version", "2.0"},
            {"layout",
             {{"cls", "Sprite"},
              {"children",
               {{{"cls", "Quad"}},
                {{"cls", "Sprite"}, {"children", {{{"cls", "Image"}, {"params", {{"name", name}}}}}}}}}}}};
    };
    auto store = DataCore::otherStore();
    // Put in after start() and before the campsite, because the rewrite happens on the way there.
    store->addJson("profiteersView", std::make_shared<const Json>(doc("com_bottom")));
    ASSERT_TRUE(inCampsite());
    // Fetched anew, since the document put in is const and the rewritten one is what the store now
    // hands out.
    Json el = store->getJson("profiteersView")->at("layout")["children"][1]["children"][0];
    EXPECT_EQ(el["cls"], "Scale9Image");
    EXPECT_EQ(el["params"]["textureName"], "storage_bottom");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(el["params"]["scale9Grid"], (Json{112, 118, 149, 157}));
    EXPECT_EQ(el["params"]["scaleX"], 1.4);
    EXPECT_EQ(el["params"]["y"], 1.16);
}
