/*
 * Puts views on top of the root container, takes them off, and swaps the whole scene. Everything
 * works on the shared _main, so init must have set it before pushView or replaceScene has any
 * effect. An effect receives the view, the root and a callback that does the actual adding or
 * removing.
 */
#include "qxgame/core/SceneCore.hpp"

#include "platform/display/Events.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/log.hpp"

namespace qxgame::core {

using namespace platform::display;

void SceneCore::pushView(const DisplayPtr& display, bool isModal, const ui::EffectClass& effect) {
    if (!_main || !display) return;
    auto main = _main;
    if (isModal) {
        auto* stage = main->stage();
        auto blocker =
            Quad::create(stage ? stage->stageWidth() : 0, stage ? stage->stageHeight() : 0, 0xFFFFFF);
        blocker->setAlpha(0);
        // The blocker is added before the view and so lies beneath it. It leaves with the view,
        // through the one-time listener below.
        main->addChild(blocker);
        std::weak_ptr<Quad> weak = blocker;
        display->addOnceListener(DisplayEvent::REMOVED_FROM_STAGE, [weak](platform::runtime::Event&) {
            if (auto b = weak.lock()) {
                b->removeFromParent(false);
                b->dispose();
            }
        });
    }
    if (effect)
        effect(display, main, [main, display] { main->addChild(display); });
    else
        main->addChild(display);
}

void SceneCore::removeView(const DisplayPtr& display, const ui::EffectClass& effect, bool isDispose) {
    if (!display) return;
    auto remove = [display, isDispose] { display->removeFromParent(isDispose); };
    if (effect && _main)
        effect(display, _main, remove);
    else
        remove();
}

void SceneCore::replaceScene(const DisplayPtr& display) {
    if (!_main) return;
    // One child that refuses to go must not keep the others, or the new scene, off the root.
    while (_main->numChildren() > 0) {
        // The child is detached before it is disposed, so the loop moves on even when dispose
        // throws.
        auto child = _main->removeChildAt(0, false);
        try {
            if (child) child->dispose();
        } catch (const std::exception& e) {
            log("舞台无对象", e.what());
        }
    }
    if (display) _main->addChild(display);
}

}  // namespace qxgame::core
