/*
 * Runs the client of the game's web service against a local HTTP server and checks what is sent,
 * what is answered and what stays on disk. The client works asynchronously: a test calls it, pumps
 * the main thread until the callback has filled an optional, then reads the recorded request back
 * from the server. Signatures are recomputed from the test words, so the order of the joined parts
 * is part of the contract. Id files, the shared save and the static state in Game carry over
 * between steps of one test, so the order of steps matters.
 */
#include "game/data/LocalUserData.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/platform/FakeServer.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::assets::pumpUntil;
using platform::crypto::md5Hex;
using platform::net::Settings;
using qxgame::core::DataCore;
using testing_support::FakeServer;
using testing_support::readText;
using testing_support::writeText;

namespace {

// The test words, one per request, each of the length the server agreed on.
const std::map<std::string, std::string> WORDS = {
    {"sign_create_uuid", "createuuid"}, {"sign_get_user_id", "getuserid"},
    {"sign_userdata", "userdata"},      {"sign_nick_name", "updatenickname"},
    {"sign_open_time", "updateopen"},   {"sign_record_buy", "record_buy"},
    {"sign_share_link", "sharelink"},
};

using Params = std::multimap<std::string, std::string>;

// The game server: answers each file from a table (status 200 unless told), records requests.
struct GameServer {
    FakeServer server;
    // The request handler runs on a thread of the HTTP server while the test thread fills and
    // reads the tables, so the handler and the helpers below take this lock.
    std::mutex mutex;
    std::map<std::string, std::string> replies;
    // Looked up with operator[], so a file with no entry gets 0 and is answered without a wait.
    std::map<std::string, int> delaysMs;
    // Kept in order of arrival and not cleared during a test, so counts are totals since the
    // fixture was built.
    std::vector<std::pair<std::string, Params>> seen;

    // The route's capture is the bare file name: a post to /mudrik/userdata.php is looked up as
    // "userdata.php". The address goes into the settings only after the route is in place.
    GameServer() {
        server.http.Post(R"(/mudrik/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string file = req.matches[1];
            int delay = 0;
            std::string body;
            {
                // The lock covers the bookkeeping only. The body is copied out and the lock
                // released before the sleep, so a delayed answer does not block count() or last()
                // in the meantime.
                std::lock_guard lock(mutex);
                // Recorded before the reply is looked up, so a request that ends in status 500 is
                // counted too.
                seen.emplace_back(file, Params(req.params.begin(), req.params.end()));
                delay = delaysMs[file];
                auto it = replies.find(file);
                // No entry means status 500, while an entry with an empty body is a 200 with
                // nothing in it. The tests rely on that difference.
                if (it == replies.end()) {
                    res.status = 500;
                    return;
                }
                body = it->second;
            }
            if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            res.set_content(body, "text/plain");
        });
        Settings::set("server_address", server.start());
    }
    void reply(const std::string& file, const std::string& body) {
        std::lock_guard lock(mutex);
        replies[file] = body;
    }
    size_t count(const std::string& file) {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (auto& s : seen) n += s.first == file;
        return n;
    }
    // Searches from the newest request back and returns a copy, which stays valid after the lock
    // is released. With no such request the result is empty, and field() then reports "<missing>".
    Params last(const std::string& file) {
        std::lock_guard lock(mutex);
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->first == file) return it->second;
        return {};
    }
    // True means that the server has recorded the request, not that the client has handled the
    // reply. Since n is a running total, a second request for the same file needs n = 2.
    bool waitFor(const std::string& file, size_t n = 1) {
        return pumpUntil([&] { return count(file) >= n; });
    }
};

// An absent parameter gives a visible marker, so it cannot pass for one that was sent empty.
std::string field(const Params& p, const std::string& name) {
    auto it = p.find(name);
    return it == p.end() ? "<missing>" : it->second;
}

// Members are built in the order written and destroyed in reverse: the temporary folder exists
// before the services that use it, and the client is gone before the server it talks to.
struct Client : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    testing_support::TraceCapture trace;
    GameServer server;
    LocalUserData client;
    // Worked out after the services member has been built. The client's two id files, uuid and
    // userid, are expected here.
    std::filesystem::path ids = platform::files::Folders::documents() / "com.tavelmoor.plomvane";

    // Sign words and device answers are set before the services start, so they are in place for
    // whatever reads them from then on.
    Client() {
        for (auto& [name, word] : WORDS) Settings::set(name, word);
        services.sdk.ext->answers["getDeviceId"] = platform::runtime::Value(std::string("dev-1"));
        services.sdk.ext->answers["getChannel"] = platform::runtime::Value(std::string("vivo"));
        services.start();
    }
    // The body runs before the members are destroyed, so the captured log can still be read. The
    // match is on substrings: a log line naming userdata.php would fail as well, because it
    // contains the word "userdata".
    ~Client() override {
        // Whatever happened, no sign word reached the log.
        for (auto& line : trace.lines())
            for (auto& [name, word] : WORDS) EXPECT_EQ(line.find(word), std::string::npos) << line;
    }
    // Puts a registered device on disk without a server call. The save itself is left alone, so it
    // still lacks the uuid unless the test adds it.
    void player(const std::string& uuid, int id) {
        writeText(ids / "uuid", uuid);
        writeText(ids / "userid", std::to_string(id));
    }
    // Pumps until the callback has filled the slot. Callers assert the result, because reading an
    // empty optional afterwards would be undefined.
    template <class T>
    static bool wait(const std::optional<T>& slot) {
        return pumpUntil([&] { return slot.has_value(); });
    }
};

}  // namespace

TEST_F(Client, AFirstStartRegistersTheDevice) {
    server.reply("create_uuid.php", R"({"code":200,"data":"U-1","msg":"77"})");
    std::optional<int32_t> code;
    std::optional<std::string> uuidThen;
    int32_t idThen = 0;
    // The ids are read inside the callback, not after the wait, to prove that they are already set
    // when the answer is delivered.
    client.getLocalSaveData([&](int32_t c) {
        code = c;
        uuidThen = Game::UUID();
        idThen = Game::USERID();
    });
    ASSERT_TRUE(wait(code));
    EXPECT_EQ(*code, LocalUserData::NEW_GAME);
    // Whoever goes on from the answer finds the ids on file.
    EXPECT_EQ(uuidThen, "U-1");
    EXPECT_EQ(idThen, 77);
    auto p = server.last("create_uuid.php");
    std::string config = LocalUserData::platformName();
    EXPECT_EQ(field(p, "uuid"), "dev-1");
    EXPECT_EQ(field(p, "config"), config);
    EXPECT_EQ(field(p, "channel"), "vivo");
    // Adjacent literals join before the plus sign, so the hashed text is "createuuiddev-1"
    // followed by the platform name, without separators.
    EXPECT_EQ(field(p, "sign"), md5Hex("createuuid"
                                       "dev-1" +
                                       config));
    EXPECT_EQ(readText(ids / "uuid"), "U-1");
    EXPECT_EQ(readText(ids / "userid"), "77");
    EXPECT_EQ(DataCore::shareData->data()["uuid"], "U-1");
}

TEST_F(Client, AFailedRegistrationStillStartsANewGame) {
    // Well formed apart from its length, so only the size of the 100000 letter id can be the
    // reason for turning it down.
    std::string huge = R"({"code":200,"data":")" + std::string(100000, 'a') + "\"}";
    for (std::string body :
         {std::string(R"({"code":500,"data":"x"})"), std::string("<html>"), std::string(),
          std::string(R"({"code":200,"data":"a b"})"), std::string(R"({"code":200,"data":"../x"})"), huge}) {
        server.reply("create_uuid.php", body);
        std::optional<int32_t> code;
        client.getLocalSaveData([&](int32_t c) { code = c; });
        ASSERT_TRUE(wait(code));
        EXPECT_EQ(*code, LocalUserData::NEW_GAME) << body;
        EXPECT_TRUE(DataCore::shareData->data()["uuid"].is_null()) << body;
        // Also what keeps the loop going: with no uuid on file, the next body meets a first start
        // again.
        EXPECT_FALSE(std::filesystem::exists(ids / "uuid"));
    }
}

TEST_F(Client, ADeviceWithItsOwnSaveKeepsIt) {
    player("U-1", 77);
    // The uuid in the save matches the one on file. Without this line the same id files lead to a
    // query to the server, as in the restore test below.
    DataCore::shareData->data()["uuid"] = "U-1";
    std::optional<int32_t> code;
    client.getLocalSaveData([&](int32_t c) { code = c; });
    ASSERT_TRUE(code);  // at once, no request
    EXPECT_EQ(*code, LocalUserData::IN_GAME);
}

TEST_F(Client, TheServerCopyIsRestoredWhenTheDeviceLostItsSave) {
    player("U-1", 77);
    // gameGold is in both trees and openTimes only in the local one, so the result shows a merge:
    // 900 replaces 5, while 3 survives.
    DataCore::shareData->data()["gameGold"] = 5;
    DataCore::shareData->data()["openTimes"] = 3;
    std::string tree = R"({"gameGold":900,"role_name":"阿丘"})";
    // The data field is a string holding JSON, not a nested object, so dump() escapes its quotes
    // and the client has to parse twice.
    server.reply("userdata.php", platform::runtime::Json({{"code", 200}, {"data", tree}}).dump());
    std::optional<int32_t> code;
    client.getLocalSaveData([&](int32_t c) { code = c; });
    ASSERT_TRUE(wait(code));
    EXPECT_EQ(*code, LocalUserData::GET_GAME_OK);

    auto p = server.last("userdata.php");
    EXPECT_EQ(field(p, "userdata"), "none");
    EXPECT_EQ(field(p, "func"), "GET");
    // Three zeros joined into "000". If one parameter were absent, "<missing>" would appear in the
    // text and the check would fail.
    EXPECT_EQ(field(p, "diamond") + field(p, "money") + field(p, "gametime"), "000");
    EXPECT_EQ(field(p, "id"), "77");
    EXPECT_EQ(field(p, "appVersion"), "1017");
    // No assets version file has been written in this test, and the parameter is left out instead
    // of being sent empty.
    EXPECT_EQ(p.count("version"), 0u);
    EXPECT_EQ(field(p, "sign"), md5Hex("userdata"
                                       "77"
                                       "0"
                                       "0"
                                       "0"
                                       "U-1"
                                       "none"
                                       "GET"));

    // Copied key by key over the stored save, kept on disk, and the game made again from it.
    auto onDisk = platform::runtime::Json::parse(readText(DataCore::shareData->path()));
    EXPECT_EQ(onDisk["gameGold"], 900);
    EXPECT_EQ(onDisk["uuid"], "U-1");
    EXPECT_EQ(onDisk["openTimes"], 3);
    EXPECT_EQ(DataCore::getInt("gameGold"), 900);
    EXPECT_EQ(keys::roleName.get(), "阿丘");
    EXPECT_TRUE(Game::isResetAll);
    // The restored save holds 3, and making the game again counts one more start.
    EXPECT_EQ(Game::openTimes(), 4);
}

// An answer that arrives but cannot be used means a new game. A status 500 or a refused connection
// means failure, so a player whose save could not be fetched is not taken for a new one.
TEST_F(Client, TheSaveQueryFallsBackToANewGameOrFails) {
    player("U-1", 77);
    struct Case {
        const char* what;
        std::string reply;  // "" for no answer from the server at all
        int32_t code;
    } cases[] = {
        {"other code", R"({"code":300,"data":"{}"})", LocalUserData::NEW_GAME},
        {"not JSON", "Fatal error", LocalUserData::NEW_GAME},
        {"data not JSON", R"({"code":200,"data":"{broken"})", LocalUserData::NEW_GAME},
        {"no data", R"({"code":200})", LocalUserData::NEW_GAME},
        {"data not an object", R"({"code":200,"data":"[1,2]"})", LocalUserData::NEW_GAME},
        {"server failed", "", LocalUserData::GET_GAME_FAIL},
    };
    for (auto& c : cases) {
        {
            // Removes the reply of the case before, so that the last row gets status 500 and not
            // an old body.
            std::lock_guard lock(server.mutex);
            server.replies.erase("userdata.php");
        }
        if (!c.reply.empty()) server.reply("userdata.php", c.reply);
        std::optional<int32_t> code;
        client.getLocalSaveData([&](int32_t v) { code = v; });
        ASSERT_TRUE(wait(code)) << c.what;
        EXPECT_EQ(*code, c.code) << c.what;
        // The save must stay without a uuid, and the next case depends on it: with a matching uuid
        // the client would answer at once and not ask the server.
        EXPECT_FALSE(DataCore::shareData->data().contains("uuid")) << c.what;
    }
    Settings::set("server_address", FakeServer::refusedAddress());
    std::optional<int32_t> code;
    client.getLocalSaveData([&](int32_t v) { code = v; });
    ASSERT_TRUE(wait(code));
    EXPECT_EQ(*code, LocalUserData::GET_GAME_FAIL);
}

TEST_F(Client, UserIdAnswers) {
    std::optional<std::pair<int32_t, int32_t>> got;
    int32_t idThen = 0;
    auto ask = [&] {
        // Clears the previous answer, otherwise the wait would end at once on an old result.
        got.reset();
        client.getUserID2([&](int32_t c, int32_t id) {
            got = std::pair{c, id};
            idThen = Game::USERID();
        });
        return wait(got);
    };
    ASSERT_TRUE(ask());  // no uuid: at once
    EXPECT_EQ(*got, std::pair(404, -1));
    EXPECT_EQ(server.count("get_user_id.php"), 0u);

    writeText(ids / "uuid", "U-1");
    struct Case {
        const char* reply;
        // An error code from the server is passed on, as with 500. A reply that cannot be read or
        // has no id becomes 404, and the id is -1 in both cases. The successful row stands last
        // because it leaves a user id on file.
        std::pair<int32_t, int32_t> want;
    } cases[] = {
        {R"({"code":500})", {500, -1}},
        {"nonsense", {404, -1}},
        {R"({"code":200,"data":{}})", {404, -1}},
        {R"({"code":200,"data":{"id":42}})", {200, 42}},
    };
    for (auto& c : cases) {
        server.reply("get_user_id.php", c.reply);
        ASSERT_TRUE(ask());
        EXPECT_EQ(*got, c.want) << c.reply;
    }
    auto p = server.last("get_user_id.php");
    EXPECT_EQ(field(p, "uuid"), "U-1");
    EXPECT_EQ(field(p, "sign"), md5Hex("getuserid"
                                       "U-1"));
    EXPECT_EQ(readText(ids / "userid"), "42");
    EXPECT_EQ(idThen, 42);  // on file before the caller goes on
}

TEST_F(Client, TheSaveUploadSendsTheStoredTree) {
    server.reply("userdata.php", R"({"code":200})");
    server.reply("update_open_time.php", R"({"code":200})");
    writeText(ids / "uuid", "U-1");
    client.save(platform::runtime::fromJson(DataCore::shareData->data()));
    client.openTimes(1);  // a marker: once it arrives, an upload sent before it would have too
    ASSERT_TRUE(server.waitFor("update_open_time.php"));
    EXPECT_EQ(server.count("userdata.php"), 0u) << "no user id yet";

    writeText(ids / "userid", "77");
    // Drops the value held in Game, so that the id is taken from the file just written.
    Game::_userID.reset();
    DataCore::shareData->data()["gameGold"] = 12;
    keys::onlineGameTime.set(360);
    Game::bagData->addDiamond(30);
    Game::bagData->addTotalMoney(6);
    writeText(platform::files::Folders::application() / "data/assetsversion.xml", "2003");
    // Taken after the gold, time and bag changes, so it is the same text that the save call below
    // has to send.
    std::string sent =
        platform::runtime::stringifyJson(platform::runtime::fromJson(DataCore::shareData->data()));
    client.save(platform::runtime::fromJson(DataCore::shareData->data()));
    ASSERT_TRUE(server.waitFor("userdata.php"));
    // The server has the request before the client has the reply, so the test also waits for the
    // log line that reports the finished save.
    ASSERT_TRUE(pumpUntil([&] { return trace.contains("存档完成！"); }));
    auto p = server.last("userdata.php");
    EXPECT_EQ(field(p, "userdata"), sent);
    EXPECT_EQ(platform::runtime::Json::parse(field(p, "userdata"))["gameGold"], 12);
    EXPECT_EQ(field(p, "func"), "SAVE");
    EXPECT_EQ(field(p, "diamond"), "30");
    EXPECT_EQ(field(p, "money"), "6");
    EXPECT_EQ(field(p, "gametime"), "360");
    EXPECT_EQ(field(p, "version"), "2003");
    EXPECT_EQ(field(p, "appVersion"), "1017");
    // Different numbers make the order visible: user id 77, game time 360, diamonds 30, money 6.
    // The hashed text starts "userdata77360306U-1", then come the tree and "SAVE".
    EXPECT_EQ(field(p, "sign"), md5Hex("userdata"
                                       "77"
                                       "360"
                                       "30"
                                       "6"
                                       "U-1" +
                                       sent + "SAVE"));
}

TEST_F(Client, NicknameOpenTimesAndOrders) {
    player("U-1", 77);
    server.reply("update_nick_name.php", R"({"code":200})");
    server.reply("update_open_time.php", "ok");
    server.reply("record_buy.php", "ok");
    std::optional<int32_t> code;
    client.createNickName("阿丘 No.1", [&](int32_t c) { code = c; });
    ASSERT_TRUE(wait(code));
    EXPECT_EQ(*code, 200);
    auto p = server.last("update_nick_name.php");
    EXPECT_EQ(field(p, "nickname"), "阿丘 No.1");
    // The name is hashed as plain text, space and Chinese characters included, and not in the
    // encoded form used for transport.
    EXPECT_EQ(field(p, "sign"), md5Hex("updatenickname"
                                       "77"
                                       "U-1"
                                       "阿丘 No.1"));

    client.openTimes(5);
    client.pushOrder("5元钻石", 1);
    ASSERT_TRUE(server.waitFor("record_buy.php"));
    ASSERT_TRUE(server.waitFor("update_open_time.php"));
    p = server.last("update_open_time.php");
    EXPECT_EQ(field(p, "opentime"), "5");
    EXPECT_EQ(field(p, "sign"), md5Hex("updateopen"
                                       "77"
                                       "U-1"
                                       "5"));
    p = server.last("record_buy.php");
    EXPECT_EQ(field(p, "goodsName"), "5元钻石");
    EXPECT_EQ(field(p, "times"), "1");
    EXPECT_EQ(field(p, "channel"), "vivo");
    // This signature has the channel where the others above have the user id.
    EXPECT_EQ(field(p, "sign"), md5Hex("record_buy"
                                       "vivo"
                                       "U-1"
                                       "5元钻石"
                                       "1"));
}

TEST_F(Client, NicknameFailuresAnswer444AndNothingWaits) {
    player("U-1", 77);
    server.reply("update_nick_name.php", R"({"code":200})");
    server.delaysMs["update_nick_name.php"] = 2000;
    std::optional<int32_t> code;
    auto started = std::chrono::steady_clock::now();
    client.createNickName("a", [&](int32_t c) { code = c; });
    // The answer takes 2 s; the call must come back long before, even on a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    // The callback runs only while the main thread is pumped, so the slot must still be empty
    // here.
    EXPECT_FALSE(code);
    ASSERT_TRUE(wait(code));  // the slow answer still arrives
    EXPECT_EQ(*code, 200);

    // An empty address and a refused connection must both reach the callback, so a caller waiting
    // for the nickname is not left hanging.
    for (std::string address : {std::string(""), FakeServer::refusedAddress()}) {
        Settings::set("server_address", address);
        code.reset();
        client.createNickName("a", [&](int32_t c) { code = c; });
        ASSERT_TRUE(wait(code));
        EXPECT_EQ(*code, LocalUserData::NICK_NAME_FAIL) << address;
    }
}

TEST_F(Client, InviteCountAndShareLink) {
    writeText(ids / "uuid", "U-1");
    struct Case {
        std::string reply;  // "-" for a refused connection
        // The rows build on each other. The first sets 5, and the unreadable reply and the refused
        // connection leave it at 5. Then 0 and 3 replace it, and the empty body sets it back to 0,
        // unlike text that is not JSON.
        int32_t want;
    } cases[] = {{R"({"data":5})", 5}, {"not json", 5},      {"-", 5},
                 {R"({"data":0})", 0}, {R"({"data":3})", 3}, {"", 0}};
    // The server's count is a running total, so it is raised only for rows that reach the server.
    // The refused row adds nothing.
    size_t asked = server.count("share.php");
    for (auto& c : cases) {
        Settings::set("server_address",
                      c.reply == "-" ? FakeServer::refusedAddress() : server.server.address());
        server.reply("share.php", c.reply);
        bool done = false;
        Game::getShareInviteNum();
        // The next pump after the reply is in has applied it.
        if (c.reply != "-") {
            ASSERT_TRUE(server.waitFor("share.php", ++asked));
        }
        // The marker's callback comes back whether the call succeeds or fails, which also gives
        // the refused row something to wait for. It writes to a local of this loop pass, so it
        // must have run before the pass ends.
        client.createNickName("marker", [&](int32_t) { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        EXPECT_TRUE(pumpUntil([&] { return Game::inviteNum == c.want; }, std::chrono::seconds(2))) << c.reply;
    }
    auto p = server.last("share.php");
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(field(p, "uuid"), "U-1");

    Settings::set("server_address", "http://game.example");
    Settings::set("landing_link", "http://t.example/abc");
    // Unlike the posted requests, the word comes last here, after the hash of the uuid and the
    // landing link.
    EXPECT_EQ(Game::shareUrl(),
              "http://game.example/mudrik/share.php?uuid=U-1&url=http://t.example/abc&sign=" +
                  md5Hex(md5Hex("U-1") + "http://t.example/abc" + "sharelink"));
    std::filesystem::remove(ids / "uuid");
    // Removing the file is not enough while Game still holds the uuid. Without one, the text
    // "null" stands in for it in both the query and the hash.
    Game::_uuid.reset();
    EXPECT_EQ(Game::shareUrl(),
              "http://game.example/mudrik/share.php?uuid=null&url=http://t.example/abc&sign=" +
                  md5Hex(md5Hex("null") + "http://t.example/abc" + "sharelink"));
}

TEST_F(Client, TheServiceMakersStartWithTheGameData) {
    player("U-1", 77);
    server.reply("update_open_time.php", "ok");
    server.reply("share.php", R"({"data":4})");
    // The makers must be registered before init(), which uses them to create the service. The
    // requests checked below come from init() itself, not from the fixture's own client.
    registerServiceMakers(Game::makers);
    Game::init();
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalUserData>(Game::localUserData));
    ASSERT_TRUE(server.waitFor("update_open_time.php"));
    EXPECT_EQ(field(server.last("update_open_time.php"), "opentime"), std::to_string(Game::openTimes()));
    EXPECT_TRUE(pumpUntil([] { return Game::inviteNum == 4; }));
}
