/*
 * Shows the credits as a repeating upward scroll inside a clipped window, with a back button on
 * top. onInit builds the layers once, from the backdrop up, and starts the tween; the button leads
 * to onExit, which closes the view. On one channel onExit also schedules a MsgView with the
 * disclaimer. Game::zarpsdk may be null, and then the link stays hidden and no disclaimer follows.
 */
#include "game/view/AboutView.hpp"

#include "game/data/Game.hpp"
#include "game/view/MsgView.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using data::Game;

namespace {
std::shared_ptr<display::Image> picture(const std::string& atlas, const std::string& name) {
    // An empty atlas name selects the habits texture lookup instead of the shop atlas.
    auto t = atlas.empty() ? habits::texture(name, "AboutView") : shop::picture(atlas, name, "AboutView");
    if (!t) return nullptr;
    auto image = display::Image::create(t);
    image->readjustSize();
    return image;
}
}  // namespace

void AboutView::bind(runtime::Binding<AboutView>& b) {
    b.inherit<DisplayObjectContainer>();
    b.method("onExit", &AboutView::onExit);
}

std::string AboutView::disclaimer() {
    return "《Mudrik》由 Mudrik 制作组出品，Mudrik 制作组拥有本游戏的全部权利。游戏中的文字、图片等内容"
           "均代表 Mudrik 制作组自身的观点，本渠道的发行合作方（电信运营商游戏平台）对此不承担任何法律责任。";
}

void AboutView::onInit() {
    DisplayObjectContainer::onInit();
    // window doubles as the sign that the view is built; a second onInit would otherwise add the
    // layers and the tween again.
    if (window) return;
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    addChild(display::Quad::create(w, h, 0x3B4B6E));
    if ((bottom = picture("home", "about_bottom.png"))) {
        bottom->setX((w - bottom->width()) / 2);
        addChild(bottom);
    }
    txt = picture("home", "about_txt.png");
    double tw = txt ? txt->width() : 0, th = txt ? txt->height() : 0;
    window = std::make_shared<display::Sprite>();
    window->setX((w - tw) / 2);
    window->setY(WINDOW_TOP);
    window->setClipRect(display::Rectangle{0, 0, tw, h});
    addChild(window);
    scroll = std::make_shared<display::Sprite>();
    // scroll sits inside window, so WINDOW_TOP is taken off to place the credits at CREDITS_TOP in
    // the view.
    scroll->setY(CREDITS_TOP - WINDOW_TOP);
    window->addChild(scroll);
    if (txt) scroll->addChild(txt);
    double joint = th;
    if ((link = picture("", "Link"))) {
        link->setX((tw - link->width()) / 2);
        link->setY(th + 10);
        link->setVisible(Game::zarpsdk && Game::zarpsdk->getOnlineString("isShowLink") == "true");
        joint += link->height();
        scroll->addChild(link);
    }
    // Rises, rests at the top, then runs again from the start.
    scrollTween = anim::Juggler::shared().tween(scroll, SCROLL_TIME);
    // With credits 900 high and a link of 100, joint is 1000 and the text rises by 600. A hidden
    // link counts as well.
    scrollTween->animate("y", scroll->y() - (joint / 2 + 100));
    scrollTween->delay = SCROLL_DELAY;
    scrollTween->repeatCount = 9999999;
    scrollTween->repeatDelay = RESTART_DELAY;
    scrollTween->setOwner(static_cast<const runtime::HostObject*>(this));

    back = ui::Button::create();
    back->setName("back");
    if (auto t = shop::picture("com", "com_btn_back", "AboutView"))
        back->setDefaultSkin(display::Image::create(t));
    back->setY(32);
    back->addEventListener("triggered", [this](runtime::Event&) { onExit(); });
    addChild(back);
}

void AboutView::onExit() {
    // Without a parent there is no open view to close, so the call does nothing.
    if (!parent()) return;
    // Holds the view until this method returns, since this is still used after closeView.
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    shop::playSound(habits::BUTTON_SOUND);
    habits::closeView(self);
    if (!Game::zarpsdk || Game::zarpsdk->getChannel() != "play") return;
    // The lambda captures nothing, so building the message does not depend on members of the
    // closed view.
    anim::Juggler::shared().delayedCall(
        [] { qxgame::core::SceneCore::pushView(std::make_shared<MsgView>(disclaimer(), "免责声明"), false); },
        DISCLAIMER_DELAY, static_cast<const runtime::HostObject*>(this));
}

}  // namespace game::view
