/*
 * Carries the shared behaviour of the gift-package pop-ups, with the buying and drawing left to
 * subclasses. onInit() fetches the package's entries, has the subclass count slots and draw them,
 * then sets the button picture from the stored flags. A press on the main button is routed by
 * those flags: not bought goes to buy(), bought but unclaimed goes to claim(), claimed does
 * nothing. A successful pay() sets the buy flag and saves; the contents reach the bag in claim(),
 * which then closes the window.
 */
#include "game/view/GiftPackage.hpp"

#include <algorithm>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameServices.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

// getKey is kept by reference, so the key object must outlive the view. The layout is built from
// _layoutName because the parameter has already been moved from.
GiftPackage::GiftPackage(std::string layout, std::string id, const data::keys::BoolKey& getKey,
                         std::function<void()> f)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      packageId(std::move(id)),
      fn(std::move(f)),
      _getKey(getKey),
      _layoutName(std::move(layout)) {
    buildLayout(_layoutName, {"_bgColor", "_content", "_btn", "_closeBtn"});
}

void GiftPackage::bind(runtime::Binding<GiftPackage>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &GiftPackage::_bgColor).property("_content", &GiftPackage::_content);
    b.property("_tips", &GiftPackage::_tips).property("_btn", &GiftPackage::_btn);
    b.property("_closeBtn", &GiftPackage::_closeBtn);
    b.property("packageId", &GiftPackage::packageId).property("needGrid", &GiftPackage::needGrid);
    b.method("closeWindow", &GiftPackage::closeWindow);
}

void GiftPackage::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    // Reset before showContents(), which does the counting; claim() later compares the result with
    // the free slots. Without bag data the subclass still gets a call, with an empty list.
    needGrid = 0;
    std::vector<Value> entries;
    if (data::Game::bagData) entries = data::Game::bagData->getPackagePropList(packageId);
    showContents(entries);
    showButton();
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

// An id with no table row is logged and then counts as taking a slot, since its type reads as an
// empty string and matches none of the three exceptions.
bool GiftPackage::takesSlot(const std::string& id) {
    pugi::xml_node row = qxgame::data::GamePropsData::queryAllIn(id);
    if (!row) qxgame::log("礼包内容没有道具表行", id);
    std::string type = row.attribute("type").value();
    return type != "1" && type != "3" && type != "9";
}

std::shared_ptr<display::Image> GiftPackage::entryPicture(const std::string& id) {
    std::shared_ptr<display::Texture> t;
    if (id == "1001") {
        t = shop::picture("com", "diamond_icon_6", "GiftPackage");
    } else if (id == "1002") {
        t = shop::picture("com", "first_icon_gold", "GiftPackage");
    } else {
        std::string icon = qxgame::data::GamePropsData::queryAllIn(id).attribute("icon").value();
        // The icon is looked for under "icon" first and then under "com"; the log line is written
        // after both have missed, and the question mark picture then stands in.
        t = shop::picture("icon", icon, "GiftPackage", false);
        if (!t) t = shop::picture("com", icon, "GiftPackage", false);
        if (!t) qxgame::log("缺少图片", "icon/" + icon, "GiftPackage");
    }
    if (!t) t = shop::picture("bag", "bag_question", "GiftPackage");
    auto image = std::make_shared<display::Image>(t);
    image->setTouchable(false);
    return image;
}

std::shared_ptr<display::DisplayObject> GiftPackage::countLabel(const std::string& num, uint32_t color,
                                                                double width) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = 18;
    f.bold = true;
    f.color = color;
    auto label = display::TextField::create(width, 24, "x" + num, f);
    label->setTouchable(false);
    return label;
}

void GiftPackage::showButton() {
    const char* name = nullptr;
    // The claimed flag is tested first because a claimed package normally still counts as bought,
    // and the other order would go on showing the claim picture. With neither state the button
    // keeps the picture it has.
    if (_getKey.get())
        name = "first_btn_get3";
    else if (isBought())
        name = "first_btn_get2";
    if (!name || !_btn) return;
    if (auto t = shop::picture("com", name, "GiftPackage")) {
        _btn->setTexture(t);
        _btn->readjustSize();
    }
}

void GiftPackage::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    bool button = target == _btn.get() || target == _closeBtn.get();
    if (!button) return;
    // The action runs when the touch begins, not when it ends; the end of the touch just restores
    // the button's look.
    if (shop::ended(*touch)) habits::pressUp(*target);
    if (!shop::began(*touch)) return;
    habits::pressDown(*target);
    // Closing may drop the last outside reference to the view, so this one keeps it alive until
    // the handler returns.
    auto keep = shared_from_this();
    if (target == _closeBtn.get()) {
        closeWindow();
        return;
    }
    press();
    if (fn) fn();
}

void GiftPackage::press() {
    if (!isBought())
        buy();
    else if (!_getKey.get())
        claim();
}

void GiftPackage::claim() {
    auto& bag = data::Game::bagData;
    if (!bag) return;
    // Checked before the flag is set, so a refused claim can be tried again after making room.
    // With needGrid 3, two free slots are refused and three are enough.
    if (bag->spaceGridNum() < needGrid) {
        if (data::Game::msgManage)
            data::Game::msgManage->pushMsg("空间不足，需要" + std::to_string(needGrid) +
                                           "个背包位置才能领取");
        return;
    }
    _getKey.set(true);
    bag->addPackage(packageId, true);
    shop::playSound("15_getProp");
    if (auto w = qxgame::core::GameCore::currentWorld()) {
        if (auto hud = w->state()) {
            // A failing HUD refresh is logged and swallowed, because the contents are already in
            // the bag and the window must still close.
            try {
                hud->callMethod("updatePackageBtn", {});
            } catch (const std::exception& e) {
                qxgame::log("礼包按钮刷新失败", e.what());
            }
        }
    }
    closeWindow();
}

void GiftPackage::pay(const std::string& codeId, double money, const std::string& order,
                      const data::keys::BoolKey& buyKey) {
    auto& sdk = data::Game::zarpsdk;
    if (!sdk) {
        if (data::Game::msgManage) data::Game::msgManage->pushMsg("购买失败");
        return;
    }
    // The payment may finish after the pop-up has gone, so the callback holds the view weakly. The
    // order, the flag and the save don't depend on it; the button redraw does.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    // The callback keeps this address, so buyKey must live until the payment ends; a temporary or
    // local key would dangle.
    const data::keys::BoolKey* key = &buyKey;
    Value bought = Value::function([weak, order, key](const Value&, runtime::Args) {
        if (auto& server = data::Game::localUserData) server->pushOrder(order, 1);
        key->set(true);
        // A view that a map change disposed meanwhile is left alone.
        if (auto self = std::static_pointer_cast<GiftPackage>(weak.lock()); self && !self->disposed())
            self->showButton();
        qxgame::core::DataCore::save();
        return Value();
    });
    sdk->pay(codeId, Value::object({{"tag", "package"}, {"money", money}, {"fn", bought}}));
}

void GiftPackage::closeWindow() {
    auto keep = shared_from_this();
    if (fn) fn();
    shop::close(*this);
    auto w = qxgame::core::GameCore::currentWorld();
    // By default the event is posted just when the current world is "campsite"; a kind that
    // overrides postsFlagAnywhere() to return true posts it in other worlds too, or with no world.
    if (postsFlagAnywhere() || (w && w->getName() == "campsite"))
        qxgame::core::PoltCore::addEvent("退出弹出礼包");
}

}  // namespace game::view
