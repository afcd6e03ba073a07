/*
 * Fills a goods list from the "commodity" table and opens a purchase view for the good that is
 * tapped. propData filters the fresh records of allData into _goods, which feeds the list and is
 * what getCommodityData searches. onChange hands the purchase view a callback that carries only
 * the good's id; it leads to afterPurchase, which looks the id up in _goods and, for a once-only
 * good, runs propData again so that the ownership flags are worked out anew. The layout must be
 * built before any of this: onInit stops when it is not.
 */
#include "game/view/ProfiteersView.hpp"

#include <algorithm>
#include <pugixml.hpp>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameServices.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/ProfiteersItem.hpp"
#include "platform/display/Events.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
// A missing field reads as an empty string, so a test such as isOnly == "1" is simply false for
// it.
std::string text(const Value& row, const char* key) {
    Value v = row.get(key);
    return v.isNullish() ? "" : runtime::toString(v);
}

// Without bag data nothing counts as owned.
bool inBag(const std::shared_ptr<data::GameBagData>& bag, const std::string& id) {
    return bag && bag->props().cheakAll(id) > 0;
}

// Only the result 1 counts as learned; without menu data nothing does.
bool learned(const std::string& id) {
    return data::Game::menuData && data::Game::menuData->checkMenu(id) == 1;
}

// Ids are compared as strings, so a saved number 3001 matches the prop id "3001". A saved value
// that is not an array matches nothing.
bool watched(const Value& list, const std::string& id) {
    if (!list.isArray()) return false;
    auto& items = list.arrayRef();
    return std::any_of(items.begin(), items.end(),
                       [&id](const Value& v) { return runtime::toString(v) == id; });
}
}  // namespace

ProfiteersView::ProfiteersView(const Value& fixed)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    // Null leaves fixedPropList unset. An empty array sets it to an empty list, which propData
    // treats like the normal shop.
    if (fixed.isArray()) {
        std::vector<std::string> ids;
        for (auto& v : fixed.arrayRef())
            if (!v.isNullish()) ids.push_back(runtime::toString(v));
        fixedPropList = std::move(ids);
    }
    // The styling below dereferences the labels, so a failed build ends here.
    if (!buildLayout("profiteersView", {"_bgColor", "_content", "_list", "_timerLabel", "_refreshBtn",
                                        "_refreshLabel", "_refreshDiamond", "_refreshNum"}))
        return;
    habits::labelStyle(_refreshLabel.get(), 16, 0xFFFFFF);
    // Read back after labelStyle, so that the size and colour just set stay and only the alignment
    // changes.
    auto format = _refreshLabel->textFormat();
    format.horizontalAlign = "left";
    _refreshLabel->setTextFormat(format);
    habits::labelStyle(_refreshNum.get(), 16, 0xFFFFFF);
}

void ProfiteersView::bind(runtime::Binding<ProfiteersView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &ProfiteersView::_bgColor).property("_content", &ProfiteersView::_content);
    b.property("_list", &ProfiteersView::_list).property("_timerLabel", &ProfiteersView::_timerLabel);
    b.property("_refreshBtn", &ProfiteersView::_refreshBtn)
        .property("_refreshLabel", &ProfiteersView::_refreshLabel);
    b.property("_refreshDiamond", &ProfiteersView::_refreshDiamond)
        .property("_refreshNum", &ProfiteersView::_refreshNum);
}

ProfiteersView::Goods ProfiteersView::allData() {
    Goods out;
    auto doc = qxgame::core::DataCore::getXml("commodity");
    if (!doc || !doc->document_element()) {
        qxgame::log("商人表格缺失", "commodity");
        return out;
    }
    for (auto item : doc->document_element().children("item")) {
        // An absent attribute gives an empty string, not a null pointer.
        auto attr = [&item](const char* name) { return std::string(item.attribute(name).value()); };
        auto number = [&attr](const char* name) { return Value(runtime::stringToNumber(attr(name))); };
        Value g = Value::object();
        g.set("id", Value(attr("id")));
        g.set("name", Value(attr("name")));
        g.set("groupId", Value(attr("groupId")));
        g.set("propId", Value(attr("propId")));
        g.set("num", number("num"));
        g.set("currencyType", Value(attr("currencyType")));
        g.set("price", number("price"));
        g.set("weight", number("weight"));
        // curWeight, icon and isBuy are not read from the table. They start from fixed defaults,
        // and propData later overwrites isBuy for once-only goods.
        g.set("curWeight", Value(0));
        g.set("isOnly", Value(attr("isOnly")));
        g.set("isLock", Value(attr("isLock")));
        g.set("salesID", Value(attr("salesID")));
        g.set("icon", Value(std::string()));
        g.set("isBuy", Value(false));
        out.push_back(std::move(g));
    }
    return out;
}

// Each call clears and refills _goods, so the returned reference shows the new content after the
// next call and an index found earlier may no longer fit.
const ProfiteersView::Goods& ProfiteersView::propData() {
    using data::Game;
    Goods all = allData();
    _goods.clear();
    // With a fixed list neither salesID nor isLock is looked at. The goods keep the table's order:
    // ids "20", "10" with rows for 10 and then 20 still give 10 first.
    if (fixedPropList && !fixedPropList->empty()) {
        auto& fixed = *fixedPropList;
        for (auto& g : all) {
            std::string id = text(g, "propId");
            if (std::find(fixed.begin(), fixed.end(), id) == fixed.end()) continue;
            if (text(g, "isOnly") == "1") g.set("isBuy", Value(inBag(Game::bagData, id) || learned(id)));
            _goods.push_back(g);
        }
        return _goods;
    }
    Value watch = data::keys::watchPropData.get();
    for (auto& g : all) {
        std::string id = text(g, "propId");
        // Rows with salesID "2" can therefore appear only through a fixed list.
        if (text(g, "salesID") == "2") continue;
        // An owned once-only good stays in the list with isBuy true, and onChange then ignores
        // taps on it. isLock plays no part for these goods.
        if (text(g, "isOnly") == "1") {
            bool owned = inBag(Game::bagData, id) ||
                         inBag(std::static_pointer_cast<data::GameBagData>(Game::warehouseData), id) ||
                         learned(id);
            g.set("isBuy", Value(owned));
            _goods.push_back(g);
        } else if (text(g, "isLock") == "0" || watched(watch, id)) {
            // A repeatable good with isLock "1" and prop 3001 is left out until the watch list
            // holds 3001; with isLock "0" it is listed at once.
            _goods.push_back(g);
        }
    }
    return _goods;
}

// Searches by the row's id, not by propId, since several rows may sell the same prop. The index
// refers to _goods as the latest propData call left it.
ProfiteersView::Found ProfiteersView::getCommodityData(const std::string& id) const {
    for (size_t i = 0; i < _goods.size(); ++i)
        if (text(_goods[i], "id") == id) return {_goods[i], static_cast<int>(i)};
    return {Value::null(), -1};
}

void ProfiteersView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    auto flow = std::make_shared<ui::FlowLayout>();
    flow->padding.top = flow->padding.left = flow->padding.right = 20;
    flow->padding.bottom = 0;
    _list->setLayout(flow);
    _list->setBackgroundSkin(nullptr);
    _list->setItemRendererType<item::ProfiteersItem>();
    _list->setHorizontalScrollPolicy(ui::ScrollPolicy::OFF);
    _list->setHeight(355);
    // The data is set before the CHANGE listener is added, so filling the list cannot reach
    // onChange.
    _list->setDataProvider(ui::ListCollection::create(propData()));
    _list->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onChange(); });
    _refreshBtn->setVisible(false);
    _timerLabel->setVisible(false);
    addEventListener(display::DisplayEvent::TOUCH, [](runtime::Event&) {});
    NoviceBootView::showGuide("025");
}

void ProfiteersView::onChange() {
    int index = _list->selectedIndex();
    // Clearing the selection below is itself a change; an index of -1 ends such a repeated call
    // here.
    if (index < 0) return;
    // The item has to be read before the selection is cleared. Clearing it lets the same good be
    // tapped again, because CHANGE needs a selection that differs from the last one.
    Value good = _list->selectedItem();
    _list->setSelectedIndex(-1);
    if (!good.isObject() || runtime::toBoolean(good.get("isBuy"))) return;
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("event_click_box");
    Value priceData = Value::object();
    priceData.set("currencyType", good.get("currencyType"));
    priceData.set("price", good.get("price"));
    priceData.set("num", good.get("num"));
    std::string id = text(good, "id");
    // The callback may run when this page is already gone; the weak pointer then makes it do
    // nothing.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    Value after = Value::function([weak, id](const Value&, runtime::Args) {
        if (auto self = std::static_pointer_cast<ProfiteersView>(weak.lock())) self->afterPurchase(id);
        return Value();
    });
    auto view = std::dynamic_pointer_cast<display::DisplayObject>(createByName(
        "game.view.PurchaseView", {good.get("propId"), Value(1), priceData, Value(true), after}));
    if (view) qxgame::core::SceneCore::pushView(view, false);
}

// A repeatable good has no ownership flag to renew, so its purchase leaves the list and its scroll
// position untouched.
void ProfiteersView::afterPurchase(const std::string& id) {
    Found found = getCommodityData(id);
    if (found.index < 0 || text(found.goodsData, "isOnly") != "1" || !_list) return;
    _list->setDataProvider(ui::ListCollection::create(propData()));
}

}  // namespace game::view
