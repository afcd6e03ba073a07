/*
 * Opens the player panel, the naming dialog and the gift-code dialog on a demo stage, with a fake
 * extension standing in for the platform SDK. A tap on a button's centre runs through the view,
 * and the test then looks at the far end: the save, the world's pause, the mixer's volume, the
 * queued tips or the calls the extension received. Assets, item data, view classes and the channel
 * answer are put in place before the services start. Tips and extension calls pile up in shared
 * lists, so tests clear them where a later check must not see earlier entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/ExchangeView.hpp"
#include "game/view/Mynews.hpp"
#include "game/view/UpdateName.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
namespace keys = game::data::keys;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

// The demo's panel documents and pictures over the game hub, whose SDK wrapper talks to the
// fake extension; a world stands behind the panel and a sound core keeps the volume.
struct PlayerPanel : ::testing::Test {
    testing_support::DemoViews views{976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    // Members are built in this order and destroyed in reverse: the services work in the
    // directory, and ext refers to an object the services hold.
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    testing_support::FakeExtension& ext = *services.sdk.ext;
    std::shared_ptr<qxgame::display::World> world;

    PlayerPanel() {
        // Hands the present source to mapAssets before the next line replaces it; swapped, both
        // names would point at the demo store.
        DataCore::mapAssets = DataCore::otherAssets;
        DataCore::otherAssets = std::make_shared<qxgame::core::StoreSource>(views.store);
        game::utils::DataConversion::conversionPropsData(views.store->getXml("props")->document_element());
        registerViewClasses();
        ext.answers["getChannel"] = Value("desktop");
        GameCore::soundCore = std::make_unique<qxgame::core::SoundCore>();
        services.start();
        // Drops tips queued up to here, so tipped() sees just what the test itself causes.
        Game::msgManage->msgList.clear();
        world = std::make_shared<qxgame::display::World>("forest1");
        GameCore::currentWorld(world);
    }
    // The mixer's volume is static and outlives the test, so a muted panel would otherwise silence
    // the tests after it. The world is detached before it is disposed.
    ~PlayerPanel() override {
        GameCore::currentWorld(nullptr);
        world->dispose();
        GameCore::soundCore = nullptr;
        platform::audio::Mixer::setVolume(1);
        DataCore::mapAssets = nullptr;
    }
    // Bounds are taken relative to the stage because the tap is given in stage coordinates. The
    // half second afterwards lets closing and opening settle before the checks.
    void tap(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.5);
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> v) {
        SceneCore::pushView(v);
        return v;
    }
    // Looks at direct children of the root, in their order there, and not deeper. The pointers are
    // borrowed and end with the views.
    template <class T>
    std::vector<T*> onRoot() const {
        std::vector<T*> out;
        for (auto& c : views.root->children())
            if (auto* v = dynamic_cast<T*>(c.get())) out.push_back(v);
        return out;
    }
    bool open(platform::display::DisplayObject& v) const { return v.parent() == views.root.get(); }
    // Opens a second store over the same directory, so it shows what has really been written, as a
    // restart would read it. save() below shows the data in memory instead.
    nlohmann::ordered_json stored() const {
        platform::runtime::LocalStore s(DataCore::saveID, dir.path());
        return s.data();
    }
    // Compares whole messages, not parts of them.
    bool tipped(const std::string& text) const {
        auto& l = Game::msgManage->msgList;
        return std::find(l.begin(), l.end(), text) != l.end();
    }
    // One item may be spread over several stacks, so their counts are added; an item not held
    // gives 0.
    int held(const std::string& id) const {
        int n = 0;
        for (auto& s : Game::bagData->stacksOf(id)) n += s.second;
        return n;
    }
    std::string save() const { return platform::runtime::stringifyJson(DataCore::_saveData); }
};

// The naming dialog as the campsite opens it: the calls by name, the accepted names kept.
struct Naming : PlayerPanel {
    std::vector<std::string> accepted;
    // Goes through callMethod and setField with names as strings, so it also covers the lookup of
    // those names. The callback writes into the fixture's list, which a test clears between names.
    std::shared_ptr<UpdateName> openLikeTheCampsite() {
        auto v = push(std::make_shared<UpdateName>());
        Value text[] = {Value("")};
        v->callMethod("setUserName", platform::runtime::Args(text, 1));
        v->setField("onSetUserName", Value::function([this](const Value&, platform::runtime::Args a) {
                        accepted.push_back(platform::runtime::toString(platform::runtime::arg(a, 0)));
                        return Value();
                    }));
        Value yes[] = {Value(true)};
        v->callMethod("isHideCloseBtn", platform::runtime::Args(yes, 1));
        return v;
    }
};

}  // namespace

TEST_F(Naming, NamesAreCheckedForWordsThenLengthThenTheHerosName) {
    const std::string words = "名字中包含敏感词！", length = "名字不能为空，不能超过8个字符！",
                      taken = "名字已存在，请重新输入！";
    // Length is counted in characters: eight pass, though they take 24 bytes in UTF-8. The
    // ten-character row breaks two rules and must report the word, which fixes the order of the
    // checks. The hero's name is refused at the start or the end of a longer name. Spaces are
    // removed everywhere, the wide U+3000 included, before the name reaches the callback.
    struct Case {
        const char* typed;
        std::string error;     // empty: accepted
        std::string accepted;  // what the callback gets
    } cases[] = {
        {"一二三四五六七八", "", "一二三四五六七八"},
        {"一二三四五六七八九", length, ""},
        {"九个字都超出了长度坏", words, ""},  // a one-character word, before the length test
        {"坏", words, ""},
        {"甘丘丘队长", taken, ""},
        {"队长甘丘丘", taken, ""},
        {"", length, ""},
        {"   ", length, ""},  // nothing but spaces is no name
        {" 小明 ", "", "小明"},
        {"小\u3000明", "", "小明"},
        {"小 明", "", "小明"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.typed);
        accepted.clear();
        // An accepted row sets this flag, and the refused rows check that it is still false.
        DataCore::updateValue("isUpdateName", Value(false));
        auto v = openLikeTheCampsite();
        v->_nameTxtInp->setText(c.typed);
        tap(*v->_btn);
        if (c.error.empty()) {
            EXPECT_FALSE(open(*v));
            // Comparing the whole list also proves that the callback ran once.
            ASSERT_EQ(accepted, std::vector<std::string>{c.accepted});
            EXPECT_EQ(stored()["isUpdateName"], true);
        } else {
            EXPECT_TRUE(open(*v));
            EXPECT_TRUE(v->_errerLab->visible());
            EXPECT_EQ(v->_errerLab->text(), c.error);
            EXPECT_TRUE(accepted.empty());
            EXPECT_FALSE(keys::isUpdateName.get());
            // A refused name leaves the dialog open, so it is removed by hand before the next row.
            SceneCore::removeView(v);
        }
    }
}

TEST_F(Naming, TheCampsitesDialogHasNoCloseButtonAndAnEmptyInput) {
    // A name is already saved, yet it must not turn up in the input.
    keys::roleName.set("旧名字");
    auto v = openLikeTheCampsite();
    EXPECT_FALSE(v->_closeBtn->visible());
    EXPECT_EQ(v->_nameTxtInp->text(), "");
    EXPECT_FALSE(v->_errerLab->visible());
}

TEST_F(Naming, ClosingStoresNothingAndAMissingWordListLetsEveryNamePass) {
    auto v = push(std::make_shared<UpdateName>());
    bool called = false;
    v->onSetUserName = Value::function([&](const Value&, platform::runtime::Args) {
        called = true;
        return Value();
    });
    // Taken after the dialog is up, so the comparison covers closing alone.
    std::string before = save();
    tap(*v->_closeBtn);
    EXPECT_FALSE(open(*v));
    EXPECT_FALSE(called);
    EXPECT_EQ(save(), before);

    // The list is read at each start: without it, "坏" passes.
    views.store->remove(platform::assets::Kind::Xml, "sensitiveWord");
    // Opened anew, because the dialog from before had the list at hand when it started.
    auto again = openLikeTheCampsite();
    again->_nameTxtInp->setText("坏小子");
    tap(*again->_btn);
    EXPECT_EQ(accepted, std::vector<std::string>{"坏小子"});
}

TEST_F(PlayerPanel, TheChannelAndTheGiftCodeSwitchDecideTheButtons) {
    // The channel decides about sharing and the switch about the gift code. Positions follow the
    // channel: with the gift button hidden in the last row, the about button stays at 430.
    struct Case {
        const char* channel;
        bool code;
        bool share, lipin;
        double lipinX, aboutX;
    } cases[] = {
        {"play", true, true, true, 260, 490},
        {"desktop", true, false, true, 205, 430},
        {"desktop", false, false, false, 205, 430},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.code ? " code" : ""));
        ext.answers["getChannel"] = Value(c.channel);
        ext.answers["isOpen redemptionCode"] = Value(c.code);
        // Cleared per row, so the log lines and the single moreGame call below belong to this
        // panel.
        ext.calls.clear();
        auto v = push(std::make_shared<Mynews>());
        EXPECT_EQ(v->_shareBtn->visible(), c.share);
        if (c.share) {
            EXPECT_EQ(v->_shareBtnLabel->text(), "更多游戏");
        }
        EXPECT_EQ(v->_lipinBtn->visible(), c.lipin);
        EXPECT_EQ(v->_lipinBtn->x(), c.lipinX);
        EXPECT_EQ(v->_aboutBtn->x(), c.aboutX);
        EXPECT_TRUE(v->_aboutBtn->visible());
        EXPECT_FALSE(v->_userIDLab->visible());
        EXPECT_FALSE(v->_soundBtn->visible());
        // The other two switches get no answer from this test and are logged as false.
        auto lines = ext.lines();
        std::string code = c.code ? "true" : "false";
        for (auto line : {"sendLog(兑换码开关：" + code + ")", std::string("sendLog(gameOver开关：false)"),
                          std::string("sendLog(announcement开关：false)")})
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        if (c.share) {
            tap(*v->_shareBtn);
            EXPECT_EQ(ext.count("moreGame"), 1);
        }
        SceneCore::removeView(v);
    }
}

TEST_F(PlayerPanel, OnStageItPausesTheWorldShowsTheNameAndTheVersionBlock) {
    struct Case {
        const char* saved;
        const char* shown;
    } cases[] = {{nullptr, "甘丘丘"}, {"小明", "小明"}};
    // The first row needs an unsaved name to show the default, so it has to come before the one
    // that saves a name.
    for (auto& c : cases) {
        if (c.saved) keys::roleName.set(c.saved);
        auto v = push(std::make_shared<Mynews>());
        EXPECT_TRUE(world->isPause());
        EXPECT_EQ(v->_userNameLab->text(), c.shown);
        EXPECT_FALSE(v->_changeNameBtn->touchable());
        ASSERT_TRUE(v->versionText);
        // Asset and file versions may be absent; their line then ends after the colon.
        EXPECT_EQ(v->versionText->text(), "UserID:" + std::to_string(Game::USERID()) + "\nAppVersion:" +
                                              Game::version() + "\nCurAppVersion:" + Game::curAppVersion() +
                                              "\nCurAssetsVersion:" + Game::curversion().value_or("") +
                                              "\nFileVersion:" + Game::fileversion().value_or(""));
        EXPECT_EQ(v->versionText->format().size, 12);
        EXPECT_EQ(v->versionText->format().font, "mini");
        SceneCore::removeView(v);
    }
}

TEST_F(PlayerPanel, MusicOffIsStoredAtOnceAndSilencesEverything) {
    auto v = push(std::make_shared<Mynews>());
    auto com = DataCore::getTextureAtlas("com");
    // Picture 1 stands for music on, picture 2 for off.
    EXPECT_EQ(v->_musicBtn->texture(), com->getTexture("information_btn_music_1"));
    tap(*v->_musicBtn);
    // Read back from the store straight after the tap, with no separate save call in between.
    EXPECT_EQ(stored()["sound_volume"], 0);
    EXPECT_EQ(platform::audio::Mixer::volume(), 0);
    EXPECT_EQ(v->_musicBtn->texture(), com->getTexture("information_btn_music_2"));
    // A panel opened after a restart reads the stored volume.
    SceneCore::removeView(v);
    auto after = push(std::make_shared<Mynews>());
    EXPECT_EQ(after->_musicBtn->texture(), com->getTexture("information_btn_music_2"));
    tap(*after->_musicBtn);
    EXPECT_EQ(stored()["sound_volume"], 1);
    EXPECT_EQ(platform::audio::Mixer::volume(), 1);
}

TEST_F(PlayerPanel, ClosingResumesTheWorldAndRunsTheCallbackOnce) {
    int calls = 0;
    auto v = push(std::make_shared<Mynews>([&] { ++calls; }));
    ASSERT_TRUE(world->isPause());
    tap(*v->_closeBtn);
    EXPECT_FALSE(world->isPause());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(open(*v));
    // Calls the close handler again on a panel that is already gone. The shared pointer keeps the
    // object alive, and the callback must not run a second time.
    v->clickCloseWinNameEvent();
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayerPanel, TheGiftCodeButtonOpensTheDialogWhichSendsTheCodeAsTyped) {
    // Answered before the push, since the panel shows the gift button by this switch.
    ext.answers["isOpen redemptionCode"] = Value(true);
    auto panel = push(std::make_shared<Mynews>());
    tap(*panel->_lipinBtn);
    // The panel creates the dialog itself, so the test finds it by type.
    auto dialogs = onRoot<ExchangeView>();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->_nameTxtInp->setText("A B");
    tap(*dialogs[0]->_btn);
    EXPECT_TRUE(tipped("兑换中..."));
    // The inner space is sent along, unlike in a hero's name, where spaces are removed.
    EXPECT_EQ(ext.lines().back(), "exchange(A B)");
    // The dialog closes on sending, before any reply has come; the panel beneath stays open.
    EXPECT_TRUE(onRoot<ExchangeView>().empty());
    EXPECT_TRUE(open(*panel));

    auto blank = push(std::make_shared<ExchangeView>());
    blank->_nameTxtInp->setText("   ");
    ext.calls.clear();
    tap(*blank->_btn);
    EXPECT_TRUE(tipped("礼包码不能为空！"));
    EXPECT_EQ(ext.count("exchange"), 0);
    // A code of nothing but spaces closes the dialog as well, but sends no request.
    EXPECT_FALSE(open(*blank));
}

TEST_F(PlayerPanel, AGiftCodeGrantsOnlyWhatItsReplyHoldsAsPositiveCounts) {
    // Plays the extension's reply. No dialog has been opened in this test, so the grant does not
    // depend on one being on stage.
    ext.fire("exchange", R"({"data":[{"productKey":"4001","value":3}]})");
    EXPECT_EQ(held("4001"), 3);
    EXPECT_TRUE(tipped("兑换成功"));
    Game::msgManage->msgList.clear();
    // Taken after the good reply, so each bad one is measured against a bag that already holds
    // three.
    std::string before = save();
    for (const char* reply : {"error", "no json at all", R"({"data":[{"productKey":"4001","value":-3}]})",
                              R"({"data":[{"productKey":"4001","value":"three"}]})"}) {
        SCOPED_TRACE(reply);
        ext.fire("exchange", reply);
        EXPECT_EQ(held("4001"), 3);
        // Comparing the whole save, not just the item count, shows that a refused reply leaves no
        // other trace.
        EXPECT_EQ(save(), before);
    }
    // Checked once after the loop: it proves that at least one of the four replies raised the tip,
    // not that each did.
    EXPECT_TRUE(tipped("兑换失败"));
}
