/*
 * Sells a prop in packs: the player steps the count, sees the price follow, and buys with gold or
 * diamonds. The constructor settles price, currency, pack size and whether the count may change,
 * then draws the first price; onInit adds the picture and texts from the props table. The count
 * lives in the _num label, which buyNum reads and writes. A purchase charges first and delivers
 * second, so goods that do not fit are answered by a refund. Both a purchase and a refused spend
 * close the view.
 */
#include "game/view/PurchaseView.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
constexpr int32_t kMaxCount = 99;
// Texts of up to 48 characters are shown whole. One of 49 is cut to 44 plus three dots, 47 in all,
// so a shortened text never outgrows the limit.
constexpr size_t kInfoMax = 48, kInfoCut = 44;

pugi::xml_node propRow(const std::string& id) {
    return qxgame::data::GamePropsData::queryAllIn(id);
}

// The first n code points of a UTF-8 text.
std::string firstChars(const std::string& s, size_t n) {
    // Each round takes one lead byte and then its continuation bytes (10xxxxxx), so no character
    // is split. For "背包", three bytes each, n = 1 returns the first 3 bytes; an n beyond the end
    // returns the whole text.
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

// Counts the bytes that start a character by skipping continuation bytes: "背包" is 6 bytes long but
// counts as 2.
size_t charCount(const std::string& s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A price or pack times the count, cut to a whole number; beyond 32 bits it stays at the top
// rather than wrapping round to a negative spend, which would pay the player.
int32_t whole32(double n) {
    return n >= 2147483647.0 ? 2147483647 : runtime::doubleToInt32(n);
}

std::string whole(double n) {
    return runtime::numberToString(n);
}
}  // namespace

PurchaseView::PurchaseView(const std::string& propId, int32_t startPropNum, const Value& propData,
                           bool isChangeNum, std::function<void()> fn)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      _propId(propId),
      _fn(std::move(fn)),
      _startNum(startPropNum),
      _changeNum(isChangeNum) {
    // When the layout cannot be built the members below may be null, so nothing after this line
    // runs; onInit makes the same check through built().
    if (!buildLayout("purchaseView",
                     {"_bgColor", "_content", "_title", "_img", "_propNum", "_diminishBtn", "_addBtn", "_num",
                      "_currencyIcon", "_price", "_btn", "_btnLabel", "_name", "_info"}))
        return;
    for (auto* label : {_btnLabel.get(), _num.get()}) shop::centred(label, 20, 0xFFFFFF);
    shop::centred(_title.get(), 22, 0xFFFFFF);
    habits::labelStyle(_propNum.get(), 16, 0xFFFFFF);
    habits::labelStyle(_price.get(), 18, 0xFFFFFF);
    habits::labelStyle(_name.get(), 20, 0xFFFFFF);
    habits::labelStyle(_info.get(), 16, 0xFFFFFF);
    habits::asButton(_btn.get());

    if (propData.isObject()) {
        auto truthy = [](const Value& v) { return runtime::toBoolean(v); };
        if (Value v = propData.get("price"); truthy(v)) propPrice = runtime::toNumber(v);
        if (Value v = propData.get("currencyType"); truthy(v)) currencyType = runtime::toString(v);
        if (Value v = propData.get("num"); truthy(v)) propNum = runtime::toInt32(v);
    }
    // For any other currency the icon from the layout stays, and a missing diamond picture leaves
    // it as well.
    if (currencyType == "2") {
        if (auto t = shop::picture("com", "com_diamond_icon", "PurchaseView")) {
            _currencyIcon->setTexture(t);
            _currencyIcon->readjustSize();
            _currencyIcon->setScale(0.7);
        }
    }
    _propNum->setText("x" + std::to_string(propNum));

    pugi::xml_node row = propRow(_propId);
    if (!row) qxgame::log("道具不存在", _propId, "PurchaseView");
    std::string type = row.attribute("type").value();
    // Props of type 2 and 3 are sold one pack at a time, whatever count and isChangeNum the caller
    // passed.
    if (type == "2" || type == "3") {
        _changeNum = false;
        _startNum = 1;
    }
    // This has to follow the propData block and the type check, because setting the count also
    // draws the price from propPrice.
    buyNum(_startNum);
    if (!_changeNum) {
        _diminishBtn->setVisible(false);
        _addBtn->setVisible(false);
    }
}

void PurchaseView::bind(runtime::Binding<PurchaseView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &PurchaseView::_bgColor).property("_content", &PurchaseView::_content);
    b.property("_title", &PurchaseView::_title).property("_img", &PurchaseView::_img);
    b.property("_propNum", &PurchaseView::_propNum).property("_num", &PurchaseView::_num);
    b.property("_diminishBtn", &PurchaseView::_diminishBtn).property("_addBtn", &PurchaseView::_addBtn);
    b.property("_currencyIcon", &PurchaseView::_currencyIcon).property("_price", &PurchaseView::_price);
    b.property("_btn", &PurchaseView::_btn).property("_btnLabel", &PurchaseView::_btnLabel);
    b.property("_name", &PurchaseView::_name).property("_info", &PurchaseView::_info);
    b.property("_propId", &PurchaseView::_propId).property("propPrice", &PurchaseView::propPrice);
    b.property("currencyType", &PurchaseView::currencyType).property("propNum", &PurchaseView::propNum);
    b.method("closeWindow", &PurchaseView::closeWindow);
}

void PurchaseView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    pugi::xml_node row = propRow(_propId);
    if (!row) return;  // logged when built; the backdrop still closes it
    // Ids that begin with 3 share the one "recipe" picture; the others use the icon named in their
    // row.
    std::string icon = _propId.rfind('3', 0) == 0 ? "recipe" : row.attribute("icon").value();
    if (auto t = shop::picture("icon", icon, "PurchaseView")) {
        // The new picture keeps the old centre: with the layout's picture at x 10 and 80 wide the
        // centre is 50, so a picture 60 wide goes to x 20.
        double cx = _img->x() + _img->width() / 2, cy = _img->y() + _img->height() / 2;
        _img->setTexture(t);
        _img->readjustSize();
        _img->setX(cx - _img->width() / 2);
        _img->setY(cy - _img->height() / 2);
    } else {
        _img->setVisible(false);
    }
    _name->setText(row.attribute("name").value());
    std::string info = row.attribute("info").value();
    _info->setText(charCount(info) > kInfoMax ? firstChars(info, kInfoCut) + "..." : info);
}

int32_t PurchaseView::buyNum() const {
    // Without a layout there is no label to read, and the count is taken as 1.
    return _num ? runtime::toInt32(Value(_num->text())) : 1;
}

void PurchaseView::buyNum(int32_t n) {
    if (!_num) return;
    // Minus at 1 and plus at 99 change nothing, so buy() can count on 1 to 99 after any call of
    // this setter.
    n = std::clamp(n, 1, kMaxCount);
    _num->setText(std::to_string(n));
    _price->setText("x" + whole(n * propPrice));
}

void PurchaseView::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    // Acts as the touch begins; moves and releases are ignored, so one tap counts one step.
    if (!touch || !shop::began(*touch)) return;
    auto* target = touch->target();
    if (target == _diminishBtn.get() || target == _addBtn.get()) {
        shop::playSound(habits::BUTTON_SOUND);
        buyNum(buyNum() + (target == _addBtn.get() ? 1 : -1));
    } else if (target == _btn.get()) {
        shop::playSound(habits::BUTTON_SOUND);
        buy();
    } else if (target == _bgColor.get()) {
        shop::playSound(habits::BUTTON_SOUND);
        closeWindow();
    }
}

void PurchaseView::buy() {
    // The callback and closeWindow may drop the last outside reference while this method is still
    // running.
    auto keep = shared_from_this();
    auto& bag = data::Game::bagData;
    if (!bag || !propRow(_propId)) return;  // nothing to sell
    int32_t count = buyNum();
    // Both totals are fixed before any money moves, so a refund returns the same amount that was
    // charged. At price 100 in packs of 5, a count of 3 costs 300 and delivers 15.
    int32_t total = whole32(propPrice * count), items = whole32(static_cast<double>(propNum) * count);
    bool gold = currencyType == "1";
    // A currency other than "1" or "2" stops here, before any charge, and the view stays open.
    if (!gold && currencyType != "2") return;
    // A refused spend has already said so and opened the shortage dialog.
    bool paid = gold ? bag->addGold(-total, false, true, [] {}) : bag->addDiamond(-total);
    if (!paid) {
        closeWindow();
        return;
    }
    // The price is already paid at this point, so a bag that refuses the goods gets the whole
    // total back in the same currency and the player is told that it is full.
    if (!bag->addProp(_propId, items, false, true)) {
        gold ? bag->addGold(total, false, false) : bag->addDiamond(total, false, false);
        if (data::Game::msgManage) data::Game::msgManage->pushMsg("背包已满");
    }
    // Reached after a delivery and after a refund alike; a refused spend has returned earlier.
    if (_fn) _fn();
    closeWindow();
}

void PurchaseView::closeWindow() {
    shop::close(*this);
}

}  // namespace game::view
