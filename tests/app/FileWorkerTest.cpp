/*
 * Sends archives and byte strings to the file worker through FileUtils and checks what lands on
 * disk, what is logged and what is reported back. The fixture registers and starts the worker,
 * gathers the unzip reports in zipped and ends the worker after each test. The work is
 * asynchronous, so a test that needs its outcome calls pumpUntil until the expected number of
 * reports is in and only then looks at files or the trace. The rule that turns an entry name into
 * a path is also checked alone, through entryTarget.
 */
#include "app/FileWorker.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include "game/utils/FileUtils.hpp"
#include "platform/assets/MainThread.hpp"
#include "support/platform/Support.hpp"

using game::utils::FileUtils;
using game::utils::WorkerMessage;
using platform::assets::pumpUntil;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// An archive of the given entries, as bytes; a name ending in "/" is a folder entry.
std::string makeZip(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& entries) {
    auto path = dir / "made.zip";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (auto& [name, content] : entries) {
        if (name.back() == '/') {
            zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close, so content must outlive the loop; it does, as it refers into entries.
        zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
        zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    return readText(path);
}

struct Worker : ::testing::Test {
    TempDir dir;
    TraceCapture trace;
    std::vector<WorkerMessage> zipped;
    Worker() {
        app::registerFileWorker();
        FileUtils::init();
        // The callbacks are static and this one captures the fixture, so the destructor has to
        // clear them before the next test builds its own.
        FileUtils::onZipByte = [this](const WorkerMessage& m) { zipped.push_back(m); };
    }
    ~Worker() override {
        FileUtils::terminate();
        FileUtils::onZipByte = nullptr;
        FileUtils::onSaved = nullptr;
        FileUtils::program = nullptr;
    }
};

}  // namespace

TEST_F(Worker, UnpacksEachEntryBelowTheFolderAfterTheCut) {
    auto target = dir / "storage";
    fs::create_directories(target);
    // The cut drops everything up to two characters past the first slash: x/yfile.txt has its
    // slash at 1, so the path starts at 3 and reads file.txt. Without a slash one character goes,
    // which makes op.txt of top.txt.
    std::string bytes = makeZip(dir, {
                                         {"assets//data/appversion.xml", "1018"},
                                         {"assets//map/a.tmx", "<map/>"},
                                         {"x/yfile.txt", "one-letter folder"},
                                         {"top.txt", "no folder"},
                                         {"assets//", ""},
                                         {"d/x../evil", "escape"},
                                         {"r///tmp/abs", "absolute"},
                                     });
    FileUtils::unzip(bytes, target.string());
    // Seven counts the bare folder entry and the two refused ones as well.
    ASSERT_TRUE(pumpUntil([&] { return zipped.size() == 7; }));

    EXPECT_EQ(readText(target / "data/appversion.xml"), "1018");
    EXPECT_EQ(readText(target / "map/a.tmx"), "<map/>");
    EXPECT_EQ(readText(target / "file.txt"), "one-letter folder");
    EXPECT_EQ(readText(target / "op.txt"), "no folder");
    // Refused and logged, yet still reported, so that a progress count reaches its end.
    EXPECT_FALSE(fs::exists(dir / "evil"));
    EXPECT_FALSE(fs::exists(target / ".." / "evil"));
    EXPECT_TRUE(trace.contains("d/x../evil"));
    EXPECT_TRUE(trace.contains("r///tmp/abs"));
    for (size_t i = 0; i < zipped.size(); ++i) {
        EXPECT_EQ(zipped[i].type, "zipbyte");
        EXPECT_EQ(zipped[i].index, static_cast<int32_t>(i + 1));
        EXPECT_EQ(zipped[i].all, 7);
    }
    EXPECT_EQ(zipped[0].filename, "assets//data/appversion.xml");
    EXPECT_EQ(zipped[5].filename, "d/x../evil");
    EXPECT_TRUE(trace.contains("压缩资源：assets//map/a.tmx"));
}

// An empty result means the entry is not to be written: nothing left after the cut (a/b), a folder
// (a//dir/), an absolute rest (a///etc/passwd), or a step upward, with backslashes counted as
// separators too.
TEST_F(Worker, EntryTargets) {
    fs::path f = "/base";
    struct Case {
        const char* name;
        std::optional<fs::path> want;
    } cases[] = {
        {"a//b/c.png", fs::path("/base/b/c.png")},
        {"a/bc.png", fs::path("/base/c.png")},
        {"abc.png", fs::path("/base/bc.png")},
        {"a/", std::nullopt},
        {"a/b", std::nullopt},
        {"a", std::nullopt},
        {"a//dir/", std::nullopt},
        {"d/x../evil", std::nullopt},
        {"a//b/../../up", std::nullopt},
        {"a///etc/passwd", std::nullopt},
        {"a//b\\..\\c", std::nullopt},
        {"a//..", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(app::FileWorker::entryTarget(f, c.name), c.want) << c.name;
}

TEST_F(Worker, SavesFilesAndSaysSo) {
    std::vector<std::string> saved;
    FileUtils::onSaved = [&](const std::string& url) { saved.push_back(url); };
    auto target = (dir / "out/one.bin").string();
    // The explicit length keeps the leading zero byte; without it the string would be empty.
    FileUtils::saveAysn(target, std::string("\0\x01\x02", 3));
    ASSERT_TRUE(pumpUntil([&] { return saved.size() == 1; }));
    EXPECT_EQ(saved[0], target);
    EXPECT_EQ(readText(target), std::string("\0\x01\x02", 3));
    EXPECT_TRUE(trace.contains("保存结束！"));
}

TEST_F(Worker, ABrokenArchiveReportsNothingAndTheWorkerGoesOn) {
    FileUtils::unzip("not an archive", dir.path().string());
    std::vector<std::string> saved;
    FileUtils::onSaved = [&](const std::string& url) { saved.push_back(url); };
    // Sent after the bad archive, so its report shows that the worker outlived the failure.
    FileUtils::saveAysn((dir / "after.txt").string(), "x");
    ASSERT_TRUE(pumpUntil([&] { return saved.size() == 1; }));
    EXPECT_TRUE(zipped.empty());
}

TEST_F(Worker, StartsOncePerRunUntilTerminated) {
    auto channel = FileUtils::mainToWorker;
    // A second init while the worker runs keeps the channel; terminate empties it, and the next
    // init makes a different one.
    FileUtils::init();
    EXPECT_EQ(FileUtils::mainToWorker, channel);
    FileUtils::terminate();
    EXPECT_FALSE(FileUtils::running());
    EXPECT_FALSE(FileUtils::mainToWorker);
    FileUtils::init();
    EXPECT_TRUE(FileUtils::running());
    EXPECT_NE(FileUtils::mainToWorker, channel);
}

// Links already in the folder never carry an entry outside it; an entry past the size cap is
// refused whole, leaving nothing behind; both are still reported.
TEST_F(Worker, RefusesLinksAndEntriesPastTheSizeCap) {
    auto target = dir / "storage", outside = dir / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    writeText(outside / "kept.txt", "mine");
    // After the cut a//linked/new.txt becomes linked/new.txt, which would follow this link and
    // land in outside.
    fs::create_directory_symlink(outside, target / "linked");
    fs::create_symlink(outside / "kept.txt", target / "file.txt");
    auto savedCap = app::FileWorker::maxEntryBytes;
    // The cap is static, so the old value is kept and put back below; at 1000 the 5000 bytes of
    // big.bin are refused and the 4 of small.txt pass.
    app::FileWorker::maxEntryBytes = 1000;
    std::string bytes = makeZip(dir, {
                                         {"a//linked/new.txt", "through a folder link"},
                                         {"a//file.txt", "through a file link"},
                                         {"a//big.bin", std::string(5000, 'b')},
                                         {"a//small.txt", "fine"},
                                     });
    FileUtils::unzip(bytes, target.string());
    ASSERT_TRUE(pumpUntil([&] { return zipped.size() == 4; }));
    app::FileWorker::maxEntryBytes = savedCap;
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_EQ(readText(outside / "kept.txt"), "mine");
    EXPECT_FALSE(fs::exists(target / "big.bin"));
    EXPECT_FALSE(fs::exists(target / "big.bin.part"));
    EXPECT_EQ(readText(target / "small.txt"), "fine");
    EXPECT_TRUE(trace.contains("is a link"));
    EXPECT_TRUE(trace.contains("the file is a link"));
    EXPECT_TRUE(trace.contains("larger than 1000 bytes"));
}
