/*
 * Lets the player move a dish from the bag into a holding cell and give it away. Tapping a bag row
 * takes one unit out of the bag into giveData, and tapping the held cell puts it back; after
 * either, updateList() redraws both grids from giveData and the bag. Because a held dish has
 * already left the bag, leaving the view must either return it with resumeBagProp() or use it up
 * in getFulfil(). _settled records that one of these has happened, so that dispose() doesn't
 * return the dish again.
 */
#include "game/view/GiveView.hpp"

#include <utility>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/BagArt.hpp"
#include "game/view/item/PropItem.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
using data::Game;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
const auto& text = habits::fieldText;

void tip(const std::string& msg) {
    if (Game::msgManage) Game::msgManage->pushMsg(msg);
}

// Accepts "5001" and ids starting with '4', apart from four exceptions: "4023" passes, "4024" does
// not. The empty test comes first so that id[0] is never read from an empty id.
bool isGift(const std::string& id) {
    if (id == "5001") return true;
    return !id.empty() && id[0] == '4' && id != "4024" && id != "4025" && id != "4027" && id != "4028";
}

void grid(ui::List& list, const std::vector<Value>& rows) {
    list.setItemRendererType<item::PropItem>();
    list.setBackgroundSkin(nullptr);
    list.setLayout(std::make_shared<ui::FlowLayout>());
    list.setDataProvider(ui::ListCollection::create(rows));
}

// Updates the existing collection in place instead of replacing it. With five rows shown and three
// new ones, rows 0 to 2 are overwritten, then rows 4 and 3 are removed if trim is set; without
// trim they stay.
void fill(ui::List& list, const std::vector<Value>& rows, bool trim) {
    auto& data = *list.dataProvider();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i) < data.length())
            data.setItemAt(static_cast<int>(i), rows[i]);
        else
            data.addItem(rows[i]);
    }
    while (trim && data.length() > static_cast<int>(rows.size())) data.removeItemAt(data.length() - 1);
}
}  // namespace

GiveView::GiveView(Value f) : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()), fn(std::move(f)) {
    buildLayout("giveView", {"_bgColor", "_closeBtn", "_content", "_title1", "_list", "_title2", "_bag",
                             "_btn", "_btnLabel", "_tips"});
    // The labels and button used below may be null when the layout failed to build.
    if (!built()) return;
    for (auto* l : {_title1.get(), _title2.get(), _tips.get(), _btnLabel.get()}) {
        habits::labelStyle(l, 20, 0xFFFFFF);
        auto format = l->textFormat();
        format.horizontalAlign = "center";
        l->setTextFormat(format);
    }
    // onTouch() compares the touch target with _btn itself, so the label on top must not become
    // the target.
    _btnLabel->setTouchable(false);
    habits::asButton(_btn.get());
}

void GiveView::bind(runtime::Binding<GiveView>& b) {
    b.inherit<LayoutDisplayObject>();
    using V = GiveView;
    b.property("_bgColor", &V::_bgColor)
        .property("_closeBtn", &V::_closeBtn)
        .property("_content", &V::_content);
    b.property("_title1", &V::_title1).property("_title2", &V::_title2).property("_tips", &V::_tips);
    b.property("_btn", &V::_btn).property("_btnLabel", &V::_btnLabel);
    b.property("_list", &V::_list).property("_bag", &V::_bag);
    b.property("maxGrid", &V::maxGrid).property("fn", &V::fn);
    b.method("updateList", &V::updateList).method("resumeBagProp", &V::resumeBagProp);
    b.method("getFulfil", &V::getFulfil).method("closeWindow", &V::closeWindow);
}

// Returns exactly maxGrid rows, filling up with "space" rows: with maxGrid 1 and nothing held,
// that is a single empty cell.
std::vector<Value> GiveView::curGiveProp() const {
    std::vector<Value> rows;
    for (int i = 0; i < maxGrid; ++i)
        rows.push_back(i < static_cast<int>(giveData.size()) ? giveData[i]
                                                             : Value::object({{"gridType", "space"}}));
    return rows;
}

std::vector<Value> GiveView::bagFood() const {
    std::vector<Value> rows;
    if (!Game::bagData) return rows;
    for (auto& stack : Game::bagData->props().allProps())
        if (isGift(stack->name())) rows.push_back(stack->getData());
    return rows;
}

void GiveView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    grid(*_list, curGiveProp());
    _list->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onListChange(); });
    auto food = bagFood();
    grid(*_bag, food);
    _bag->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onBagChange(); });
    if (food.empty()) tip("你没有可给予的食物");
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void GiveView::onListChange() {
    int i = _list->selectedIndex();
    // Clearing the selection at the end can raise CHANGE again; that call stops here. The clearing
    // is needed so that a second tap on the same cell counts as a change.
    if (i < 0) return;
    // A "space" row has no id, so tapping an empty cell just clears the selection.
    if (!text(_list->selectedItem(), "id").empty()) {
        bag::playSound("event_click_box");
        cancelProp(i);
    }
    _list->setSelectedIndex(-1);
}

void GiveView::onBagChange() {
    if (_bag->selectedIndex() < 0) return;
    std::string id = text(_bag->selectedItem(), "id");
    if (!id.empty()) {
        bag::playSound("event_click_box");
        setGiveProp(id, 1);
    }
    _bag->setSelectedIndex(-1);
}

void GiveView::setGiveProp(const std::string& propId, int32_t propNum) {
    // The room check comes before the removal, so a full cell costs the bag nothing. With maxGrid
    // 1, a second dish is ignored until the first is cancelled.
    if (static_cast<int>(giveData.size()) >= maxGrid || !Game::bagData) return;
    // The dish is recorded as held after the bag has really given it up; a failed removal leaves
    // both sides unchanged.
    if (!Game::bagData->removeProp(propId, propNum, false)) return;
    giveData.push_back(Value::object({{"id", propId}, {"num", propNum}}));
    _heldBag = Game::bagData;
    updateList();
}

void GiveView::cancelProp(int index) {
    if (index < 0 || index >= static_cast<int>(giveData.size())) return;
    // Copied before the erase below, which would invalidate a reference into giveData.
    Value held = giveData[index];
    if (Game::bagData)
        Game::bagData->addProp(text(held, "id"), runtime::toInt32(held.get("num")), false, false, false);
    giveData.erase(giveData.begin() + index);
    updateList();
}

// Returns the held dishes but leaves giveData filled, so a second call would add them again. A
// caller must set _settled afterwards to keep dispose() from repeating it.
void GiveView::resumeBagProp() {
    if (!Game::bagData) return;
    for (auto& held : giveData)
        Game::bagData->addProp(text(held, "id"), runtime::toInt32(held.get("num")), false, false, false);
}

void GiveView::updateList() {
    // The data providers are set in onInit(), so an earlier call has nothing to fill.
    if (!built() || !_list->dataProvider()) return;
    fill(*_list, curGiveProp(), false);
    fill(*_bag, bagFood(), true);
}

void GiveView::getFulfil() {
    if (giveData.empty()) return;
    // The dish is used up from here on, and dispose() must not hand it back.
    _settled = true;
    Value effect = data::GameMenuData::getEffectData(text(giveData[0], "id"));
    double f = effect.isObject() ? runtime::toNumber(effect.get("fulfil")) : 0;
    // Just NaN differs from itself; a value that isn't a number counts as no change.
    if (f != f) f = 0;
    std::string shown = runtime::toString(Value(f));
    tip("小鱼饼好感度" + (f >= 0 ? "+" + shown : shown));
    double total = data::keys::totalFulfil.get() + f;
    // The stored total never drops below zero: 3 with an effect of -5 gives 0. The callback still
    // receives -5 as the change, next to the clamped total 0.
    if (total < 0) total = 0;
    data::keys::totalFulfil.set(total);
    if (fn.isFunction()) fn.call({Value(total), Value(f)});
}

void GiveView::closeWindow() {
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    qxgame::core::SceneCore::removeView(self, nullptr);
}

void GiveView::dispose() {
    if (disposed()) return;
    // A map change takes the view down without its close button: the held dish goes home, unless
    // the bag it left was rebuilt from the save since (which still holds it).
    if (!_settled && !giveData.empty() && Game::bagData && _heldBag.lock() == Game::bagData) resumeBagProp();
    _settled = true;
    LayoutDisplayObject::dispose();
}

void GiveView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    auto* target = t->target();
    bool button = target && (target == _closeBtn.get() || target == _btn.get());
    if (t->phase == display::TouchPhase::BEGAN) {
        if (button) {
            _pressed = target;
            habits::pressDown(*target);
        }
        return;
    }
    if (t->phase != display::TouchPhase::ENDED || !button) return;
    // Acts when the release matches the last button pressed, and clears that record so one press
    // gives at most one action. _pressed is compared but never dereferenced.
    if (std::exchange(_pressed, nullptr) != target) return;
    habits::pressUp(*target);
    // Keeps the view alive past closeWindow(), since getFulfil() still reads giveData and fn after
    // the view has been removed.
    auto keep = shared_from_this();
    if (target == _closeBtn.get()) {
        resumeBagProp();
        // Set before closing, so that a dispose during the removal doesn't return the dish a
        // second time.
        _settled = true;
        closeWindow();
    } else if (!giveData.empty()) {
        closeWindow();
        getFulfil();
    } else {
        tip("请选择一个料理");
    }
}

}  // namespace game::view
