/*
 * Shows a picture over a dimmed stage and records through PoltCore events that it was shown and
 * that it was closed. onInit() builds the parts once; the backdrop's touch listener and the close
 * button both end in onClose().
 */
#include "game/view/NewYearTipsView.hpp"

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Touch.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using qxgame::core::PoltCore;

namespace {
// A missing texture is replaced by a single transparent pixel, so callers get an image they can
// measure and place without a null check.
std::shared_ptr<display::Image> picture(const std::string& name) {
    auto t = habits::texture(name, "NewYearTipsView");
    return display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0x00000000));
}
}  // namespace

void NewYearTipsView::onInit() {
    DisplayObjectContainer::onInit();
    // The backdrop is the first part made, so it serves as the mark that the view is already
    // built.
    if (_bg) return;
    double sw = habits::stageWidth(this), sh = habits::stageHeight(this);
    _bg = display::Quad::create(sw, sh, 0x000000);
    _bg->setAlpha(0.5);
    _bg->addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) {
        if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouchClose(*te);
    });
    addChild(_bg);
    _picture = picture("new_year_activity");
    _picture->setX((sw - _picture->width()) / 2);
    _picture->setY((sh - _picture->height()) / 2);
    // A touch passes through the picture to the backdrop beneath, so a tap on it closes the notice
    // as well.
    _picture->setTouchable(false);
    addChild(_picture);
    _close = ui::Button::create();
    _close->setName("sign_btn_close");
    _close->setDefaultSkin(picture("sign_btn_close.png"));
    // The button's width is needed for its place below, so it is laid out first.
    _close->validate();
    _close->setX(_picture->x() + _picture->width() - _close->width() - 10);
    _close->setY(_picture->y() + 10);
    _close->addEventListener("triggered", [this](runtime::Event&) { onClose(); });
    addChild(_close);
    // The test keeps a repeated showing from adding the event again.
    if (!PoltCore::hasEvent("新春活动提示事件")) PoltCore::addEvent("新春活动提示事件");
}

void NewYearTipsView::onTouchClose(display::TouchEvent& e) {
    // Closes on the release, not on the press.
    if (e.getTouch(_bg.get(), display::TouchPhase::ENDED)) onClose();
}

void NewYearTipsView::onClose() {
    // Off the stack first: the flag makes the campsite move on, which may replace the scene.
    auto keep = shared_from_this();
    // The view may already be off its parent; the event below is added in that case too.
    if (parent()) qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(keep));
    PoltCore::addEvent("已退出新春活动提示");
}

void NewYearTipsView::bind(runtime::Binding<NewYearTipsView>& b) {
    b.inherit<DisplayObjectContainer>();
    b.method("onClose", [](NewYearTipsView& v, runtime::Args) {
        v.onClose();
        return runtime::Value();
    });
}

}  // namespace game::view
