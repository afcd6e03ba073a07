/*
 * Draws a sign-in day and carries out its claim, with the saved keys as the state shared between
 * tiles. A tap reaches the tile as a saved flag that the next setData reads: a claimable day is
 * claimed, another opens its details. Claiming fills the bag, writes the last claimed day, the
 * date and the taken flag, and these decide which marker the tiles show on later rows. A day that
 * waits to be claimed pulses through a chain of tweens, which has to be stopped before the tile
 * changes its day, is claimed or is disposed.
 */
#include "game/view/item/SignItem.hpp"

#include <pugixml.hpp>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "game/view/ShowSIgnRewardView.hpp"
#include "game/view/SignDetailView.hpp"
#include "game/view/StoreArt.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;
namespace keys = game::data::keys;
using qxgame::core::PoltCore;

namespace {
const char* const USER = "SignItem";
const char* const CLICK = "sign_click.png";
const char* const GOT = "sign_get.png";
constexpr int32_t EXTRA_DIAMONDS = 150;

std::string text(const Value& row, const char* key) {
    Value v = row.get(key);
    return v.isNullish() ? "" : runtime::toString(v);
}

// A picture found by its name alone; a missing one is logged and leaves an empty image.
std::shared_ptr<display::Texture> loose(const std::string& name) {
    return habits::texture(name, USER);
}

void show(display::Image& image, const std::shared_ptr<display::Texture>& t) {
    image.setTexture(t ? t : display::Texture::fromColor(1, 1, 0));
    if (t)
        image.readjustSize();
    else
        image.readjustSize(0, 0);
}

display::TextFormat white(double size, const std::string& align) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = size;
    f.color = 0xFFFFFF;
    f.bold = true;
    f.horizontalAlign = align;
    return f;
}

bool secondRound() {
    return PoltCore::hasEvent("第一轮签到已结束");
}

// Today (the campsite's last server date) strictly later than the last claim's date.
bool todayIsLater() {
    // The larger unit decides first: month 3, date 1 is later than month 2, date 28 of the same
    // year although 1 < 28. Equal dates give false, which holds the next day back on the date of a
    // claim.
    int y = keys::fullYearLast.get(), m = keys::monthLast.get(), d = keys::dateLast.get();
    int cy = keys::signFullYear.get(), cm = keys::signMonth.get(), cd = keys::signDate.get();
    if (y != cy) return y > cy;
    if (m != cm) return m > cm;
    return d > cd;
}

void bubble(display::DisplayObject& from, const char* type, const Value& row) {
    from.dispatchEventWith(type, true, row);
}
}  // namespace

SignItem::SignItem() {
    // Children are drawn in the order they are added, so the overlay dims the picture and texts
    // while the marker stays bright above it. Apart from the background, the pieces let touches
    // through.
    bg = display::Image::create(nullptr);
    show(*bg, loose("sign_frame1.png"));
    addChild(bg);
    setSize(bg->width(), bg->height() + 10);
    title = display::TextField::create(bg->width(), 24, "", white(14, "center"));
    title->setY(4);
    title->setTouchable(false);
    addChild(title);
    img = display::Image::create(nullptr);
    img->setTouchable(false);
    addChild(img);
    count = display::TextField::create(bg->width() - 12, 22, "", white(14, "left"));
    count->setX(8);
    count->setY(bg->height() - 26);
    count->setTouchable(false);
    addChild(count);
    overlay = display::Image::create(nullptr);
    show(*overlay, loose("sign_frame2.png"));
    overlay->readjustSize(bg->width(), bg->height());
    overlay->setAlpha(0.5);
    overlay->setVisible(false);
    overlay->setTouchable(false);
    addChild(overlay);
    marker = display::Image::create(nullptr);
    show(*marker, loose(CLICK));
    // With its pivot in the middle the marker pulses around its own centre instead of its top left
    // corner.
    marker->setPivotX(marker->width() / 2);
    marker->setPivotY(marker->height() / 2);
    marker->setX(bg->width() / 2);
    marker->setY(bg->height() / 2);
    marker->setVisible(false);
    marker->setTouchable(false);
    addChild(marker);
}

void SignItem::bind(runtime::Binding<SignItem>& b) {
    b.inherit<BaseItem>();
    b.property("isStopScale", &SignItem::isStopScale);
    b.method("onScale", &SignItem::onScale);
}

int32_t SignItem::signLastDay() {
    return keys::signLastDay.get();
}

void SignItem::signLastDay(int32_t day) {
    keys::signLastDay.set(day);
    qxgame::core::DataCore::save();
}

// The marker is also visible on a claimed day, with another picture; the overlay is what tells the
// two apart.
bool SignItem::claimable() const {
    return marker->visible() && !overlay->visible();
}

// A recycled tile shown for another day starts from an unclaimed, hidden look.
void SignItem::reset() {
    // Removed first, or a tween of the former day would go on scaling the marker after it is set
    // back to 1.
    anim::Juggler::shared().removeTweens(marker.get());
    _pulsing = false;
    isStopScale = false;
    marker->setScale(1);
    marker->setVisible(false);
    marker->setTexture(loose(CLICK));
    overlay->setVisible(false);
}

void SignItem::setData(const Value& row) {
    BaseItem::setData(row);
    if (!row.isObject()) {
        // A row that is no object leaves the tile as it is and only starts the pulse of a marker
        // that is up but still.
        if (!isStopScale && !_pulsing && marker->visible()) onScale();
        return;
    }
    int day = runtime::toInt32(row.get("_id"));
    // The same day given again keeps its look and its running pulse. _day starts at 0, so the
    // first real day passes through reset as well.
    if (day != _day) reset();
    _day = day;
    title->setText("第" + std::to_string(day) + "天");

    // From the second round on, a row with isOnly "1" shows the diamonds in place of its own prop.
    bool extra = secondRound() && text(row, "isOnly") == "1";
    std::string propId = text(row, "propId");
    std::shared_ptr<display::Texture> picture;
    if (extra) {
        picture = loose("sign_diamond.png");
        count->setText("x" + std::to_string(EXTRA_DIAMONDS));
    } else {
        count->setText("x" + text(row, "num"));
        if (propId == "1001")
            picture = store::texture("com", "diamond_icon_5", USER);
        else if (propId == "1002")
            picture = store::texture("com", "first_icon_gold", USER);
        else
            picture = store::texture(
                "icon", qxgame::data::GamePropsData::queryAllIn(propId).attribute("icon").value(), USER);
    }
    show(*img, picture);
    img->setX((bg->width() - img->width()) / 2);
    // Keeps the picture's middle at y 60 whatever its height: one 40 high starts at 40.
    img->setY(60 - img->height() / 2);

    // Day 1 raises its marker without looking at the date, and the event makes its word appear
    // once until the event is removed. Days 2 to 15 follow the last claim: with signLastDay() at 4
    // only day 5 qualifies, and only on a later date.
    if (day == 1) {
        showMarker();
        if (!PoltCore::hasEvent("首次签到")) {
            PoltCore::addEvent("首次签到");
            bubble(*this, "showSignWord", row);
        }
    } else if (day >= 2 && day <= 15 && day == signLastDay() + 1 && todayIsLater()) {
        showMarker();
        bubble(*this, "showSignWord", row);
    }

    // Has to come after the marker is decided, since claimable() reads it. A taken day ignores its
    // tap flag.
    if (keys::signTap(day).get() && !keys::signTaken(day).get()) {
        if (claimable()) {
            claim(row);
        } else {
            // The flag is cleared before the details open, so another setData does not open them a
            // second time.
            keys::signTap(day).set(false);
            keys::signShown(day).set(true);
            std::string info =
                qxgame::data::GamePropsData::queryAllIn(extra ? "1001" : propId).attribute("info").value();
            auto details = std::make_shared<SignDetailView>(info, extra ? "钻石" : text(row, "name"));
            qxgame::core::SceneCore::pushView(details, true);
        }
    }

    // Serves both a day claimed a moment ago and one claimed in an earlier run. It precedes the
    // pulse check because showClaimed sets isStopScale, which keeps a claimed marker still.
    if (keys::signTaken(day).get()) showClaimed();
    if (!isStopScale && !_pulsing && marker->visible()) onScale();
}

void SignItem::showMarker() {
    marker->setVisible(true);
}

void SignItem::showClaimed() {
    marker->setTexture(loose(GOT));
    marker->setVisible(true);
    overlay->setVisible(true);
    isStopScale = true;
    _pulsing = false;
    anim::Juggler::shared().removeTweens(marker.get());
    // The pulse may have been cut off anywhere between 0.9 and 1.1, so the size is put back.
    marker->setScale(1);
}

void SignItem::onScale() {
    // Tested at the start of a pulse and again halfway, so the chain ends by itself once the day
    // is claimed. The method does not look at _pulsing; setData does so before calling, which
    // keeps two chains off one marker.
    if (isStopScale) return;
    _pulsing = true;
    // Each step starts the next from its completion call. Weak references keep this endless chain
    // from holding the tile alive.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    auto down = anim::Juggler::shared().tween(marker, 0.2);
    down->scaleTo(0.9);
    down->onComplete = [weak] {
        auto self = std::static_pointer_cast<SignItem>(weak.lock());
        if (!self || self->isStopScale) return;
        auto up = anim::Juggler::shared().tween(self->marker, 0.2);
        up->scaleTo(1.1);
        up->onComplete = [weak] {
            if (auto s = std::static_pointer_cast<SignItem>(weak.lock())) s->onScale();
        };
    };
}

void SignItem::claim(const Value& row) {
    auto& bag = data::Game::bagData;
    if (!bag) return;
    // A full bag ends the claim before a key or the look has changed, so the day remains
    // unclaimed.
    if (bag->spaceGridNum() <= 0) {
        if (data::Game::msgManage) data::Game::msgManage->pushMsg("背包已满");
        return;
    }
    bubble(*this, "showSignNextWord", row);
    std::string propId = text(row, "propId");
    Value reward = Value::object();
    reward.set("id", Value(propId));
    reward.set("showType", Value(2));
    qxgame::core::SceneCore::pushView(std::make_shared<ShowSIgnRewardView>(reward), false);
    showClaimed();
    if (secondRound() && text(row, "isOnly") == "1") bag->addProp("1001", EXTRA_DIAMONDS);
    int32_t num = runtime::toInt32(row.get("num"));
    bag->addProp(propId, num);
    // The last claimed day opens the one after it, the claim's date holds that one back until a
    // later date, and the taken flag marks this tile. The date comes through getTime's callback,
    // which saves by itself and does not rely on the save below.
    signLastDay(_day);
    getTime();
    keys::signTaken(_day).set(true);
    qxgame::core::DataCore::save();
    // The last day ends the round. Removing the first sign-in event lets day 1 send its word
    // again.
    if (_day == 15) {
        PoltCore::addEvent("签到重启");
        PoltCore::removeEvent("首次签到");
    }
}

void SignItem::getTime() {
    data::TimeData::getTimer([](int32_t year, int32_t month, int32_t date) {
        keys::signFullYear.set(year);
        keys::signMonth.set(month);
        keys::signDate.set(date);
        qxgame::core::DataCore::save();
    });
}

void SignItem::dispose() {
    if (disposed()) return;
    // The tweens are dropped while the marker is still there, before the base class takes the tile
    // apart.
    if (marker) anim::Juggler::shared().removeTweens(marker.get());
    BaseItem::dispose();
}

}  // namespace game::view::item
