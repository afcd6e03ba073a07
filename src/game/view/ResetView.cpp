/*
 * Asks a yes-or-no question as a centred picture with two buttons laid over its lower edge. onInit
 * builds it all once, taking the picture's name from question(), so a derived view changes the
 * question and the answer to "sure" but keeps the layout. Both answers go through leave(), and
 * here "sure" then pushes ResetView2.
 */
#include "game/view/ResetView.hpp"

#include "game/view/ResetView2.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

namespace {
std::shared_ptr<ui::Button> button(const std::string& name) {
    auto b = ui::Button::create();
    b->setName(name);
    // A missing texture leaves the button without a skin, but it still exists and can be placed.
    if (auto t = habits::texture(name, "ResetView")) b->setDefaultSkin(display::Image::create(t));
    // onInit reads the button's width and height straight away, so its layout is settled here.
    b->validate();
    return b;
}
}  // namespace

void ResetView::bind(runtime::Binding<ResetView>& b) {
    b.inherit<DisplayObjectContainer>();
}

void ResetView::onInit() {
    DisplayObjectContainer::onInit();
    // The picture doubles as the sign that the view is built, so a second init adds no second set
    // of buttons.
    if (picture) return;
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    auto t = habits::texture(question(), "ResetView");
    // Without its texture the question becomes a clear 1 x 1 image, which still gives the buttons
    // a centre to be placed by.
    picture = display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0x00000000));
    picture->readjustSize();
    picture->setX((w - picture->width()) / 2);
    picture->setY((h - picture->height()) / 2);
    addChild(picture);
    double bottom = picture->y() + picture->height() - 15;
    sure = button("sure");
    // Each button keeps 25 px from the middle of the stage, which leaves a gap of 50 px between
    // them whatever their widths.
    sure->setX(w / 2 - 25 - sure->width());
    sure->setY(bottom - sure->height());
    sure->addEventListener("triggered", [this](runtime::Event&) { onSure(); });
    addChild(sure);
    close = button("close");
    close->setX(w / 2 + 25);
    close->setY(bottom - close->height());
    close->addEventListener("triggered", [this](runtime::Event&) { onClose(); });
    addChild(close);
}

void ResetView::leave() {
    if (parent())
        qxgame::core::SceneCore::removeView(
            std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
}

void ResetView::onClose() {
    leave();
}

void ResetView::onSure() {
    leave();
    qxgame::core::SceneCore::pushView(std::make_shared<ResetView2>(), true, qxgame::ui::Fade::cls());
}

}  // namespace game::view
