/*
 * Shows a reward either as the pop-up from the layout document or as a reveal that replaces its
 * content. The constructor builds and styles the parts, then onInit fades in the background and
 * chooses between the two. A reveal blocks touches for a second and joins the current world's
 * update list, from which onFrame moves the light and the stars. closeWindow ends both forms and
 * takes the view off the same list again.
 */
#include "game/view/ShowSIgnRewardView.hpp"

#include <pugixml.hpp>
#include <utility>

#include "game/view/GetThingView.hpp"
#include "game/view/SignListView.hpp"
#include "game/view/StoreArt.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
const char* const USER = "ShowSIgnRewardView";

// The pivot in the middle makes x and y name the centre of the picture, and turning or scaling
// happens around it: an image of 100 by 60 gets the pivot 50, 30. Being untouchable, the picture
// never becomes a touch target in place of the background that closes the view.
std::shared_ptr<display::Image> still(std::shared_ptr<display::Texture> t) {
    auto image = display::Image::create(std::move(t));
    image->setTouchable(false);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    return image;
}
}  // namespace

ShowSIgnRewardView::ShowSIgnRewardView(Value data)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()), _data(std::move(data)) {
    // Without the layout there are no parts to style, so the constructor stops here, and onInit
    // stops in the same way on built().
    if (!buildLayout("getThingView", {"_bgColor", "_content", "_title", "_img", "_msg", "_btn", "_btnLabel",
                                      "_shareBtn", "_shareLabel"}))
        return;
    habits::labelStyle(_title.get(), 24, 0xFFFFFF);
    habits::labelStyle(_msg.get(), 20, 0xFFFFFF);
    habits::labelStyle(_btnLabel.get(), 20, 0xFFFFFF);
    habits::labelStyle(_shareLabel.get(), 20, 0xFFFFFF);
    habits::asButton(_btn.get());
}

void ShowSIgnRewardView::bind(runtime::Binding<ShowSIgnRewardView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &ShowSIgnRewardView::_bgColor).property("_content", &ShowSIgnRewardView::_content);
    b.property("_title", &ShowSIgnRewardView::_title).property("_img", &ShowSIgnRewardView::_img);
    b.property("_msg", &ShowSIgnRewardView::_msg);
    b.property("_btn", &ShowSIgnRewardView::_btn).property("_btnLabel", &ShowSIgnRewardView::_btnLabel);
    b.property("_shareBtn", &ShowSIgnRewardView::_shareBtn)
        .property("_shareLabel", &ShowSIgnRewardView::_shareLabel);
    b.property("isTouch", &ShowSIgnRewardView::isTouch).property("scaleNum", &ShowSIgnRewardView::scaleNum);
    b.method("closeWindow", &ShowSIgnRewardView::closeWindow);
}

// Gives the id as text whether it was stored as a number or a string, so it can be compared with
// text such as "1001". A missing id becomes an empty string.
std::string ShowSIgnRewardView::id() const {
    Value v = _data.get("id");
    return v.isNullish() ? "" : runtime::toString(v);
}

void ShowSIgnRewardView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("15_getProp");
    // Starts fully transparent and reaches an alpha of 0.6 after 0.3 seconds.
    _bgColor->setAlpha(0);
    anim::Juggler::shared().tween(_bgColor, 0.3)->fadeTo(0.6);
    habits::fitToStage(_bgColor.get(), _content.get());
    Value type = _data.get("showType");
    // A showType of 2, as number or text, or a fragment's id leads to the reveal. In the other
    // cases the content stays and isTouch remains true, so the view can be closed at once.
    if ((!type.isNullish() && runtime::toString(type) == "2") || GetThingView::isFragmentId(id())) reveal();
    _shareBtn->setVisible(false);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

// Light, picture and stars are added in this order, so each lies above the one before. A missing
// texture leaves out just its own part.
void ShowSIgnRewardView::reveal() {
    isTouch = false;
    _content->removeFromParent(false);
    double cx = habits::stageWidth(this) / 2, cy = habits::stageHeight(this) / 2;
    if (auto t = store::texture("com", "get_ray", USER)) {
        light = still(t);
        light->setX(cx);
        light->setY(cy);
        addChild(light);
    }
    std::string name = id();
    std::shared_ptr<display::Texture> picture;
    // Two ids have fixed pictures and are tested first. A fragment takes its picture from the last
    // digit of its id less one, so an id ending in 3 uses debris_2.png. Other ids are looked up in
    // the props data, where pugixml reads an absent icon attribute as an empty string.
    if (name == "1001")
        picture = store::texture("com", "diamond_icon_5", USER);
    else if (name == "1002")
        picture = store::texture("com", "gold_icon_5", USER);
    else if (GetThingView::isFragmentId(name))
        picture = store::texture(
            "common_sprites",
            "debris_" + std::to_string(static_cast<int>(runtime::toNumber(Value(name))) % 10 - 1) + ".png",
            USER);
    else
        picture = store::texture(
            "icon", qxgame::data::GamePropsData::queryAllIn(name).attribute("icon").value(), USER);
    if (picture) {
        revealImage = still(picture);
        revealImage->setX(cx);
        revealImage->setY(cy);
        addChild(revealImage);
    }
    if (auto t = store::texture("com", "get_start", USER)) addRevealStars(*this, t, cx, cy, starList);
    // The delayed call holds the view weakly, so it does not keep a closed view alive. If the view
    // is gone after the second, the lock gives null and nothing happens.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    anim::Juggler::shared().delayedCall(
        [weak] {
            if (auto v = std::static_pointer_cast<ShowSIgnRewardView>(weak.lock())) v->isTouch = true;
        },
        1.0, static_cast<const runtime::HostObject*>(this));
    // Without a current world the reveal stands still but can still be closed. The world is
    // remembered because another one may be current by the time the view closes, and the weak
    // pointer does not prolong its life.
    if (auto w = qxgame::core::GameCore::currentWorld()) {
        w->addUpdateList(
            std::static_pointer_cast<qxgame::display::DisplayObjectContainer>(shared_from_this()));
        _updateWorld = w;
    }
}

void ShowSIgnRewardView::onFrame() {
    LayoutDisplayObject::onFrame();
    stepRevealGlow(light.get(), scaleNum, starList);
}

// Only a touch that begins on the background itself closes the view; one on the content has
// another target. While isTouch is false the touch is dropped, not kept for later.
void ShowSIgnRewardView::onTouch(runtime::Event& e) {
    if (!isTouch) return;
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this, display::TouchPhase::BEGAN) : nullptr;
    if (touch && touch->target() == _bgColor.get()) closeWindow();
}

// The hint layer is null when no board is open, hence the test. The local shared pointer keeps the
// view alive to the end, since removeView may drop the last other reference while _updateWorld is
// still to be read. The exchange empties that member, so a second call, or a pop-up that never
// joined a list, removes nothing.
void ShowSIgnRewardView::closeWindow() {
    if (auto& layer = SignListView::toufuLayout) layer->setVisible(true);
    auto keep = shared_from_this();
    qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(keep));
    if (auto w = std::exchange(_updateWorld, {}).lock()) w->removeUpdateList(this);
}

}  // namespace game::view
