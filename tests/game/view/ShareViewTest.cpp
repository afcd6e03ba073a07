/*
 * Tests the share panel: reward tiles unlocked by invites, the badge for today's share, the copy
 * button and the share itself. A test sets the invite count, saved keys or the fake extension's
 * answers first and then opens the panel, because the tiles and badge are checked as they stand on
 * opening. Input comes by two routes: taps go through the demo stage, while releases are raised on
 * the fixture's own dispatcher, and copying a link needs one of each.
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
#include "game/view/ShareView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Clipboard.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/core/SceneCore.hpp"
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

// The demo's share panel, pictures and reward table over the game hub, whose SDK wrapper talks
// to the fake extension; the runtime's own input events come from a dispatcher of the test.
struct Share : ::testing::Test {
    // Declared first so that it is destroyed last; the key handler is built on it and is dropped
    // in the destructor body, while the dispatcher still exists.
    platform::runtime::EventDispatcher native;
    testing_support::DemoViews views{976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    // Refers into services, so it has to be declared after it.
    testing_support::FakeExtension& ext = *services.sdk.ext;

    Share() {
        // The demo's source is handed to mapAssets before otherAssets is replaced; in the other
        // order both would point at the new store source.
        DataCore::mapAssets = DataCore::otherAssets;
        DataCore::otherAssets = std::make_shared<qxgame::core::StoreSource>(views.store);
        game::utils::DataConversion::conversionPropsData(views.store->getXml("props")->document_element());
        registerViewClasses();
        GameCore::keyCore = std::make_unique<qxgame::core::KeyCore>(native);
        services.start();
        // Starts the message list empty, so tips() counts only what the test itself causes.
        Game::msgManage->msgList.clear();
        Game::inviteNum = 0;
    }
    ~Share() override {
        GameCore::keyCore = nullptr;
        Game::inviteNum = 0;
        DataCore::mapAssets = nullptr;
    }
    std::shared_ptr<ShareView> open() {
        auto v = std::make_shared<ShareView>();
        SceneCore::pushView(v);
        return v;
    }
    // Moves the clock on by 0.2 s after each tap, so two taps in a row are separate touches in
    // time.
    void tap(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    // What the host raises after every release.
    void click() { native.dispatchEventWith(platform::input::EventType::CLICK); }
    // The frame shows a tile's state: share_get_1 is locked, share_get_2 can be claimed and
    // share_get_3 has been claimed.
    bool framed(const ShareView::Tile& t, const std::string& name) const {
        return t.frame->texture() == DataCore::getTextureAtlas("com")->getTexture(name);
    }
    int tips(const std::string& text) const {
        auto& l = Game::msgManage->msgList;
        return static_cast<int>(std::count(l.begin(), l.end(), text));
    }
};

}  // namespace

TEST_F(Share, TilesStandInARowAndUnlockByInviteCount) {
    // Twelve invites reach the first two tiles but not the last two, so both sides of the limit
    // show in one panel.
    Game::inviteNum = 12;
    auto v = open();
    EXPECT_EQ(v->_msg->text(), "— 当前已经成功邀请好友 12 人 —");
    EXPECT_EQ(v->_link->text(), Game::shareUrl());
    ASSERT_EQ(v->tiles.size(), 4u);
    const char* frames[] = {"share_get_2", "share_get_2", "share_get_1", "share_get_1"};
    // The centres are 120 apart: 178, 178 + 120 = 298, and so on, measured inside the panel's
    // content rather than on the stage.
    double centres[] = {178, 298, 418, 538};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& t = v->tiles[i];
        EXPECT_TRUE(framed(t, frames[i]));
        EXPECT_EQ(t.tile->touchable(), i < 2);
        auto b = t.tile->getBounds(v->_content.get());
        EXPECT_NEAR(b.x + b.width / 2, centres[i], 0.5);
        EXPECT_NEAR(b.y + b.height / 2, 213, 0.5);
        ASSERT_TRUE(t.icon);
        // An icon has to fit a box of 85 by 60, with half a unit allowed for rounding.
        EXPECT_LE(t.icon->width(), 85.5);
        EXPECT_LE(t.icon->height(), 60.5);
    }
    // A touch on a locked tile claims nothing.
    int gold = Game::bagData->goldNum();
    // Besides leaving the gold alone, the touch must not even create the saved list of claims.
    tap(*v->tiles[3].tile);
    EXPECT_EQ(Game::bagData->goldNum(), gold);
    EXPECT_FALSE(keys::inviteRewardMark.has());
}

TEST_F(Share, AClaimGrantsOnceMarksTheRowAndStaysClaimedOnReopening) {
    Game::inviteNum = 12;
    auto v = open();
    int gold = Game::bagData->goldNum();
    tap(*v->tiles[1].tile);
    // The second tap falls on a tile already claimed, so the gold may rise by 888 only once.
    tap(*v->tiles[1].tile);
    EXPECT_EQ(Game::bagData->goldNum(), gold + 888);
    EXPECT_TRUE(framed(v->tiles[1], "share_get_3"));
    EXPECT_FALSE(v->tiles[1].tile->touchable());
    // The saved list holds the tile's index counted from 0, so the second tile is stored as 1.
    // Reopening the panel reads the claim back and leaves the first tile still claimable.
    EXPECT_EQ(platform::runtime::stringifyJson(keys::inviteRewardMark.get()), "[1]");
    SceneCore::removeView(v);

    auto again = open();
    EXPECT_TRUE(framed(again->tiles[1], "share_get_3"));
    EXPECT_FALSE(again->tiles[1].tile->touchable());
    EXPECT_TRUE(framed(again->tiles[0], "share_get_2"));
}

TEST_F(Share, TheBadgeShowsWhileTodaysShareIsStillToBeRewarded) {
    struct Case {
        const char* shareTime;  // null: never shared
        const char* reward;     // "share_reward"; null: unset
        const char* text;       // null: no badge
    } cases[] = {
        {"2024,3,1", nullptr, nullptr},
        {"2024,2,29", nullptr, "奖励\u3000 x10"},
        {nullptr, "0", "奖励\u3000 x10"},
        {"2023,12,31", "25", "奖励\u3000 x25"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.shareTime ? c.shareTime : "never");
        // Saved data and the extension's answers carry over from one case to the next, so a null
        // has to erase the earlier value rather than just skip setting it.
        if (c.shareTime)
            keys::shareTime.set(c.shareTime);
        else
            DataCore::_saveData.objectRef().erase("shareTime");
        if (c.reward)
            ext.answers["getOnlineString share_reward"] = Value(c.reward);
        else
            ext.answers.erase("getOnlineString share_reward");
        auto v = open();
        EXPECT_EQ(v->_shareReward->visible(), c.text != nullptr);
        if (c.text) {
            ASSERT_TRUE(v->rewardText);
            EXPECT_EQ(v->rewardText->text(), c.text);
        }
        SceneCore::removeView(v);
    }
}

TEST_F(Share, CopyIsArmedByTheButtonAndSpentByTheNextRelease) {
    // A known text in the clipboard makes it visible whether anything was written.
    platform::runtime::clipboard::setText("untouched");
    auto v = open();
    click();  // a release with no copy pending
    EXPECT_EQ(platform::runtime::clipboard::text(), "untouched");
    tap(*v->_copyBtn);
    // Two releases follow one tap. The clipboard would look the same after a second copy, so it is
    // the single tip that proves the first release used up the request.
    click();
    click();
    EXPECT_EQ(platform::runtime::clipboard::text(), Game::shareUrl());
    EXPECT_EQ(tips("复制链接成功"), 1);

    // Closed, the panel hears no more releases.
    v->isCopy = true;
    tap(*v->_closeBtn);
    EXPECT_FALSE(v->parent());
    // The copy was armed by hand before closing, so an unchanged clipboard means the closed panel
    // no longer reacts to releases, not that nothing was pending.
    platform::runtime::clipboard::setText("untouched");
    click();
    EXPECT_EQ(platform::runtime::clipboard::text(), "untouched");
}

TEST_F(Share, ShareHidesTheBadgeAndARefusedShareChangesNothing) {
    keys::shareTime.set("2024,2,29");
    auto v = open();
    ASSERT_TRUE(v->_shareReward->visible());
    int diamonds = Game::bagData->diamondNum();
    // The badge goes away on the tap itself, before the extension has answered.
    tap(*v->_shareBtn);
    EXPECT_EQ(ext.count("share"), 1);
    EXPECT_FALSE(v->_shareReward->visible());
    // After an error the saved date is still the day before and no diamonds are added, so the
    // share remains open to a reward, and the panel stays up.
    ext.fire("share", "error");
    EXPECT_EQ(keys::shareTime.get(), "2024,2,29");
    EXPECT_EQ(Game::bagData->diamondNum(), diamonds);
    EXPECT_TRUE(v->parent());
}

TEST_F(Share, WithoutRewardRowsOrInvitesTheTilesAreMissingOrLocked) {
    // The fixture sets the invite count to 0, which unlocks none of the four tiles.
    auto locked = open();
    ASSERT_EQ(locked->tiles.size(), 4u);
    for (auto& t : locked->tiles) EXPECT_TRUE(framed(t, "share_get_1"));
    SceneCore::removeView(locked);
    // The table is removed between two panels, so the second one is built without rows and must
    // open with no tiles rather than fail.
    views.store->remove(platform::assets::Kind::Xml, "inviteReward");
    auto none = open();
    EXPECT_TRUE(none->tiles.empty());
}
