/*
 * Runs an asset store over files written into temporary folders: paths are queued, loadQueue
 * starts them, and the results show up only while the test pumps the main thread. Most tests go
 * through Loader, which gathers the progress ratios and failed paths and treats a last ratio of
 * exactly 1 as the end. The loaded assets are then looked up by kind and base name. Other tests
 * cover the order in which failures are reported, paths that leave the root, a store dropped in
 * mid-load, and the rules that turn a path into a name and a kind.
 */
#include <pugixml.hpp>

#include "platform/assets/AssetStore.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/assets/MainThread.hpp"
#include "platform/audio/TestOgg.hpp"
#include "platform/audio/TestWav.hpp"
#include "platform/display/PngWriter.hpp"
#include "platform/render/Screenshot.hpp"
#include "support/platform/Support.hpp"

using namespace platform::assets;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// The listener and the progress callback both capture this, so a Loader has to stay where it was
// built and outlive its loading; a copy would leave the callbacks writing into the first object.
struct Loader {
    std::shared_ptr<AssetStore> store;
    std::vector<double> ratios;
    std::vector<std::string> ioErrors;

    explicit Loader(const std::filesystem::path& root) : store(std::make_shared<AssetStore>(root)) {
        store->addEventListener(AssetStore::IO_ERROR, [this](platform::runtime::Event& e) {
            ioErrors.push_back(e.data.asString());
        });
    }
    // Compares with exactly 1, so it relies on the store ending on that value and not on a sum
    // that merely comes close.
    bool done() const { return !ratios.empty() && ratios.back() == 1; }
    // Use it once per Loader: ratios is not cleared, so on a second call done() could still see
    // the 1 of the first load and end the wait early. A failed ASSERT leaves this helper only, and
    // the calling test runs on.
    void load(const std::vector<std::string>& paths) {
        store->enqueue(paths);
        store->loadQueue([this](double r) { ratios.push_back(r); });
        ASSERT_TRUE(pumpUntil([this] { return done(); }));
    }
};

}  // namespace

TEST(AssetStore, KeysFilesByKindAndBaseNameWithRisingProgress) {
    TempDir dir;
    writeText(dir / "data/fight.xml", "<fight><role id=\"gqq1\"/></fight>");
    writeText(dir / "ui/view/fight.json", "{\"version\":\"2.0\"}");
    writeText(dir / "sound/hit.wav", testing_support::squareWav(50));
    // The length is given because the third byte is zero; built from the bare literal, the string
    // would end after two bytes and the size check of 4 below would fail.
    writeText(dir / "maps/maps.bytes", std::string("\x78\x9c\x00\x01", 4));
    writeText(dir / "notes/readme.txt", "plain");
    writeText(dir / "data/bom.xml",
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><t a=\"\xE4\xB8\xAD\"/>");
    Loader l(dir.path());
    // Two calls add to the same queue, three paths each, which makes the six counted below.
    l.store->enqueue({"data/fight.xml", "ui/view/fight.json", "sound/hit.wav"});
    l.store->enqueue({"maps/maps.bytes", "notes/readme.txt", "data/bom.xml"});
    EXPECT_EQ(l.store->numQueuedAssets(), 6u);
    // Calls loadQueue directly instead of load(), since the checks that follow need the state
    // between the start and the first pump. The queue count drops to 0 at once, while isLoading()
    // is what tells that work is pending.
    l.store->loadQueue([&](double r) { l.ratios.push_back(r); });
    EXPECT_EQ(l.store->numQueuedAssets(), 0u);
    EXPECT_TRUE(l.store->isLoading());

    // Nothing arrives outside a pump, however long the loading thread has had.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(l.ratios.empty());
    ASSERT_TRUE(pumpUntil([&] { return l.done(); }));

    // Six files give six reports, one for each, strictly rising.
    ASSERT_EQ(l.ratios.size(), 6u);
    for (size_t i = 1; i < l.ratios.size(); ++i) EXPECT_GT(l.ratios[i], l.ratios[i - 1]);
    EXPECT_EQ(l.ratios.back(), 1);
    EXPECT_FALSE(l.store->isLoading());
    EXPECT_TRUE(l.ioErrors.empty());

    // One base name, one entry of each kind.
    EXPECT_STREQ(l.store->getXml("fight")->document_element().child("role").attribute("id").value(), "gqq1");
    // The JSON and the XML are both called "fight", so the kind has to be part of the key or one
    // would replace the other.
    EXPECT_EQ((*l.store->getJson("fight"))["version"], "2.0");
    ASSERT_TRUE(l.store->getSound("hit"));
    EXPECT_NEAR(l.store->getSound("hit")->length(), 50, 1);
    // All four bytes come back, the zero included: the content is kept as raw data and is not cut
    // at a terminator.
    EXPECT_EQ(l.store->getBytes("maps")->size(), 4u);
    EXPECT_EQ(*l.store->getText("readme"), "plain");
    // The byte-order mark is not part of the document.
    EXPECT_STREQ(l.store->getXml("bom")->document_element().attribute("a").value(), "\xE4\xB8\xAD");

    // The names come back sorted, not in queue order: "bom" was queued last and is listed first.
    // In the next line the second argument narrows the list to names starting with it.
    EXPECT_EQ(l.store->names(Kind::Xml), (std::vector<std::string>{"bom", "fight"}));
    EXPECT_EQ(l.store->names(Kind::Xml, "fi"), (std::vector<std::string>{"fight"}));
    // Removal takes a kind as well as a name, so the JSON of the same name survives it.
    l.store->remove(Kind::Xml, "fight");
    EXPECT_FALSE(l.store->getXml("fight"));
    EXPECT_TRUE(l.store->has(Kind::Json, "fight"));
    l.store->purge();
    EXPECT_TRUE(l.store->names(Kind::Json).empty());
}

// A picture of solid colour, as a PNG file.
static void writePicture(const std::filesystem::path& file, int w, int h, uint32_t rgba) {
    platform::render::Pixels px;
    px.width = w, px.height = h;
    // The highest byte goes first, so 0xFF0000FF is stored as FF 00 00 FF: full red, no green, no
    // blue, full alpha.
    for (int i = 0; i < w * h; ++i)
        for (int shift : {24, 16, 8, 0}) px.rgba.push_back(static_cast<uint8_t>(rgba >> shift));
    // The folder may not exist yet, as with bg/ when sky.png is written.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::render::writePng(file, px));
}

TEST(AssetStore, AnAtlasXmlAndItsPictureMakeAnAtlasAndStayReadable) {
    TempDir dir;
    // The XML comes first in the queue: the atlas waits for its picture.
    writeText(dir / "altas/home.xml",
              "<TextureAtlas imagePath=\"home.png\"><SubTexture name=\"btn_ok\" x=\"0\" y=\"0\" width=\"4\" "
              "height=\"2\" extra=\"kept\"/></TextureAtlas>");
    writePicture(dir / "altas/home.png", 8, 8, 0xFF0000FF);
    // Width and height differ, so the height check of 5 below would notice the two being swapped.
    writePicture(dir / "bg/sky.png", 3, 5, 0x00FF00FF);
    writeText(dir / "bg/broken.png", "not a png");
    writeText(dir / "altas/lonely.xml", "<TextureAtlas><SubTexture name=\"x\"/></TextureAtlas>");
    Loader l(dir.path());
    // No picture named "lonely" is queued, so that XML has nothing to pair with when the queue
    // ends.
    l.load({"altas/home.xml", "bg/sky.png", "altas/home.png", "bg/broken.png", "altas/lonely.xml"});

    auto atlas = l.store->getTextureAtlas("home");
    ASSERT_TRUE(atlas);
    // The atlas and the store hold the same texture object, so the picture is not loaded twice.
    EXPECT_EQ(atlas->texture(), l.store->getTexture("home"));
    ASSERT_TRUE(atlas->getTexture("btn_ok"));
    EXPECT_EQ(atlas->getTexture("btn_ok")->width(), 4);
    EXPECT_EQ(atlas->attribute("btn_ok", "extra"), "kept");
    // Still an XML under the same name.
    EXPECT_STREQ(l.store->getXml("home")->document_element().name(), "TextureAtlas");
    // Pictures by name, and sub-textures of held atlases.
    EXPECT_EQ(l.store->getTexture("sky")->height(), 5);
    // No file is called btn_ok; the lookup goes on into the held atlases and returns the very
    // object the atlas gives.
    EXPECT_EQ(l.store->getTexture("btn_ok"), atlas->getTexture("btn_ok"));
    EXPECT_FALSE(l.store->getTexture("nothing"));
    // An atlas without its picture is no atlas, only an XML.
    EXPECT_FALSE(l.store->getTextureAtlas("lonely"));
    EXPECT_TRUE(l.store->getXml("lonely"));
    // Only the undecodable picture counts as an error; an atlas XML left without its picture does
    // not.
    EXPECT_EQ(l.ioErrors, std::vector<std::string>{"bg/broken.png"});

    // Removing the atlas leaves its page in place, because the picture is an entry of its own
    // under Kind::Texture.
    l.store->remove(Kind::Atlas, "home");
    EXPECT_FALSE(l.store->getTextureAtlas("home"));
    EXPECT_TRUE(l.store->getTexture("home"));
    EXPECT_EQ(l.store->names(Kind::Texture), (std::vector<std::string>{"home", "sky"}));
}

TEST(AssetStore, EmptyQueueReportsOneAtOnce) {
    TempDir dir;
    Loader l(dir.path());
    // The callback runs inside loadQueue itself, so the single report of 1 is there without a
    // pump.
    l.store->loadQueue([&](double r) { l.ratios.push_back(r); });
    EXPECT_EQ(l.ratios, std::vector<double>{1});
    EXPECT_FALSE(l.store->isLoading());
}

TEST(AssetStore, FailuresAreReportedWithTheirPathAndTheQueueStillCompletes) {
    TempDir dir;
    writeText(dir / "content/data/good.xml", "<ok/>");
    writeText(dir / "content/data/broken.xml", "<open>");
    writeText(dir / "content/data/broken.json", "{\"a\":");
    writeText(dir / "content/sound/noise.mp3", "not audio");
    writeText(dir / "secret.xml", "<secret/>");  // outside the content folder
    // The root is the inner folder, which puts secret.xml one level above it.
    Loader l(dir / "content");
    // The file does exist, so being refused cannot be confused with being absent. Three spellings
    // lead to it: from the root, "data/../../secret.xml" enters data, returns to content and then
    // climbs out to dir.
    std::string absolute = (dir / "secret.xml").string();
    l.load({"data/missing.xml", "data/broken.xml", "data/good.xml", "data/broken.json", "sound/noise.mp3",
            "../secret.xml", "data/../../secret.xml", absolute});

    EXPECT_EQ(l.ratios.back(), 1);
    EXPECT_TRUE(l.store->getXml("good"));
    EXPECT_FALSE(l.store->getXml("secret"));
    // Queue order with the one good file left out; errors() below is indexed by the same order, so
    // [3] is the sound and [5] the path through data/.
    std::vector<std::string> expected{
        "data/missing.xml",      "data/broken.xml", "data/broken.json", "sound/noise.mp3", "../secret.xml",
        "data/../../secret.xml", absolute};
    EXPECT_EQ(l.ioErrors, expected);
    ASSERT_EQ(l.store->errors().size(), expected.size());
    EXPECT_NE(l.store->errors()[0].reason.find("not found"), std::string::npos);
    EXPECT_NE(l.store->errors()[1].reason.find("not XML"), std::string::npos);
    EXPECT_EQ(l.store->errors()[3].reason, "not a sound file: sound/noise.mp3");
    EXPECT_NE(l.store->errors()[5].reason.find("leaves the content folder"), std::string::npos);
}

TEST(AssetStore, QueuesChainFromCompletionAndStoresStayIndependent) {
    TempDir dir;
    writeText(dir / "a/tmx/campsite.tmx", "<map/>");
    writeText(dir / "a/data/ai/ordinary.xml", "<ai/>");
    writeText(dir / "b/data/ordinary.xml", "<other/>");
    // Both stores load a file with the base name "ordinary"; the root element, ai or other, tells
    // whose document came back.
    Loader maps(dir / "a"), other(dir / "b");
    std::vector<double> second;
    maps.store->enqueue("tmx/campsite.tmx");
    maps.store->loadQueue([&](double r) {
        // Only the final report may start the next queue; without this return, each earlier one
        // would queue the file again.
        if (r < 1) return;
        // The next queue starts from the completion of the previous one.
        maps.store->enqueue("data/ai/ordinary.xml");
        maps.store->loadQueue([&](double r2) { second.push_back(r2); });
    });
    // This wait pumps the same main thread, so callbacks of the first store may run during it too.
    other.load({"data/ordinary.xml"});
    ASSERT_TRUE(pumpUntil([&] { return !second.empty() && second.back() == 1; }));
    EXPECT_TRUE(maps.store->getXml("campsite"));
    EXPECT_STREQ(maps.store->getXml("ordinary")->document_element().name(), "ai");
    EXPECT_STREQ(other.store->getXml("ordinary")->document_element().name(), "other");
    EXPECT_FALSE(other.store->getXml("campsite"));
}

TEST(AssetStore, StoreDroppedWhileLoadingIsLeftAlone) {
    TempDir dir;
    writeText(dir / "x.xml", "<x/>");
    // Declared outside the block, so that even a late callback would write to a living variable.
    bool called = false;
    {
        auto store = std::make_shared<AssetStore>(dir.path());
        store->enqueue("x.xml");
        store->loadQueue([&](double) { called = true; });
    }
    // Gives the loading thread time to finish, so that the pump below would deliver a result if
    // one were still bound for the dropped store.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pump();
    EXPECT_FALSE(called);
}

TEST(AssetStore, FetchTextReadsOneFileOrSaysWhy) {
    TempDir dir;
    writeText(dir / "role/gqq1.data", "<role/>");
    auto store = std::make_shared<AssetStore>(dir.path());
    std::vector<std::pair<bool, std::string>> got;
    for (auto* p : {"role/gqq1.data", "role/none.data", "../etc/passwd"})
        store->fetchText(p, [&](bool ok, std::string text) { got.emplace_back(ok, std::move(text)); });
    // Refused and missing files answer through the callback as well, so three requests always make
    // three entries, here in the order asked. On failure the text holds the reason instead of the
    // content.
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got[0], std::make_pair(true, std::string("<role/>")));
    EXPECT_FALSE(got[1].first);
    EXPECT_FALSE(got[2].first);
    EXPECT_NE(got[2].second.find("leaves the content folder"), std::string::npos);
}

TEST(AssetStore, PathRules) {
    // Only the last extension is cut, so "durian_tex.png.json" keeps ".png" in its name, and its
    // case does not matter. A dot in a folder name is no extension. "a/../b.xml" counts as not
    // contained although it would resolve inside the root.
    struct Case {
        const char* path;
        const char* base;
        Kind kind;
        bool contained;
    } cases[] = {
        {"data/fight.xml", "fight", Kind::Xml, true},
        {"project.xml", "project", Kind::Xml, true},
        {"npc/durian_tex.png.json", "durian_tex.png", Kind::Json, true},
        {"tmx/campsite.TMX", "campsite", Kind::Xml, true},
        {"bgm/campsite.mp3", "campsite", Kind::Sound, true},
        {"sound/step.OGA", "step", Kind::Sound, true},
        {"altas/home.png", "home", Kind::Texture, true},
        {"maps/maps.bytes", "maps", Kind::Bytes, true},
        {"dir.v2/noext", "noext", Kind::Bytes, true},
        {"a/../b.xml", "b", Kind::Xml, false},
        {"/etc/x.xml", "x", Kind::Xml, false},
        {"", "", Kind::Bytes, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(baseName(c.path), c.base) << c.path;
        EXPECT_EQ(kindOf(c.path), c.kind) << c.path;
        EXPECT_EQ(isContained(c.path), c.contained) << c.path;
    }
}

TEST(AssetStore, APictureThatCannotDecodeFailsAloneAndTheQueueCompletes) {
    using namespace testing_support;
    TempDir dir;
    // The first 33 bytes of a PNG are the 8-byte signature and the 25-byte header chunk (4 length,
    // 4 type, 13 data, 4 checksum), so cutting there puts the extra chunk right behind the header.
    std::string good = writePng(PngSpec(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}));
    // A text chunk claiming 2 GB, in front of the pixels of an otherwise good picture.
    writeText(dir / "pic/huge_chunk.png",
              good.substr(0, 33) + pngChunk("tEXt", "k", 0x7FFFFFFF) + good.substr(33));
    writeText(dir / "pic/good.png", good);
    Loader l(dir.path());
    l.load({"pic/huge_chunk.png", "pic/good.png"});
    EXPECT_EQ(l.ioErrors, std::vector<std::string>{"pic/huge_chunk.png"});
    ASSERT_EQ(l.store->errors().size(), 1u);
    EXPECT_NE(l.store->errors()[0].reason.find("huge_chunk.png: broken PNG"), std::string::npos)
        << l.store->errors()[0].reason;
    // The picture queued behind the broken one still arrives, and the broken one leaves no entry.
    EXPECT_EQ(l.store->names(Kind::Texture), std::vector<std::string>{"good"});
}

TEST(AssetStore, OgaFilesAreOggVorbisSoundsThatPlay) {
    TempDir dir;
    writeText(dir / "sound/step.oga", testing_support::sineOgg(300));
    Loader l(dir.path());
    l.load({"sound/step.oga"});
    EXPECT_TRUE(l.ioErrors.empty());
    auto sound = l.store->getSound("step");
    ASSERT_TRUE(sound);
    // The tolerance is a tenth of the requested length, wider than for the WAV above.
    EXPECT_NEAR(sound->length(), 300, 30);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->playing());
    channel->stop();
}
