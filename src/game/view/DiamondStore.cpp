/*
 * Fills four tabs with rows from XML tables and sells them through two lists, _list for diamonds
 * and gold and _propList for props and ingredients. Selecting a tab points storeData at that tab's
 * shared rows, and updateList copies them into the data provider of the list in use. A purchase
 * takes two events: the list's CHANGE event parks the row in selectData, then the end of the touch
 * on the card's "btn" takes it out and passes it to the matching buy method. onInit must give both
 * lists a provider before the tabs are built, since building them ends by showing the first tab.
 */
#include "game/view/DiamondStore.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <pugixml.hpp>
#include <utility>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameServices.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/StoreArt.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/DiamondStoreItem.hpp"
#include "game/view/item/GoldStoreItem.hpp"
#include "game/view/item/PropStoreItem.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
constexpr double kTabGap = 135;
constexpr double kPropListDrop = 15;
constexpr uint32_t kCaptionOff = 0x3756A1;

// The page whose hook Game now holds; another page's dispose leaves it alone.
const DiamondStore* payHookOwner = nullptr;

std::string text(const Value& row, const char* key) {
    return runtime::toString(row.get(key));
}

// A table count: a positive whole number, or none.
std::optional<int32_t> positive(const std::string& t) {
    // The range test comes before the cast because converting a double beyond int32 is undefined
    // in C++. "12" gives 12, while "0", "2.5" and "abc" give none. The result is at least 1, so
    // buyGold can negate it without overflow.
    double n = runtime::stringToNumber(t);
    if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(n);
}

// Every attribute of an item row, as text.
Value rowOf(pugi::xml_node item) {
    Value row = Value::object();
    for (auto a : item.attributes()) row.set(a.name(), Value(std::string(a.value())));
    return row;
}

// The rows of a table whose price and count are usable; the others are named in the log.
std::vector<pugi::xml_node> sellable(const pugi::xml_document* xml, const std::string& table) {
    // A null document gives an empty list. n goes up before the checks, so the row number in the
    // log counts rejected rows too and matches the item's place in the table, starting from 1.
    std::vector<pugi::xml_node> out;
    if (!xml) return out;
    int n = 0;
    for (auto item : xml->document_element().children("item")) {
        ++n;
        if (!positive(item.attribute("price").value()) || !positive(item.attribute("num").value())) {
            qxgame::log("商城表格行无效", table, "第" + std::to_string(n) + "行",
                        item.attribute("id").value(), item.attribute("propId").value());
            continue;
        }
        out.push_back(item);
    }
    return out;
}

// A document without a root element is treated like a missing one: it is logged and null comes
// back, so callers need a single null test before they read document_element().
std::shared_ptr<const pugi::xml_document> table(const std::string& name) {
    auto doc = qxgame::core::DataCore::getXml(name);
    if (!doc || !doc->document_element()) qxgame::log("商城表格缺失", name);
    return doc && doc->document_element() ? doc : nullptr;
}

// createByName hands back a general host object; one that is null or not a display object is not
// pushed.
void pushView(const std::shared_ptr<runtime::HostObject>& view) {
    if (auto d = std::dynamic_pointer_cast<display::DisplayObject>(view))
        qxgame::core::SceneCore::pushView(d);
}
}  // namespace

// The clamp keeps selectIndex a valid position in btnList, so a contentIndex of 7 opens tab 3 and
// -1 opens tab 0.
DiamondStore::DiamondStore(Value f, int contentIndex)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      fn(std::move(f)),
      selectIndex(std::clamp(contentIndex, 0, 3)) {
    // The order here defines the tab numbers that contentIndex, selectIndex and
    // changeSelectContent use. DiamondSupplement asks for tab 0 and expects diamonds there, so a
    // reordering must be matched by the callers.
    for (auto [type, name, table] : {std::array{"diamond", "钻石", "diamondStore"},
                                     {"gold", "金币", "goldStore"},
                                     {"prop", "道具", "propStore"},
                                     {"material", "食材", "materialStore"}}) {
        Tab tab;
        tab.type = type;
        tab.name = name;
        tab.table = table;
        btnList.push_back(std::move(tab));
    }
    buildLayout("diamondStore", {"_bgColor", "_frameBg", "_list"});
}

void DiamondStore::bind(runtime::Binding<DiamondStore>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &DiamondStore::_bgColor).property("_frameBg", &DiamondStore::_frameBg);
    b.property("_list", &DiamondStore::_list);
    b.property("selectIndex", &DiamondStore::selectIndex)
        .property("storeTouchIndex", &DiamondStore::storeTouchIndex);
    b.method("changeSelectContent", &DiamondStore::changeSelectContent);
    b.method("updateList", &DiamondStore::updateList);
}

// Run once for each list. Each gets its own empty collection, which updateList relies on: it
// checks the list for null but not the provider.
void DiamondStore::setUpList(ui::List& list) {
    list.setBackgroundSkin(nullptr);
    auto layout = std::make_shared<ui::TiledColumnsLayout>();
    layout->requestedRowCount = 2;
    layout->padding.left = 60;
    layout->padding.right = 50;
    list.setLayout(layout);
    list.setHorizontalScrollPolicy(ui::ScrollPolicy::ON);
    list.setVerticalScrollPolicy(ui::ScrollPolicy::OFF);
    list.setDataProvider(ui::ListCollection::create());
    // A row is bought once the touch on its card ends; clearing the selection lets the same
    // card be tapped again.
    list.addEventListener(ui::ControlEvent::CHANGE, [this, l = &list](runtime::Event&) {
        // Clearing the selection below is itself a selection change; this test keeps such a
        // change, with index -1, from overwriting the row just parked in selectData.
        if (l->selectedIndex() < 0) return;
        selectData = l->selectedItem();
        l->setSelectedIndex(-1);
    });
}

void DiamondStore::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    if (auto w = qxgame::core::GameCore::currentWorld()) w->pause();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    _bgColor->readjustSize(w, h);
    _frameBg->readjustSize(w, _frameBg->quadHeight());
    _list->setWidth(w);

    // The second list is made in code over the same area as _list, 15 lower, and stays hidden
    // until a prop or ingredient tab is chosen. Its card type and buy listener are set once, right
    // here, because both of its tabs use the same ones.
    _propList = ui::List::create();
    _propList->setName("_propList");
    _propList->setX(_list->x());
    _propList->setY(_list->y() + kPropListDrop);
    _propList->setSize(w, _list->height());
    setUpList(*_propList);
    _propList->setVisible(false);
    addChild(_propList);
    propStoreCallback();

    setUpList(*_list);

    // The hook sits in Game and may be called when this page is gone, so it holds a weak reference
    // and does nothing once the page has been freed. A strong one would keep the page alive
    // through the hook.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    data::Game::onPayCall = [weak] {
        if (auto self = std::static_pointer_cast<DiamondStore>(weak.lock()))
            if (self->_list && self->_list->dataProvider()) self->_list->dataProvider()->updateAll();
    };
    payHookOwner = this;

    // Needs both lists set up: it ends in changeSelectContent, which shows one list, hides the
    // other and writes rows into a provider.
    initStoreTypeBtn();
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void DiamondStore::initStoreTypeBtn() {
    double centre = _frameBg->x() + _frameBg->width() / 2, top = _frameBg->y();
    for (size_t i = 0; i < btnList.size(); ++i) {
        auto& tab = btnList[i];
        // Rows are loaded before any tab is shown, so the first changeSelectContent already has
        // data to display.
        updateListDataForXML(static_cast<int>(i));
        tab.btn = store::picture("com", "btn_1", "DiamondStore");
        tab.btn->setPivotX(tab.btn->width() / 2);
        tab.btn->setPivotY(tab.btn->height());
        // With four tabs, i - 1.5 spreads them evenly about the centre: offsets of -202.5, -67.5,
        // 67.5 and 202.5. The 1.5 is half of (4 - 1) and must change if the number of tabs does.
        tab.btn->setX(centre + (static_cast<double>(i) - 1.5) * kTabGap);
        tab.btn->setY(top);
        addChild(tab.btn);
    }
    // Added after the buttons and before the captions, so the highlight covers a button but not
    // its text. That is why captions get a loop of their own. The highlight and captions refuse
    // touches so that the button beneath stays the touch target, which onTouch compares by
    // pointer.
    selectFrame = store::picture("com", "btn_2", "DiamondStore");
    selectFrame->setPivotX(selectFrame->width() / 2);
    selectFrame->setPivotY(selectFrame->height());
    selectFrame->setY(top + 4);
    selectFrame->setTouchable(false);
    addChild(selectFrame);
    for (auto& tab : btnList) {
        display::TextFormat f;
        f.font = habits::FONT;
        f.size = 25;
        f.color = 0xFFFFFF;
        double bw = tab.btn->width(), bh = tab.btn->height();
        tab.text = display::TextField::create(bw, bh, tab.name, f);
        tab.text->setX(tab.btn->x() - bw / 2);
        tab.text->setY(tab.btn->y() - bh);
        tab.text->setTouchable(false);
        addChild(tab.text);
    }
    changeSelectContent(selectIndex);
}

// Rebuilds one tab's rows inside its existing vector, so a storeData that shares it sees the new
// rows; the list itself changes only at the next updateList. The vector is emptied first, so a
// missing table leaves an empty tab and not old rows.
void DiamondStore::updateListDataForXML(int index) {
    if (index < 0 || index >= static_cast<int>(btnList.size())) return;
    auto& tab = btnList[index];
    tab.data->clear();
    auto doc = table(tab.table);
    if (!doc) return;
    if (tab.type == "diamond") {
        for (auto item : doc->document_element().children("item"))
            if (std::string(item.attribute("tag").value()) != "lookVideo") tab.data->push_back(rowOf(item));
    } else if (tab.type == "gold") {
        for (auto item : sellable(doc.get(), tab.table)) tab.data->push_back(rowOf(item));
    } else {
        *tab.data = screenPropData(doc.get(), tab.table);
    }
}

// A prop counts as owned when it is in the bag, in the warehouse, or when menuData reports 1 for
// it. A data object that is null is passed over, as if it held nothing.
bool DiamondStore::owns(const std::string& propId) const {
    using data::Game;
    if (Game::bagData && Game::bagData->props().cheakAll(propId) > 0) return true;
    if (Game::warehouseData && Game::warehouseData->props().cheakAll(propId) > 0) return true;
    return Game::menuData && Game::menuData->checkMenu(propId) == 1;
}

DiamondStore::Rows DiamondStore::screenPropData(const pugi::xml_document* xml,
                                                const std::string& table) const {
    Rows rows;
    if (!xml) return rows;
    // Read once for the whole pass. If the stored value is not an array, no prop counts as seen.
    Value watched = data::keys::watchPropData.get();
    auto seen = [&watched](const std::string& id) {
        if (!watched.isArray()) return false;
        auto& list = watched.arrayRef();
        return std::any_of(list.begin(), list.end(),
                           [&id](const Value& v) { return runtime::toString(v) == id; });
    };
    for (auto item : sellable(xml, table)) {
        std::string id = item.attribute("propId").value();
        // The two rules exclude each other. A row with isOnly "1" is offered until the prop is
        // owned, whatever its isLock says. Any other row is offered when isLock is "0", or when
        // its propId is in the watched list; with isLock "1" and an id not in that list it stays
        // out.
        bool offered = std::string(item.attribute("isOnly").value()) == "1"
                           ? !owns(id)
                           : std::string(item.attribute("isLock").value()) == "0" || seen(id);
        if (offered) rows.push_back(rowOf(item));
    }
    return rows;
}

void DiamondStore::screenPropList(Rows& data) const {
    try {
        // Walks from the end so that an erase shifts only rows already checked. Going forward,
        // erasing row 2 would move row 3 into its place and the next step would skip it.
        for (size_t i = data.size(); i-- > 0;)
            if (text(data[i], "isOnly") == "1" && owns(text(data[i], "propId")))
                data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
    } catch (const std::exception& e) {
        qxgame::log("商城筛选失败", e.what());
    }
}

void DiamondStore::changeSelectContent(int index) {
    if (index < 0 || index >= static_cast<int>(btnList.size())) return;
    // _propList is created in onInit, so its absence means there are no lists or tab buttons yet.
    // The stored index is then used by the changeSelectContent call at the end of
    // initStoreTypeBtn.
    if (!_propList) {  // not built yet: the tab shows when it is
        selectIndex = index;
        return;
    }
    // Shares the tab's vector and does not copy it, so rows that screenPropList removes after a
    // purchase are still gone when the player leaves the tab and comes back.
    storeData = btnList[index].data;
    for (size_t i = 0; i < btnList.size(); ++i) {
        auto& tab = btnList[i];
        bool on = static_cast<int>(i) == index;
        if (tab.text) {
            auto f = tab.text->format();
            f.color = on ? 0xFFFFFF : kCaptionOff;
            tab.text->setFormat(f);
        }
        if (on && tab.btn) selectFrame->setX(tab.btn->x());
    }
    bool cards = btnList[index].type == "diamond" || btnList[index].type == "gold";
    _list->setVisible(cards);
    _propList->setVisible(!cards);
    selectIndex = index;
    // The card type and buy listener are switched before the rows go in, so gold rows are not put
    // into a list still set for diamond cards.
    updateTouchCallback(index);
    updateList(cards ? 0 : 1);
}

// dataType only picks the list; the rows come from storeData in either case.
void DiamondStore::updateList(int dataType) {
    auto& list = dataType == 0 ? _list : _propList;
    if (!list) return;
    auto coll = list->dataProvider();
    auto& rows = *storeData;
    int count = static_cast<int>(rows.size());
    // Surplus rows go from the end, which keeps the remaining indexes valid; the others are then
    // overwritten in place and missing ones appended. Going from 5 rows to 3 removes indexes 4 and
    // 3 and sets 0 to 2; going from 3 to 5 sets 0 to 2 and adds two.
    for (int i = coll->length() - 1; i >= count; --i) coll->removeItemAt(i);
    for (int i = 0; i < count; ++i) {
        if (i < coll->length())
            coll->setItemAt(i, rows[i]);
        else
            coll->addItem(rows[i]);
    }
}

void DiamondStore::listenForBuys(ui::List& list, runtime::ListenerId& id, Buy kind) {
    // An id of 0 means no listener yet. The earlier one has to go first, or _list would answer a
    // single tap with both the diamond and the gold purchase.
    if (id) list.removeEventListener(id);
    id = list.addEventListener(display::DisplayEvent::TOUCH,
                               [this, l = &list, kind](runtime::Event& e) { onCardTouch(e, *l, kind); });
}

void DiamondStore::diamondStoreCallback() {
    // _list keeps its diamond set-up while a prop tab is shown, so going from diamonds to props
    // and back ends here, with no new card type or listener.
    if (storeTouchIndex == 1) return;
    storeTouchIndex = 1;
    _list->setItemRendererType<item::DiamondStoreItem>();
    listenForBuys(*_list, _listTouch, Buy::Diamond);
}

void DiamondStore::goldStoreCallback() {
    if (storeTouchIndex == 2) return;
    storeTouchIndex = 2;
    _list->setItemRendererType<item::GoldStoreItem>();
    listenForBuys(*_list, _listTouch, Buy::Gold);
}

void DiamondStore::propStoreCallback() {
    _propList->setItemRendererType<item::PropStoreItem>();
    listenForBuys(*_propList, _propListTouch, Buy::Prop);
}

// The prop and ingredient tabs need nothing here, as _propList got its set-up in onInit. The index
// is used unchecked; changeSelectContent has already tested it.
void DiamondStore::updateTouchCallback(int index) {
    if (btnList[index].type == "diamond")
        diamondStoreCallback();
    else if (btnList[index].type == "gold")
        goldStoreCallback();
}

void DiamondStore::onCardTouch(runtime::Event& e, ui::List& list, Buy kind) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(&list) : nullptr;
    auto* card = touch ? touch->target() : nullptr;
    // Only the part of a card named "btn" reacts; touches elsewhere in the list neither animate
    // nor buy.
    if (!card || card->name() != "btn") return;
    if (touch->phase == display::TouchPhase::BEGAN) {
        habits::pressDown(*card);
    } else if (touch->phase == display::TouchPhase::ENDED) {
        habits::pressUp(*card);
        // A release while the list scrolls ends the press animation but buys nothing, and neither
        // does one with no row parked by the CHANGE listener.
        if (list.isScrolling() || !selectData.isObject()) return;
        // Taken now: a release that no tap selected (a drag) must not buy the last row again.
        Value row = std::exchange(selectData, Value());
        if (kind == Buy::Diamond) buyDiamond(row);
        if (kind == Buy::Gold) buyGold(row);
        if (kind == Buy::Prop) buyProp(row);
    }
}

// Makes the callback given to the windows opened from here. They can outlive this page, so it
// holds a weak reference. For type 1 the once-only props now owned are dropped before the redraw;
// type 0 only redraws.
Value DiamondStore::refresher(int dataType) {
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    return Value::function([weak, dataType](const Value&, runtime::Args) {
        if (auto self = std::static_pointer_cast<DiamondStore>(weak.lock())) {
            if (dataType == 1) self->screenPropList(*self->storeData);
            self->updateList(dataType);
        }
        return Value();
    });
}

void DiamondStore::buyDiamond(const Value& row) {
    std::string type = text(row, "type");
    // Type "1" starts a payment through the SDK and credits nothing here. Type "2" opens a package
    // window, and a tag other than the two known ones opens none.
    if (type == "1") {
        auto& sdk = data::Game::zarpsdk;
        if (!sdk) return;
        Value ext = Value::object();
        ext.set("tag", Value("diamond"));
        // The amount passed on includes the bonus: a num of "60" with an addNum of "6" gives 66.
        // Both are converted before adding, since joining the texts would give "606".
        double num = runtime::stringToNumber(text(row, "num")) + runtime::stringToNumber(text(row, "addNum"));
        ext.set("num", Value(num));
        ext.set("money", Value(runtime::stringToNumber(text(row, "price"))));
        sdk->pay(text(row, "code"), ext);
    } else if (type == "2") {
        std::string tag = text(row, "tag");
        const char* cls = tag == "novicePackage"      ? "game.view.NewPackage"
                          : tag == "adventurePackage" ? "game.view.AdventurePackage"
                                                      : nullptr;
        if (cls) pushView(createByName(cls, {refresher(0)}));
    }
}

void DiamondStore::buyGold(const Value& row) {
    auto& bag = data::Game::bagData;
    auto price = positive(text(row, "price")), num = positive(text(row, "num"));
    if (!bag || !price || !num) return;
    // The diamonds are taken first and the gold is given only if addDiamond reports success. With
    // price 10 and num 1000 that means addDiamond(-10), then addGold(1000); a refusal leaves the
    // gold as it was.
    if (bag->addDiamond(-*price)) bag->addGold(*num);
}

// Takes no diamonds itself: it passes the prop, price and count to PurchaseView, along with a
// refresher that can remove a once-only row from the page.
void DiamondStore::buyProp(const Value& row) {
    auto price = positive(text(row, "price")), num = positive(text(row, "num"));
    if (!price || !num) return;
    Value priceData = Value::object();
    priceData.set("price", Value(static_cast<double>(*price)));
    priceData.set("currencyType", Value("2"));
    priceData.set("num", Value(static_cast<double>(*num)));
    pushView(createByName("game.view.PurchaseView",
                          {Value(text(row, "propId")), Value(1.0), priceData, Value(false), refresher(1)}));
}

void DiamondStore::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this) : nullptr;
    if (!touch) return;
    auto* target = touch->target();
    if (touch->phase == display::TouchPhase::BEGAN) {
        // Cleared at each new touch, so only a press on a tab other than the selected one is
        // remembered. The switch happens on release, wherever the finger then is, and the exchange
        // uses the remembered tab up.
        _touchTab = -1;
        for (size_t i = 0; i < btnList.size(); ++i)
            if (btnList[i].btn.get() == target && static_cast<int>(i) != selectIndex)
                _touchTab = static_cast<int>(i);
    } else if (touch->phase == display::TouchPhase::ENDED) {
        int tab = std::exchange(_touchTab, -1);
        if (tab >= 0) changeSelectContent(tab);
    }
}

void DiamondStore::dispose() {
    if (disposed()) return;
    if (payHookOwner == this) {
        data::Game::onPayCall = nullptr;
        payHookOwner = nullptr;
    }
    LayoutDisplayObject::dispose();
}

}  // namespace game::view
