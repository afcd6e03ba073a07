/*
 * Shows a name and a text over a framed panel, on a background stretched over the stage. The
 * constructor only stores the two strings; onInit builds the display from back to front and starts
 * listening. A touch then closes the view only when the background itself is its target.
 */
#include "game/view/SignDetailView.hpp"

#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

namespace {
// Never returns null. A missing picture becomes an image of 0 by 0, so the centring sums in onInit
// still work.
std::shared_ptr<display::Image> picture(const std::string& name) {
    auto t = habits::texture(name, "SignDetailView");
    auto image = display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0));
    if (!t) image->readjustSize(0, 0);
    return image;
}

display::TextFormat white(double size) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = size;
    f.color = 0xFFFFFF;
    return f;
}
}  // namespace

SignDetailView::SignDetailView(std::string info, std::string name)
    : _info(std::move(info)), _name(std::move(name)) {}

void SignDetailView::bind(runtime::Binding<SignDetailView>& b) {
    b.inherit<DisplayObjectContainer>();
}

void SignDetailView::onInit() {
    DisplayObjectContainer::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    bg = picture("sign_frame2.png");
    bg->readjustSize(w, h);
    addChild(bg);
    panel = picture("sign_frame.png");
    panel->setX((w - panel->width()) / 2);
    panel->setY((h - panel->height()) / 2);
    addChild(panel);
    nameText = display::TextField::create(250, 50, _name, white(25));
    // Half the field's width of 250 is taken off to centre it: on a stage 960 wide, x is 480 - 125
    // = 355. The text below does the same with 308 and 154.
    nameText->setX(w / 2 - 125);
    nameText->setY(140);
    nameText->setTouchable(false);
    addChild(nameText);
    infoText = display::TextField::create(308, 276, _info, white(20));
    infoText->setX(w / 2 - 154);
    // Centres the field's height of 276 on the panel, so the text moves with the panel's size.
    infoText->setY(panel->y() + (panel->height() - 276) / 2);
    infoText->setTouchable(false);
    addChild(infoText);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void SignDetailView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this, display::TouchPhase::ENDED) : nullptr;
    // The panel covers part of the background and is a target of its own, so touches on it leave
    // the view open.
    if (!touch || touch->target() != bg.get()) return;
    qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
}

}  // namespace game::view
