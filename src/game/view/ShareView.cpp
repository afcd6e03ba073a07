/*
 * Shows the player's invite link, a share button and a row of prizes for inviting friends. onInit
 * loads the claimed marks and the reward table first, then builds one tile per row from both.
 * Tiles, table rows and saved marks share one index, which getReward uses to pay a prize and
 * record it. Touches drive the buttons, but copying the link waits for the runtime's own click, so
 * the panel holds a listener outside the display tree that must be removed on closing or disposal.
 */
#include "game/view/ShareView.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Clipboard.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using data::Game;
using qxgame::core::DataCore;
using runtime::Value;

namespace {
// A value may be written as an attribute or as a child element; the attribute wins, and a row with
// neither gives an empty text.
std::string field(pugi::xml_node row, const char* name) {
    if (auto a = row.attribute(name)) return a.value();
    return row.child(name).text().as_string();
}

// Fractions are cut off, so "12.7" gives 12.
int32_t whole(const std::string& text) {
    return runtime::doubleToInt32(runtime::stringToNumber(text));
}

display::TextFormat format(double size, uint32_t color) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = size;
    f.color = color;
    return f;
}

// Captions take no touches, so they never become the touch target in place of the tile or badge
// that holds them.
std::shared_ptr<display::TextField> caption(double width, double height, const std::string& text, double size,
                                            uint32_t color) {
    auto t = std::make_shared<display::TextField>(width, height, text, format(size, color));
    t->setTouchable(false);
    return t;
}

// 10 when the parameter is missing, empty or reads as 0.
int32_t shareReward() {
    std::optional<std::string> text =
        Game::zarpsdk ? Game::zarpsdk->getOnlineString("share_reward", "10") : std::nullopt;
    int32_t n = text ? whole(*text) : 0;
    return n == 0 ? 10 : n;
}
}  // namespace

ShareView::ShareView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    if (!buildLayout("shareView", {"_bgColor", "_content", "_shareBtn", "_copyBtn", "_closeBtn", "_lantern1",
                                   "_lantern2", "_linkBg", "_link", "_shareReward", "_msg", "_tipsBg"}))
        return;
    habits::labelStyle(_link.get(), 14, 0xF95033);
    _link->setText(Game::shareUrl());
    shop::centred(_msg.get(), 16, 0xFFFFFF);
    _shareReward->setTouchable(false);
}

void ShareView::bind(runtime::Binding<ShareView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &ShareView::_bgColor).property("_content", &ShareView::_content);
    b.property("_shareBtn", &ShareView::_shareBtn).property("_copyBtn", &ShareView::_copyBtn);
    b.property("_closeBtn", &ShareView::_closeBtn).property("_lantern1", &ShareView::_lantern1);
    b.property("_lantern2", &ShareView::_lantern2).property("_linkBg", &ShareView::_linkBg);
    b.property("_link", &ShareView::_link).property("_shareReward", &ShareView::_shareReward);
    b.property("_msg", &ShareView::_msg).property("_tipsBg", &ShareView::_tipsBg);
    b.method("getReward", &ShareView::getReward);
    b.method("closeWindow", &ShareView::closeWindow);
}

void ShareView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    // The copy rides on the runtime's own click, beneath the display's touches.
    if (auto& keys = qxgame::core::GameCore::keyCore; keys && !_native) {
        // The stage is remembered so that a second init adds no second click listener and
        // stopListening knows where to remove this one.
        _native = &keys->nativeStage();
        _clickId = _native->addEventListener(input::EventType::CLICK, [this](runtime::Event&) { onClick(); });
    }
    habits::fitToStage(_bgColor.get(), _content.get());
    _msg->setText("— 当前已经成功邀请好友 " + std::to_string(Game::inviteNum) + " 人 —");
    if (!tipsText) {
        // Measured in _content's coordinates because the caption becomes a child of _content, not
        // of the tips background.
        auto bounds = _tipsBg->getBounds(_content.get());
        tipsText = caption(bounds.width, bounds.height, "邀请好友的丰富奖品！必须使用你的专属地址才有效哦！",
                           14, 0xFEEB9B);
        tipsText->setX(bounds.x);
        tipsText->setY(bounds.y);
        _content->addChild(tipsText);
    }
    showBadge();
    // The marks and the table must both be ready before initRewardList, which decides each tile's
    // frame from them.
    marks.clear();
    // A saved value that is not an array counts as nothing claimed yet.
    Value saved = data::keys::inviteRewardMark.get();
    if (saved.isArray())
        for (auto& m : saved.arrayRef()) marks.push_back(runtime::toInt32(m));
    initRewardData();
    initRewardList();
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void ShareView::showBadge() {
    // A player who has never shared gets a date long past, so the badge is due at once.
    std::string last = data::keys::shareTime.get().value_or("1990,1,1");
    // Due from the day after the last share; on the same day the two dates are equal and the badge
    // stays hidden.
    bool due = Game::convertDate(data::TimeData::today()) > Game::convertDate(last);
    _shareReward->setVisible(due);
    // The text doubles as the sign that the badge is already filled, so later calls just switch
    // its visibility.
    if (!due || rewardText) return;
    rewardText = caption(85, 35, "奖励\u3000 x" + std::to_string(shareReward()), 14, 0xFFFFFF);
    _shareReward->addChild(rewardText);
    if (auto t = shop::picture("com", "share_diamond", "ShareView")) {
        auto diamond = std::make_shared<display::Image>(t);
        // Centred in the badge's 85 x 35 area: a picture 25 wide goes to x 30.
        diamond->setX((85 - diamond->width()) / 2);
        diamond->setY((35 - diamond->height()) / 2);
        _shareReward->addChild(diamond);
    }
}

void ShareView::initRewardData() {
    rewardData.clear();
    auto doc = DataCore::getXml("inviteReward");
    // Without the table the list stays empty and the panel simply shows no tiles.
    if (!doc) return;
    for (auto row : doc->document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        RewardRow r;
        r.count = whole(field(row, "count"));
        std::string reward = field(row, "reward");
        // "4001,5" gives prop 4001 and number 5. With no comma the whole text is the id and the
        // number is 0, for which getReward hands out nothing.
        auto comma = reward.find(',');
        r.propId = reward.substr(0, comma);
        r.num = comma == std::string::npos ? 0 : whole(reward.substr(comma + 1));
        r.msg = field(row, "msg");
        // A row's position here is the index saved in the marks, so moving or inserting rows in
        // the table would shift which prizes count as claimed.
        rewardData.push_back(r);
    }
}

void ShareView::initRewardList() {
    // Old tiles go first, so the list can be rebuilt without leaving doubles on the panel.
    for (auto& t : tiles) t.tile->removeFromParent(true);
    tiles.clear();
    double n = static_cast<double>(rewardData.size());
    for (size_t i = 0; i < rewardData.size(); ++i) {
        const RewardRow& row = rewardData[i];
        Tile t;
        t.tile = std::make_shared<display::Sprite>();
        t.tile->setName("reward" + std::to_string(i));
        // The frame shows one of three states: not enough friends yet, ready to claim, or claimed.
        bool reached = Game::inviteNum >= row.count;
        bool claimed = std::find(marks.begin(), marks.end(), static_cast<int32_t>(i)) != marks.end();
        const char* frame = !reached ? "share_get_1" : claimed ? "share_get_3" : "share_get_2";
        t.frame = std::make_shared<display::Image>(shop::picture("com", frame, "ShareView"));
        t.frame->readjustSize();
        t.tile->addChild(t.frame);
        double w = t.frame->width(), h = t.frame->height();

        std::shared_ptr<display::Texture> icon;
        // These two ids use the shop's pictures for diamonds and coins; other props use the icon
        // from their table row.
        if (row.propId == "1001")
            icon = shop::picture("com", "shop_diamond3", "ShareView");
        else if (row.propId == "1002")
            icon = shop::picture("com", "shop_coin3", "ShareView");
        else
            icon = shop::picture(
                "icon", qxgame::data::GamePropsData::queryAllIn(row.propId).attribute("icon").value(),
                "ShareView");
        if (icon) {
            t.icon = std::make_shared<display::Image>(icon);
            t.icon->readjustSize();
            double iw = t.icon->width(), ih = t.icon->height();
            // Shrinks to fit 85 x 60 and never enlarges: 170 x 60 gives the smaller of 0.5 and 1,
            // so it shows at 85 x 30. A zero side counts as 1 to avoid dividing by it.
            double s = std::min({1.0, iw > 0 ? 85 / iw : 1.0, ih > 0 ? 60 / ih : 1.0});
            t.icon->setScaleX(s);
            t.icon->setScaleY(s);
            t.icon->setX((w - iw * s) / 2);
            t.icon->setY((h - ih * s) / 2);
            t.icon->setTouchable(false);
            t.tile->addChild(t.icon);
        }
        auto msg = caption(w, 26, row.msg, 15, 0xF95033);
        msg->setY(h - 38);
        t.tile->addChild(msg);
        auto need = caption(w, 30, "成功邀请" + std::to_string(row.count) + "人", 15, 0xFEEB9B);
        need->setY(20);
        t.tile->addChild(need);

        // Centres the row on x 358 with 120 px between tile centres: four tiles have theirs at
        // 178, 298, 418 and 538.
        t.tile->setX(358 + (static_cast<double>(i) - n / 2 + 0.5) * 120 - w / 2);
        t.tile->setY(213 - h / 2);
        habits::asButton(t.tile.get());
        // The invite count is enforced by this line, as getReward itself looks at just the index
        // and the marks.
        t.tile->setTouchable(reached && !claimed);
        _content->addChild(t.tile);
        tiles.push_back(t);
    }
}

void ShareView::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    // Stays -1 when the touch is on none of the tiles.
    int tile = -1;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].tile.get() == target) tile = static_cast<int>(i);
    bool button =
        tile >= 0 || target == _closeBtn.get() || target == _shareBtn.get() || target == _copyBtn.get();
    // Touches elsewhere, the backdrop included, do nothing, so the panel closes by its close
    // button.
    if (!button) return;
    if (shop::began(*touch)) {
        habits::pressDown(*target, false);
        // The press just sets a flag; the link is copied in onClick when the runtime's click
        // arrives.
        if (target == _copyBtn.get()) isCopy = true;
        return;
    }
    if (!shop::ended(*touch)) return;
    // The press feedback is undone before the action, since closing takes the button away with the
    // panel.
    habits::pressUp(*target);
    if (target == _closeBtn.get()) {
        closeWindow();
    } else if (target == _shareBtn.get()) {
        Game::share();
        // Whatever the share's outcome: the hub pays once a day, the panel does not know.
        _shareReward->setVisible(false);
    } else if (tile >= 0) {
        getReward(tile);
    }
}

void ShareView::onClick() {
    // The listener hears clicks anywhere on the stage, so the flag lets through the one that
    // follows a press on the copy button.
    if (!isCopy) return;
    isCopy = false;
    runtime::clipboard::setText(Game::shareUrl());
    if (Game::msgManage) Game::msgManage->pushMsg("复制链接成功");
}

void ShareView::getReward(int32_t index) {
    // The method is also bound by name, so an index from outside the tile list is turned away
    // here.
    if (index < 0 || index >= static_cast<int32_t>(tiles.size())) return;
    // A prize that is already marked is not paid again.
    if (std::find(marks.begin(), marks.end(), index) != marks.end()) return;
    Tile& t = tiles[index];
    t.tile->setTouchable(false);
    // If the claimed picture is missing the old frame stays, but the tile has already stopped
    // taking touches.
    if (auto claimed = shop::picture("com", "share_get_3", "ShareView")) t.frame->setTexture(claimed);
    const RewardRow& row = rewardData[index];
    if (Game::bagData && row.num > 0) Game::bagData->addProp(row.propId, row.num);
    marks.push_back(index);
    // The whole list is written each time: claiming tile 2 after tile 0 stores [0, 2].
    Value saved = Value::array();
    for (int32_t m : marks) saved.arrayRef().push_back(Value(m));
    data::keys::inviteRewardMark.set(saved);
}

void ShareView::stopListening() {
    // Only while the core that lent the runtime's events still stands.
    auto& keys = qxgame::core::GameCore::keyCore;
    // The remembered pointer is compared with the current core's stage before it is used, so a
    // stage that went away with its core is never touched.
    if (_native && keys && &keys->nativeStage() == _native) _native->removeEventListener(_clickId);
    // Clearing it makes a second call harmless, which matters because closeWindow and dispose both
    // come here.
    _native = nullptr;
}

void ShareView::closeWindow() {
    stopListening();
    shop::close(*this);
}

void ShareView::dispose() {
    // Covers a panel that is disposed without closeWindow; the click handler captures this and
    // must not outlive it.
    stopListening();
    LayoutDisplayObject::dispose();
}

}  // namespace game::view
