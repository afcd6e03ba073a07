/*
 * Paces the tip queue. showMsg takes one text, raises isShowing and starts a one-second delay that
 * lowers the flag and calls showMsg again, so the queue drains by itself; once it is empty the
 * chain stops until the next outside call. The toast itself runs through three chained tweens,
 * independent of that delay.
 */
#include "game/view/TipsMsgView.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/view/TipsMsgItem.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

TipsMsgView::TipsMsgView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    buildLayout("tipsMsgView", {"_content"});
}

void TipsMsgView::bind(runtime::Binding<TipsMsgView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_content", &TipsMsgView::_content);
    b.property("isShowing", &TipsMsgView::isShowing);
    b.method("showMsg", &TipsMsgView::showMsg);
}

void TipsMsgView::showMsg() {
    if (isShowing) return;
    auto& queue = data::Game::msgManage;
    auto text = queue ? queue->getMsg() : std::nullopt;
    if (!text) return;
    isShowing = true;
    auto& j = anim::Juggler::shared();
    // The player outlives map changes while the worlds it rides on are disposed, so the pace
    // keeps no owner that a map change would cancel.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    j.delayedCall(
        [weak] {
            if (auto self = std::static_pointer_cast<TipsMsgView>(weak.lock())) {
                self->isShowing = false;
                self->showMsg();
            }
        },
        1.0);

    auto item = std::make_shared<TipsMsgItem>(*text);
    // The delay is already running, so a toast that cannot be built is dropped and the next text
    // still gets its turn.
    if (!item->built()) return;
    qxgame::core::SceneCore::pushView(item);
    item->setTouchable(false);
    item->setScale(0.7);
    // Read after the push, as the size is asked for through the item. On a 700 high stage the
    // toast starts at y 200 and passes 185 and 150 on the way to 145.
    double y0 = habits::stageHeight(item.get()) / 3.5;
    item->setX(habits::stageWidth(item.get()) / 2);
    item->setY(y0);
    auto grow = j.tween(item, 0.3);
    grow->scaleTo(1).animate("y", y0 - 15);
    grow->onComplete = [item, y0] {
        auto rise = anim::Juggler::shared().tween(item, 1);
        rise->animate("y", y0 - 50);
        rise->onComplete = [item, y0] {
            auto fade = anim::Juggler::shared().tween(item, 0.5);
            fade->fadeTo(0).scaleTo(0.85).animate("y", y0 - 55);
            // Held weakly, so the last callback does nothing if the toast is already gone.
            fade->onComplete = [weakItem = std::weak_ptr<TipsMsgItem>(item)] {
                if (auto i = weakItem.lock()) i->removeFromParent(false);
            };
        };
    };
}

}  // namespace game::view
