/*
 * Tells the player about a received item in one of two forms: a reveal with rays and stars, or a
 * card with an icon, a message and buttons. show opens the view only when its layout was built,
 * and onInit then picks the form from the id and showType. The reveal drops the panel, joins the
 * current world's update list and ignores touches for a second; closeWindow takes it off that list
 * again.
 */
#include "game/view/GetThingView.hpp"

#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMenuData.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
// Returns null, after logging, for a missing atlas, an empty name or an unknown picture. Callers
// test the result and leave that picture out, so the view still opens.
std::shared_ptr<display::Texture> fromAtlas(const std::string& atlas, const std::string& name) {
    auto a = qxgame::core::DataCore::getTextureAtlas(atlas);
    auto t = a && !name.empty() ? a->getTexture(name) : nullptr;
    if (!t) qxgame::log("缺少图片", atlas + "/" + name, "GetThingView");
    return t;
}

std::string propName(const std::string& id) {
    return qxgame::data::GamePropsData::queryAllIn(id).attribute("name").value();
}

std::shared_ptr<display::Texture> propIcon(const std::string& id) {
    return fromAtlas("icon", qxgame::data::GamePropsData::queryAllIn(id).attribute("icon").value());
}

// A picture of the reveal: not touchable, so taps reach the backdrop.
std::shared_ptr<display::Image> still(std::shared_ptr<display::Texture> t) {
    auto image = display::Image::create(std::move(t));
    image->setTouchable(false);
    return image;
}

std::shared_ptr<qxgame::display::DisplayObjectContainer> asWorldObject(GetThingView& v) {
    return std::dynamic_pointer_cast<qxgame::display::DisplayObjectContainer>(v.shared_from_this());
}
}  // namespace

GetThingView::GetThingView(Value data)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()), _data(std::move(data)) {
    // A failed layout ends construction here, since the code below dereferences the parts. show
    // and onInit check built() for the same reason.
    if (!buildLayout("getThingView", {"_bgColor", "_content", "_title", "_img", "_msg", "_btn", "_btnLabel",
                                      "_shareBtn", "_shareLabel"}))
        return;
    habits::labelStyle(_title.get(), 24, 0xFFFFFF);
    habits::labelStyle(_msg.get(), 20, 0xFFFFFF);
    habits::labelStyle(_btnLabel.get(), 20, 0xFFFFFF);
    habits::labelStyle(_shareLabel.get(), 20, 0xFFFFFF);
    for (auto* label :
         {_title.get(), _btnLabel.get(), _shareLabel.get()}) {  // the theme sets them flush left
        auto format = label->textFormat();
        format.horizontalAlign = format.verticalAlign = "center";
        label->setTextFormat(format);
    }
    habits::asButton(_btn.get());
    habits::asButton(_shareBtn.get());
}

void GetThingView::bind(runtime::Binding<GetThingView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &GetThingView::_bgColor).property("_content", &GetThingView::_content);
    b.property("_title", &GetThingView::_title).property("_img", &GetThingView::_img);
    b.property("_msg", &GetThingView::_msg);
    b.property("_btn", &GetThingView::_btn).property("_btnLabel", &GetThingView::_btnLabel);
    b.property("_shareBtn", &GetThingView::_shareBtn).property("_shareLabel", &GetThingView::_shareLabel);
    b.property("isTouch", &GetThingView::isTouch).property("scaleNum", &GetThingView::scaleNum);
    b.method("closeWindow", &GetThingView::closeWindow);
}

void GetThingView::show(const Value& data) {
    auto view = std::make_shared<GetThingView>(data);
    if (view->built()) habits::openView(view, false);
}

std::string GetThingView::id() const {
    Value v = _data.get("id");
    return v.isNullish() ? "" : runtime::toString(v);
}

// Read as a whole number, so "6031.0" counts and "6031.5" does not.
bool GetThingView::isFragmentId(const std::string& id) {
    double n = runtime::toNumber(Value(id));
    // Text that is not a number converts to NaN, which is unequal to itself and so fails the first
    // test.
    return n == std::trunc(n) && n >= 6031 && n <= 6035;
}

bool GetThingView::isFragment() const {
    return isFragmentId(id());
}

bool GetThingView::isReveal() const {
    // Fragments get the reveal whatever their showType. For other items the value is compared as
    // text, so the number 2 and the string "2" both match.
    if (isFragment()) return true;
    Value type = _data.get("showType");
    return !type.isNullish() && runtime::toString(type) == "2";
}

void GetThingView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("15_getProp");
    _bgColor->setAlpha(0);
    anim::Juggler::shared().tween(_bgColor, 0.3)->fadeTo(0.6);
    habits::fitToStage(_bgColor.get(), _content.get());
    isReveal() ? reveal() : card();
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void GetThingView::reveal() {
    isTouch = false;
    // With the panel out of the tree, a tap on the backdrop is what closes the reveal.
    _content->removeFromParent(false);
    double cx = habits::stageWidth(this) / 2, cy = habits::stageHeight(this) / 2;
    if (auto t = fromAtlas("com", "get_ray")) {
        light = still(t);
        // A pivot in the middle puts the picture's centre at cx, cy and keeps it there when turned
        // or scaled. The title and name plate subtract half their width instead: a 200 wide plate
        // on an 800 wide stage gets x = 400 - 100 = 300.
        light->setPivotX(light->width() / 2);
        light->setPivotY(light->height() / 2);
        light->setX(cx);
        light->setY(cy);
        addChild(light);
    }
    if (auto t = fromAtlas("com", "get_title")) {
        auto title = still(t);
        title->setX(cx - title->width() / 2);
        title->setY(cy - 200);
        addChild(title);
    }
    std::string name = id();
    if (auto t = fromAtlas("com", "get_name")) {
        auto plate = still(t);
        plate->setX(cx - plate->width() / 2);
        plate->setY(cy + 165);
        addChild(plate);
        display::TextFormat format;
        format.font = habits::FONT;
        format.size = 20;
        format.color = 0xFFFFFF;
        auto text = display::TextField::create(plate->width(), plate->height(), propName(name), format);
        text->setTouchable(false);
        text->setX(plate->x());
        text->setY(plate->y());
        addChild(text);
        revealName = text;
    }
    bool fragment = isFragment();
    // Fragment pictures count from 0 by the id's last digit: 6031 gives 1 - 1, so debris_0.png,
    // and 6035 gives debris_4.png. Converting to a number first lets "6031.0" find the same
    // picture.
    auto picture =
        fragment ? fromAtlas("common_sprites",
                             "debris_" +
                                 std::to_string(static_cast<int>(runtime::toNumber(Value(name))) % 10 - 1) +
                                 ".png")
                 : propIcon(name);
    if (picture) {
        revealImage = still(picture);
        revealImage->setPivotX(revealImage->width() / 2);
        revealImage->setPivotY(revealImage->height() / 2);
        revealImage->setScale(fragment ? 0.8 : 1);
        revealImage->setX(cx);
        revealImage->setY(cy);
        addChild(revealImage);
    }
    if (auto t = fromAtlas("com", "get_start")) addRevealStars(*this, t, cx, cy, starList);
    // The view may be gone before the second is up. A weak pointer does not keep it alive, and a
    // failed lock gives null, so the late call does nothing.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    anim::Juggler::shared().delayedCall(
        [weak] {
            if (auto v = std::static_pointer_cast<GetThingView>(weak.lock())) v->isTouch = true;
        },
        1.0, static_cast<const runtime::HostObject*>(this));
    // Only the reveal joins the list. closeWindow asks isReveal again to decide whether to leave
    // it, so the answer must not change while the view is open.
    if (auto w = qxgame::core::GameCore::currentWorld()) w->addUpdateList(asWorldObject(*this));
}

void GetThingView::card() {
    std::string name = id();
    if (auto t = propIcon(name)) {
        _img->setTexture(t);
        _img->readjustSize();
    } else {
        _img->setVisible(false);
    }
    Value count = _data.get("count");
    std::string n = count.isNullish() ? "1" : std::to_string(runtime::toInt32(count));
    // The id's first character selects the wording: 2 a weapon, 3 a recipe, 4 a burnt dish,
    // anything else a plain item. The space stands in for an empty id, which would have no first
    // character to read. Only the last two wordings show the count.
    char kind = name.empty() ? ' ' : name[0];
    if (kind == '2') {
        std::string tool = data::Game::equipData ? data::Game::equipData->getEquipAttr(name).name.value_or("")
                                                 : propName(name);
        _msg->setText("恭喜！你获得了新武器【" + tool + "】");
    } else if (kind == '3') {
        Value menu = data::GameMenuData::queryAt(name);
        // Kept in a field because onTouch puts it in the share text. Without a menu record the
        // name comes from the props table.
        _menuName = menu.isObject() ? runtime::toString(menu.get("name")) : propName(name);
        _msg->setText("恭喜！你获得了新食谱【" + _menuName + "】");
    } else if (kind == '4') {
        _msg->setText("恭喜！你获得了焦糊菜【" + propName(name) + "】" + n + "个");
    } else {
        _msg->setText("恭喜！你获得了【" + propName(name) + "】" + n + "个");
    }
    // Only the OK button closes the card; taps beside it reach the screen below.
    _bgColor->setTouchable(false);
    auto& sdk = data::Game::zarpsdk;
    // Sharing is offered for recipes only, outside review mode, and only when the online switch
    // reads "true"; its fallback is "false", so it stays off by default.
    bool share = sdk && !sdk->isReview() &&
                 sdk->getOnlineString("isShowShare", std::string("false")) == "true" && kind == '3';
    if (!share) {
        _shareBtn->setVisible(false);
        // Left alone, the OK button moves to the middle: a 400 wide panel and a 120 wide button
        // give x = 140.
        _btn->setX((_content->width() - _btn->width()) / 2);
    }
}

void GetThingView::onFrame() {
    LayoutDisplayObject::onFrame();
    stepRevealGlow(light.get(), scaleNum, starList);
}

void GetThingView::onTouch(runtime::Event& e) {
    if (!isTouch) return;
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this) : nullptr;
    if (!touch) return;
    auto* target = touch->target();
    if (touch->phase == display::TouchPhase::BEGAN) {
        // The backdrop closes on press, while the buttons only show the press here and act on
        // release.
        if (target == _bgColor.get()) return closeWindow();
        if (target == _btn.get() || target == _shareBtn.get()) habits::pressDown(*target);
    } else if (touch->phase == display::TouchPhase::ENDED) {
        if (target == _btn.get()) {
            habits::pressUp(*target);
            closeWindow();
        } else if (target == _shareBtn.get()) {
            habits::pressUp(*target);
            data::Game::share(_menuName.empty() ? "" : "【" + _menuName + "】新出炉，焦糊菜，黑暗到底！");
        }
    }
}

void GetThingView::closeWindow() {
    // Holds a reference until the end of the method, since removal from the scene may release the
    // last other one while isReveal and removeUpdateList still need this object.
    auto keep = shared_from_this();
    qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(keep));
    if (isReveal())
        if (auto w = qxgame::core::GameCore::currentWorld()) w->removeUpdateList(this);
}

}  // namespace game::view
