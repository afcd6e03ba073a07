/*
 * Asks the player to confirm a purchase, takes the price from the bag and reports the outcome
 * through two callbacks. onInit fills in the price text once the layout is built; the buttons then
 * act through onTriggered, while onTouch handles only their pressed look and a touch on the
 * background. The price shown and the price charged are the same priceParam. The quick-slot
 * variant reuses this flow and replaces the text, the fixed price and the rule for when the close
 * callback runs.
 */
#include "game/view/BuyGridView.hpp"

#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

namespace {
// "1002,200" as its currency and a positive whole amount; none for anything else.
std::optional<std::pair<std::string, int32_t>> price(const std::string& text) {
    size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0) return std::nullopt;
    double n = runtime::stringToNumber(text.substr(comma + 1));
    // The upper bound keeps the cast to int32_t defined; "1002,2.5", "1002,0" and "1002,abc" all
    // give none.
    if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > 2147483647.0) return std::nullopt;
    return std::make_pair(text.substr(0, comma), static_cast<int32_t>(n));
}
}  // namespace

BuyGridView::BuyGridView(std::function<void()> successFn, std::function<void()> closeFn)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      _successFn(std::move(successFn)),
      _closeFn(std::move(closeFn)) {
    // On a failed layout the widgets must not be touched, so styling stops here and onInit checks
    // built() again.
    if (!buildLayout("buyGridView", {"_bgColor", "_content", "_title", "_msg", "_confirmBtn", "_cancleBtn"}))
        return;
    shop::centred(_title.get(), 24, 0xFFFFFF);
    shop::centred(_msg.get(), 19, 0x2C6EC0);
    for (auto* button : {_confirmBtn.get(), _cancleBtn.get()}) {
        display::TextFormat f = button->labelFormat();
        f.font = habits::FONT;
        f.size = 20;
        f.color = 0xFFFFFF;
        f.horizontalAlign = "center";
        f.verticalAlign = "top";
        button->setLabelFormat(f);
        button->setLabelOffset(0, -5);
    }
    addTriggeredEvent({_confirmBtn.get(), _cancleBtn.get()});
}

void BuyGridView::bind(runtime::Binding<BuyGridView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &BuyGridView::_bgColor).property("_content", &BuyGridView::_content);
    b.property("_title", &BuyGridView::_title).property("_msg", &BuyGridView::_msg);
    b.property("_confirmBtn", &BuyGridView::_confirmBtn).property("_cancleBtn", &BuyGridView::_cancleBtn);
    b.method("closeWindow",
             std::function<runtime::Value(BuyGridView&, runtime::Args)>([](BuyGridView& v, runtime::Args) {
                 v.closeWindow();
                 return runtime::Value();
             }));
}

void BuyGridView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    // Called here and not in the constructor, because a virtual call there would not reach the
    // subclass's override.
    showPrice();
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void BuyGridView::showPrice() {
    if (auto doc = qxgame::core::DataCore::getXml("unlockGridPrice")) {
        // A negative saved count is treated as zero, so the lookup starts at the first slot.
        int32_t bought = std::max(0, runtime::toInt32(runtime::Value(data::keys::unLockGridNum.get())));
        std::optional<std::pair<std::string, int32_t>> match, last;
        for (auto row : doc->document_element().children("item")) {
            auto p = price(row.attribute("price").value());
            if (!p) {
                qxgame::log("价格表行无效", "unlockGridPrice", row.attribute("num").value());
                continue;
            }
            // Remembers the latest valid row as the fallback once every listed slot is bought.
            // With 3 bought, the row with num 4 is wanted; if the table ends at 3, row 3's price
            // is used again.
            last = p;
            if (!match && runtime::stringToNumber(row.attribute("num").value()) == bought + 1) match = p;
        }
        // Without one valid row, priceParam keeps the value it already had.
        if (match || last) priceParam = match ? *match : *last;
    }
    _msg->setText("解锁背包位置需要花费：" + std::to_string(priceParam.second) +
                  (priceParam.first == "1001" ? "钻石" : "金币"));
}

// The skin picture under the finger belongs to the button.
static bool within(const display::DisplayObject* target, const display::DisplayObject* button) {
    // Climbs from the touched object through its parents, so a hit on a child counts as a hit on
    // the button.
    for (auto* d = target; d; d = d->parent())
        if (d == button) return true;
    return false;
}

void BuyGridView::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    display::DisplayObject* button = nullptr;
    for (auto* b : {static_cast<display::DisplayObject*>(_confirmBtn.get()),
                    static_cast<display::DisplayObject*>(_cancleBtn.get())})
        if (within(target, b)) button = b;
    // Only the look is restored here; paying and cancelling wait for the triggered event.
    if (button && shop::ended(*touch)) habits::pressUp(*button);
    if (!shop::began(*touch)) return;
    if (button) {
        habits::pressDown(*button);
    } else if (target == _bgColor.get()) {
        shop::playSound(habits::BUTTON_SOUND);
        closeWindow();
    }
}

void BuyGridView::onTriggered(runtime::Event& e) {
    if (e.target == static_cast<runtime::EventDispatcher*>(_confirmBtn.get()))
        confirm();
    else if (e.target == static_cast<runtime::EventDispatcher*>(_cancleBtn.get()))
        closeWindow();
}

void BuyGridView::confirm() {
    // Holds the view alive to the end of the method, since the callbacks or the closing may drop
    // the last other reference.
    auto keep = shared_from_this();
    auto& bag = data::Game::bagData;
    if (!bag) return;
    auto [currency, amount] = priceParam;
    // Spending is adding a negative amount: 50 diamonds becomes addDiamond(-50). A false result
    // means nothing may be unlocked, so _successFn is skipped.
    bool paid = currency == "1001" ? bag->addDiamond(-amount) : bag->addGold(-amount);
    if (!paid) {
        onRefused();
        return;
    }
    // Runs after the payment and before the view closes. In the base class _closeFn follows it, so
    // a successful purchase calls both.
    if (_successFn) _successFn();
    closeWindow();
}

void BuyGridView::closeWindow() {
    if (_closeFn) _closeFn();
    shop::close(*this);
}

BuyQuickPropBoxView::BuyQuickPropBoxView(std::function<void()> successFn, std::function<void()> closeFn)
    : BuyGridView(std::move(successFn), std::move(closeFn)) {
    // The showPrice override reads no table, so this is also the amount that confirm charges.
    priceParam = {"1001", 100};
}

void BuyQuickPropBoxView::bind(runtime::Binding<BuyQuickPropBoxView>& b) {
    b.inherit<BuyGridView>();
    b.method("closeWindow", std::function<runtime::Value(BuyQuickPropBoxView&, runtime::Args)>(
                                [](BuyQuickPropBoxView& v, runtime::Args a) {
                                    v.closeWindow(runtime::toBoolean(runtime::arg(a, 0)));
                                    return runtime::Value();
                                }));
}

void BuyQuickPropBoxView::showPrice() {
    _title->setText("解锁道具栏");
    _msg->setText("花费" + std::to_string(priceParam.second) + "钻石增加一个快捷道具栏");
}

void BuyQuickPropBoxView::closeWindow(bool isCallFn) {
    // The flag is true after a refused payment; the cancel button, the background and a successful
    // purchase arrive through the overload without arguments, which passes false.
    if (isCallFn && _closeFn) _closeFn();
    shop::close(*this);
}

}  // namespace game::view
