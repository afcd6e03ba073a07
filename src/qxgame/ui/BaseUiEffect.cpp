#include "qxgame/ui/BaseUiEffect.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"

namespace qxgame::ui {

using namespace platform;

void Fade::start() {
    if (!_main) return;
    auto* stage = _main->stage();
    double w = stage ? stage->stageWidth() : 0, h = stage ? stage->stageHeight() : 0;
    auto cover = display::Quad::create(w, h, 0x000000);
    cover->setAlpha(0);
    _main->addChild(cover);
    auto self = shared_from_this();  // the tweens keep the transition alive until it ends
    auto& j = anim::Juggler::shared();
    j.tween(cover, 0.25)->fadeTo(1).onComplete = [self, cover] {
        if (self->_func) self->_func();
        self->_func = nullptr;
        self->_main->addChild(cover);  // on top again, above the view that just came
        anim::Juggler::shared().tween(cover, 0.25)->fadeTo(0).onComplete = [cover] {
            cover->removeFromParent(false);
        };
    };
}

}  // namespace qxgame::ui
