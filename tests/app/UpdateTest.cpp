/*
 * Checks the asset update against a local HTTP server and throwaway folders: first the version
 * query, then the screen that downloads a zip and unpacks it. The fixture points process-wide
 * folders and settings at its own copies, and its routes record the posted fields or serve what
 * the test put in reply and archive. Answers come back as callbacks on the main thread, so the
 * tests pump that thread until a callback has set a flag or counter.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <mutex>

#include "app/FileWorker.hpp"
#include "game/utils/AppDataUpdateUtils.hpp"
#include "game/utils/FileUtils.hpp"
#include "game/utils/UpdateAssetsView.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/Json.hpp"
#include "support/platform/FakeServer.hpp"
#include "support/platform/Support.hpp"

using game::utils::AppDataUpdateUtils;
using game::utils::FileUtils;
using game::utils::UpdateAssetsView;
using platform::assets::pumpUntil;
using platform::files::Folders;
using platform::net::Settings;
using namespace testing_support;

namespace {

struct Update : ::testing::Test {
    TempDir dir;
    FakeServer server;
    // The handlers run on the HTTP server's own threads, so they lock this before they use the
    // fields below.
    std::mutex mutex;
    httplib::Params seen;
    std::string reply = R"({"url":"x"})";
    std::string archive;

    Update() {
        Folders::application() = dir / "app";
        Folders::applicationStorage() = dir / "storage";
        server.http.Post("/mudrik/get_update.php",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             std::lock_guard lock(mutex);
                             seen = req.params;
                             res.set_content(reply, "text/plain");
                         });
        server.http.Get("/update.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(archive, "application/zip");
        });
        // The routes are registered before start(), whose result is the address the code under
        // test will call.
        Settings::set("server_address", server.start());
        Settings::set("sign_update", "update_key");
        app::registerFileWorker();
    }
    // Folders, settings, mode and the FileUtils callbacks are statics that outlive the fixture;
    // left set, they would leak into the next test.
    ~Update() override {
        FileUtils::terminate();
        FileUtils::onZipByte = nullptr;
        FileUtils::program = nullptr;
        AppDataUpdateUtils::mode.clear();
        Settings::reset();
        Folders::application().clear();
        Folders::applicationStorage().clear();
    }
    // Turns the asynchronous query into a plain call. An empty optional is a valid answer, meaning
    // failure, so a separate done flag tells it from no answer yet. The callback writes to locals
    // by reference, so the wait must end before they go out of scope.
    std::optional<platform::runtime::Value> check() {
        bool done = false;
        std::optional<platform::runtime::Value> got;
        AppDataUpdateUtils::cheakUpdate([&](std::optional<platform::runtime::Value> v) {
            got = v;
            done = true;
        });
        EXPECT_TRUE(pumpUntil([&] { return done; }));
        return got;
    }
    std::string field(const char* name) {
        std::lock_guard lock(mutex);
        auto it = seen.find(name);
        // "<missing>" keeps a field that was never sent apart from one sent empty.
        return it == seen.end() ? "<missing>" : it->second;
    }
};

}  // namespace

TEST_F(Update, TheQueryCarriesVersionDigestsAndChannel) {
    writeText(dir / "app/data/assetsversion.xml", "3001");
    writeText(dir / "app/md5.data", "a.png:111,b.xml:222");
    AppDataUpdateUtils::mode = "android/curVersion";
    auto got = check();
    ASSERT_TRUE(got);
    EXPECT_EQ(platform::runtime::toJson(*got)["url"], "x");
    EXPECT_EQ(field("code"), "3001");
    // The md5.data text "a.png:111,b.xml:222" travels as a JSON object from file name to digest.
    EXPECT_EQ(platform::runtime::Json::parse(field("md5")),
              (platform::runtime::Json{{"a.png", "111"}, {"b.xml", "222"}}));
    EXPECT_EQ(field("mode"), "android/curVersion");
    // The signature is the MD5 of key, code and mode joined without separators, here
    // "update_key3001android/curVersion"; the digest list is not part of it.
    EXPECT_EQ(field("sign"), platform::crypto::md5Hex("update_key"
                                                      "3001"
                                                      "android/curVersion"));

    // A finished update's copies win.
    writeText(dir / "storage/data/assetsversion.xml", "3002");
    writeText(dir / "storage/md5.data", "a.png:333");
    check();
    EXPECT_EQ(field("code"), "3002");

    // Two ways to fail give the same empty result: a reply that is not JSON, which is also traced,
    // and a refused connection.
    reply = "<html>";
    TraceCapture trace;
    EXPECT_FALSE(check());
    EXPECT_TRUE(trace.contains("数据异常！"));
    Settings::set("server_address", FakeServer::refusedAddress());
    EXPECT_FALSE(check());
}

TEST_F(Update, TheScreenDownloadsUnpacksAndEndsOnTheLastEntry) {
    auto zipPath = dir / "u.zip";
    int err = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // libzip does not copy these buffers and reads them only in zip_close, so both strings must
    // live until then. The entry names hold "//": what follows it is the path below the storage
    // folder.
    std::string a = "3003", b = "<map/>";
    zip_file_add(z, "pkg//data/assetsversion.xml", zip_source_buffer(z, a.data(), a.size(), 0), 0);
    zip_file_add(z, "pkg//tmx/m.tmx", zip_source_buffer(z, b.data(), b.size(), 0), 0);
    zip_close(z);
    archive = readText(zipPath);

    int ended = 0;
    std::vector<std::string> texts;
    auto view = std::make_shared<UpdateAssetsView>([&] { ++ended; });
    view->download(server.address() + "/update.zip");
    // The label is sampled before the end is tested, so the text showing when the screen ends is
    // still recorded as the last one.
    ASSERT_TRUE(pumpUntil([&] {
        if (texts.empty() || texts.back() != view->loading->text()) texts.push_back(view->loading->text());
        return ended > 0;
    }));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(texts.back(), "解压:pkg//tmx/m.tmx(2/2)");
    EXPECT_EQ(readText(dir / "storage/data/assetsversion.xml"), "3003");
    EXPECT_EQ(readText(dir / "storage/tmx/m.tmx"), "<map/>");

    // A failed download ends the screen at once.
    ended = 0;
    auto failing = std::make_shared<UpdateAssetsView>([&] { ++ended; });
    TraceCapture trace;
    failing->download(FakeServer::refusedAddress() + "/update.zip");
    ASSERT_TRUE(pumpUntil([&] { return ended == 1; }));
    EXPECT_TRUE(trace.contains("载入失败！"));
}
