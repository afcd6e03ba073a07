/*
 * Offers a rewarded video on a card that counts down to its own closing. show pushes the view only
 * if its layout was built; onInit then adds the texts and enters the view in the current world's
 * update list, which drives onSUpdate. The countdown and both buttons end in closeWindow, which
 * acts once and takes the view off the stage and out of that list.
 */
#include "game/view/MonsterVideoView.hpp"

#include <string>

#include "game/data/Game.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

namespace {
display::TextFormat format(double size, const std::string& vertical = "center") {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = size;
    f.color = 0xFFFFFF;
    f.verticalAlign = vertical;
    return f;
}

// A label the size of its button less 3 in height, taking no touches of its own.
std::shared_ptr<display::TextField> buttonLabel(display::Sprite& button, const std::string& text) {
    auto label = display::TextField::create(button.width(), button.height() - 3, text, format(16));
    label->setTouchable(false);
    button.addChild(label);
    return label;
}
}  // namespace

MonsterVideoView::MonsterVideoView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    // On a failed build the sprites can't be relied on; show and onInit both test built() before
    // going further.
    if (!buildLayout("monsterVideo", {"_content", "_closeBtn", "_lookBtn"})) return;
    habits::asButton(_closeBtn.get());
    habits::asButton(_lookBtn.get());
}

void MonsterVideoView::bind(runtime::Binding<MonsterVideoView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_content", &MonsterVideoView::_content);
    b.property("_closeBtn", &MonsterVideoView::_closeBtn).property("_lookBtn", &MonsterVideoView::_lookBtn);
    b.property("diamondNum", &MonsterVideoView::diamondNum)
        .property("closeTime", &MonsterVideoView::closeTime);
    b.method("closeWindow", &MonsterVideoView::closeWindow);
}

void MonsterVideoView::show() {
    auto view = std::make_shared<MonsterVideoView>();
    if (view->built()) qxgame::core::SceneCore::pushView(view, false);
}

void MonsterVideoView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    _content->setX(habits::stageWidth(this) - 10 - _content->width());
    _content->setY(100);
    // diamondNum is read once, here; changing it after onInit does not alter the text.
    text = display::TextField::create(270, 70,
                                      "你战胜了钻石榴莲,成功观\n看视频,可获得<font color='#05fbef'>" +
                                          std::to_string(diamondNum) + "钻石奖励</font>",
                                      format(18, "top"));
    text->setIsHtmlText(true);
    text->setTouchable(false);
    text->setX((_content->width() - 270) / 2);
    text->setY(14);
    _content->addChild(text);
    lookBtnLabel = buttonLabel(*_lookBtn, "立即观看");
    // Shows the starting value, since the first tick comes later and already counts one down.
    closeBtnLabel = buttonLabel(*_closeBtn, "不了(" + std::to_string(closeTime) + ")");
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    // Without a current world there are no ticks, and the card stays until a button is tapped.
    if (auto w = qxgame::core::GameCore::currentWorld())
        w->addUpdateList(
            std::dynamic_pointer_cast<qxgame::display::DisplayObjectContainer>(shared_from_this()));
}

void MonsterVideoView::onSUpdate() {
    LayoutDisplayObject::onSUpdate();
    // A tick that still arrives after closing must not count on or close again.
    if (_closed) return;
    // Counts before it writes: from 10 the first tick shows 9, and the tenth reaches 0 and closes
    // the card.
    --closeTime;
    if (closeBtnLabel) closeBtnLabel->setText("不了(" + std::to_string(closeTime) + ")");
    if (closeTime <= 0) closeWindow();
}

void MonsterVideoView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this) : nullptr;
    if (!touch) return;
    auto* target = touch->target();
    // Compares the sprites themselves, which works because the labels on them take no touches.
    if (target != _closeBtn.get() && target != _lookBtn.get()) return;
    if (touch->phase == display::TouchPhase::BEGAN) {
        habits::pressDown(*target);
    } else if (touch->phase == display::TouchPhase::ENDED) {
        habits::pressUp(*target);
        // Unlike a press, which only changes the look, the release acts. The choice is stored
        // first because closing may release the view; after closeWindow only this local and the
        // global SDK pointer are used.
        bool look = target == _lookBtn.get();
        closeWindow();
        if (look && data::Game::zarpsdk) data::Game::zarpsdk->showVideoAd();
    }
}

void MonsterVideoView::closeWindow() {
    if (_closed) return;
    // Set before the removal, so a call that comes back in while the view is being removed returns
    // at once.
    _closed = true;
    // Removing the view may drop its last owner, and this is still needed for the update list
    // afterwards.
    auto keep = shared_from_this();
    qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(keep));
    if (auto w = qxgame::core::GameCore::currentWorld()) w->removeUpdateList(this);
}

}  // namespace game::view
