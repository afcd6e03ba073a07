/*
 * Shows the dialog after the hero falls, with a choice between going back and reviving on the
 * spot. Opening it pauses the world and puts two animated actors on the world's update list; a
 * touch then leads to onBack or onRevive. Going back resumes the world and counts frames while the
 * hero falls over, then calls the back callback, whereas reviving settles the price and calls its
 * callback at once. Both paths take the actors off the update list before the callback, since it
 * replaces the map.
 */
#include "game/view/OverView.hpp"

#include <string>

#include "game/data/ChargeTime.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using data::ChargeTime;
namespace habits = qxgame::display::habits;

namespace {
constexpr int kBackSteps = 120;  // two seconds of the hero falling over before going back
// Upper limit of the diamond price, which onRevive raises in steps of 10.
constexpr int kMaxPrice = 30;
constexpr double kActorScale = 0.7;
// Where the two actors stand in the dialog (their feet).
constexpr double kActorsY = 150, kBusinessmanX = 290, kHeroX = 200;

// The theme sets labels flush left; these stand centred in their boxes.
void centred(ui::Label& label, double size, uint32_t color) {
    habits::labelStyle(&label, size, color);
    // This is a copy, so it must be set back to take effect. It is read after labelStyle so that
    // the alignment is added to the style just applied.
    auto format = label.textFormat();
    format.horizontalAlign = format.verticalAlign = "center";
    label.setTextFormat(format);
}

// May be null; the callers test it each time and do without the world's part of the work.
std::shared_ptr<qxgame::display::World> theWorld() {
    return qxgame::core::GameCore::currentWorld();
}
}  // namespace

OverView::OverView(runtime::Value backFn, runtime::Value reviveFn)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      _backFn(std::move(backFn)),
      _reviveFn(std::move(reviveFn)) {
    // When the layout fails the parts stay unset, so the constructor stops here and onInit leaves
    // early through built().
    if (!buildLayout("overView", {"_bgColor", "_content", "_title", "_msg", "_backBtn", "_backBtnLabel",
                                  "_reviveBtn", "_reviveBtnLabel", "_tips", "_diamondIcon", "_num"}))
        return;
    centred(*_title, 24, 0xFFFFFF);
    centred(*_msg, 30, 0xFFFFFF);
    centred(*_backBtnLabel, 20, 0xFFFFFF);
    centred(*_reviveBtnLabel, 20, 0xFFFFFF);
    centred(*_tips, 16, 0xBBBBBB);
    centred(*_num, 16, 0xBBBBBB);
    // The diamond price stands by default; onInit replaces it when a free revival is left.
    _num->setText(std::to_string(ChargeTime::diamondForRebornNum()));
    habits::asButton(_backBtn.get());
    habits::asButton(_reviveBtn.get());
}

// The names of the parts match the list given to buildLayout in the constructor; change both
// together.
void OverView::bind(runtime::Binding<OverView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &OverView::_bgColor).property("_content", &OverView::_content);
    b.property("_title", &OverView::_title).property("_msg", &OverView::_msg);
    b.property("_tips", &OverView::_tips).property("_num", &OverView::_num);
    b.property("_backBtn", &OverView::_backBtn).property("_backBtnLabel", &OverView::_backBtnLabel);
    b.property("_reviveBtn", &OverView::_reviveBtn).property("_reviveBtnLabel", &OverView::_reviveBtnLabel);
    b.property("_diamondIcon", &OverView::_diamondIcon);
    b.property("_backFn", &OverView::_backFn).property("_reviveFn", &OverView::_reviveFn);
    b.property("consumeDiamond", &OverView::consumeDiamond);
    b.property("isBackHome", &OverView::isBackHome).property("curFrame", &OverView::curFrame);
    b.method("removeDragonActor", &OverView::removeDragonActor);
}

std::shared_ptr<qxgame::display::DragonActor> OverView::actor(const std::string& armature) {
    // A map that never named the set leaves it unparsed; the preloaded files still hold it.
    if (!qxgame::core::DataCore::hasDragon(armature)) qxgame::core::DataCore::parsingDragonAessets(armature);
    auto a = std::make_shared<qxgame::display::DragonActor>(armature, 24);
    // Without a skeleton the caller gets null and the dialog goes on without that figure, which is
    // why later uses of the actors test them.
    if (!a->dragon()) {
        qxgame::log("骨骼动画缺失", armature, "OverView");
        return nullptr;
    }
    a->setScale(kActorScale);
    _content->addChild(a);
    // The list entry has to be undone by removeDragonActor before the view goes.
    if (auto w = theWorld()) w->addUpdateList(a);
    return a;
}

void OverView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    ChargeTime daily;
    // onBack lifts this pause again so that the fall can play.
    if (auto w = theWorld()) w->pause();
    habits::fitToStage(_bgColor.get(), _content.get());

    if ((_businessman = actor("businessman"))) {
        _businessman->setX(kBusinessmanX);
        _businessman->setY(kActorsY);
    }
    if ((_hero = actor("gqq1"))) {
        _hero->setX(kHeroX);
        _hero->setY(kActorsY);
        _hero->playAction("眩晕");
    }

    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });

    auto& hooks = data::hooks();
    // Lesson 010 puts its holes over this dialog's two buttons, so it is shown once they are in
    // place.
    if (hooks.noviceCanDisplay("010")) hooks.noviceShow("010");

    if (int32_t free = ChargeTime::RebornNum(); free > 0) {
        _diamondIcon->setVisible(false);
        _num->setWidth(200);
        _num->setText("免费复活(" + std::to_string(free) + "/3)");
        // Centres the widened text under the button: with a button at x = 300 and 130 wide, x
        // becomes 300 + (130 - 200) / 2 = 265, and both have their middle at 365.
        _num->setX(_reviveBtn->x() + (_reviveBtn->width() - 200) / 2);
    }

    if (auto& sdk = data::Game::zarpsdk) sdk->showAd(std::string("gameOver"));
}

void OverView::onTouch(runtime::Event& e) {
    // Once going back has begun, further presses are ignored, so neither a second return nor a
    // revive can start during the fall.
    if (isBackHome) return;
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this) : nullptr;
    if (!touch) return;
    auto* target = touch->target();
    bool back = target == _backBtn.get(), revive = target == _reviveBtn.get();
    if (!back && !revive) return;
    // The choice acts on the press itself; lifting the finger only restores the button's look.
    if (touch->phase == display::TouchPhase::BEGAN) {
        back ? onBack() : onRevive();
    } else if (touch->phase == display::TouchPhase::ENDED) {
        habits::pressUp(*target);
    }
}

// Does not leave at once: the view joins the update list, the world runs again, and onFrameAfter
// calls the callback after kBackSteps frames.
void OverView::onBack() {
    habits::pressDown(*_backBtn);
    auto w = theWorld();
    if (w)
        w->addUpdateList(
            std::dynamic_pointer_cast<qxgame::display::DisplayObjectContainer>(shared_from_this()));
    isBackHome = true;
    if (_hero) _hero->playAction("复活界面_晕倒");
    if (w) w->resume();
}

void OverView::onRevive() {
    // Free revivals go first; a price of 0 then counts as paid without touching the bag.
    if (int32_t free = ChargeTime::RebornNum(); free > 0) {
        ChargeTime::RebornNum(free - 1);
        consumeDiamond = 0;
    } else {
        // The price is read before it may rise, so this revive still pays the old one. With a
        // count of 4 and a price of 10, the count becomes 5, falls back to 0, and the next price
        // is 20; at 30 it stays.
        consumeDiamond = ChargeTime::diamondForRebornNum();
        int32_t taps = ChargeTime::dieNum() + 1;
        if (taps > 4) {
            taps = 0;
            ChargeTime::diamondForRebornNum(std::min(consumeDiamond + 10, kMaxPrice));
        }
        ChargeTime::dieNum(taps);
    }
    habits::pressDown(*_reviveBtn);
    // The shortage dialog opens from the bag when the diamonds fall short.
    bool paid = consumeDiamond == 0 ||
                (data::Game::bagData && data::Game::bagData->addDiamond(-consumeDiamond, false, false));
    // Unpaid, the dialog stays open with its actors still running, and the player can choose
    // again.
    if (!paid) return;
    auto keep = shared_from_this();  // the revive replaces the map, and this view with it
    removeDragonActor();
    if (_reviveFn.isFunction()) _reviveFn.call();
}

void OverView::onFrameAfter() {
    auto keep = shared_from_this();  // going back replaces the map, and this view with it
    // Testing for equality makes the return happen once, even if more frames follow.
    if (++curFrame == kBackSteps) {
        if (_hero) _hero->stop();
        if (auto w = theWorld()) w->removeUpdateList(this);
        removeDragonActor();
        if (_backFn.isFunction()) _backFn.call();
    }
    // The callback may have disposed of this view, and the base class must not work on it then.
    if (!disposed()) LayoutDisplayObject::onFrameAfter();
}

// Ends only the updates; the actors remain children of the dialog. It is also bound for calls by
// name.
void OverView::removeDragonActor() {
    auto w = theWorld();
    if (!w) return;
    if (_businessman) w->removeUpdateList(_businessman.get());
    if (_hero) w->removeUpdateList(_hero.get());
}

}  // namespace game::view
