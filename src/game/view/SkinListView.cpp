/*
 * Builds a sideways list with one card per row of the skin table and keeps one card centred.
 * _lockIndex drives this: a touch that ends while the list scrolls sets it to -1, and onFrame then
 * waits for the list to stop, derives a card from the scroll position and selects it. The list's
 * change event leads to onSelect, which centres the selected card and locks it. The selectRole and
 * buyRole events carry a card's row; a choice or a completed purchase refreshes the whole list.
 */
#include "game/view/SkinListView.hpp"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/role/GQQRole.hpp"
#include "game/view/item/SkinItem.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;
namespace keys = game::data::keys;

namespace {
std::string text(const Value& row, const char* key) {
    Value v = row.get(key);
    return v.isNullish() ? "" : runtime::toString(v);
}

void click() {
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect(habits::BUTTON_SOUND);
}

// A price in diamonds: a positive whole number, or none.
std::optional<int32_t> diamonds(const std::string& t) {
    // Text that is no number, or an empty price, ends as none: "12" gives 12, while "0", "-5" and
    // "12.5" are refused. The upper bound keeps the cast to int32_t defined.
    double n = runtime::stringToNumber(t);
    if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(n);
}
}  // namespace

SkinListView::SkinListView() = default;

void SkinListView::bind(runtime::Binding<SkinListView>& b) {
    b.inherit<TouchDisplayObject>();
    b.property("_lockIndex", &SkinListView::_lockIndex);
}

std::vector<Value> SkinListView::rows() {
    std::vector<Value> out;
    auto doc = qxgame::core::DataCore::getXml("skin_list");
    if (!doc || !doc->document_element()) {
        qxgame::log("皮肤表格缺失", "skin_list");
        return out;
    }
    for (auto item : doc->document_element().children()) {
        // Comments and other non-element nodes are no rows; letting them in would add empty cards
        // and shift the indexes.
        if (item.type() != pugi::node_element) continue;
        Value row = Value::object();
        for (auto a : item.attributes()) row.set(a.name(), Value(std::string(a.value())));
        out.push_back(std::move(row));
    }
    return out;
}

void SkinListView::onInit() {
    TouchDisplayObject::onInit();
    if (auto w = qxgame::core::GameCore::currentWorld()) w->pause();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    auto t = habits::texture("role_bg.png", "SkinListView");
    bg = display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0));
    if (t) {
        // The larger ratio makes the picture cover the stage: 1000 x 500 on a 1200 x 800 stage
        // gives ratios 1.6 and 1.2, so it becomes 1600 x 800 and starts at x = -200.
        double s = std::max(h / bg->height(), w / bg->width());
        bg->setScale(s);
        bg->setX((w - bg->width()) / 2);
        bg->setY((h - bg->height()) / 2);
    }
    addChild(bg);

    auto data = rows();
    _list = ui::List::create();
    _list->setName("skin_list");
    _list->setSize(w, h);
    _list->setY(h / 2 - 180);
    auto row = std::make_shared<ui::HorizontalLayout>();
    row->gap = 80;
    // Half a stage less half a card on both sides lets the first and last cards come to rest in
    // the centre.
    row->padding.left = row->padding.right = w / 2 - item::SkinItem::WIDTH / 2;
    _list->setLayout(row);
    _list->setBackgroundSkin(nullptr);
    _list->setItemRendererType<item::SkinItem>();
    _list->setVerticalScrollPolicy(ui::ScrollPolicy::OFF);
    _list->setDataProvider(ui::ListCollection::create(data));
    addChild(_list);
    _bag = _list;

    _lockIndex = 0;
    int skin = data::Game::gqqSkin();
    // Finds the card of the skin in use. Rows without a roleid are skipped, the last match wins,
    // and with no match the first card is selected.
    for (size_t i = 0; i < data.size(); ++i)
        if (!text(data[i], "roleid").empty() && runtime::toInt32(data[i].get("roleid")) == skin)
            _lockIndex = static_cast<int>(i);
    _list->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onSelect(); });
    listenerFrame();
    if (!data.empty()) {
        _list->setSelectedIndex(_lockIndex);
        _list->scrollToDisplayIndex(_lockIndex, 0);
    }
    addEventListener("selectRole", [this](runtime::Event& e) { selectRole(e.data); });
    addEventListener("buyRole", [this](runtime::Event& e) { buyRole(e.data); });
    isTouch(true);
}

void SkinListView::onSelect() {
    int index = _list->selectedIndex();
    if (index < 0) return;
    _list->dataProvider()->updateItemAt(index);
    _list->scrollToDisplayIndex(index, 0.2);
    _lockIndex = index;
}

void SkinListView::onTouchEnd(const display::Touch&) {
    if (_list && _list->isScrolling()) _lockIndex = -1;
}

void SkinListView::onFrame() {
    TouchDisplayObject::onFrame();
    if (!_list || _lockIndex != -1 || _list->isScrolling()) return;
    int count = _list->dataProvider()->length();
    if (count == 0) return;
    double max = _list->maxHorizontalScrollPosition();
    // The scrolled fraction times the count gives the card: with 5 cards, 0.5 gives 2.5 and so
    // index 2. The far end gives 5, which the clamp below turns into 4; a list too short to scroll
    // gives 0.
    int index = max > 0 ? static_cast<int>(_list->horizontalScrollPosition() / max * count) : 0;
    index = std::clamp(index, 0, count - 1);
    _lockIndex = index;
    _list->setSelectedIndex(index);
    _list->scrollToDisplayIndex(index, 0.2);
}

void SkinListView::selectRole(const Value& row) {
    data::Game::gqqSkin(runtime::toInt32(row.get("roleid")));
    click();
    if (auto w = qxgame::core::GameCore::currentWorld())
        if (auto hero = std::dynamic_pointer_cast<role::GQQRole>(w->role())) hero->updateRoleState();
    _list->dataProvider()->updateAll();
}

void SkinListView::buyRole(const Value& row) {
    click();
    auto& bag = data::Game::bagData;
    auto price = diamonds(text(row, "price"));
    if (!price) {
        qxgame::log("皮肤价格无效", text(row, "_id"), text(row, "price"));
        return;
    }
    // removeProp both checks and takes the price, so a refusal leaves the skin unowned. The
    // ownership flag is set only after payment, and the save follows both.
    if (!bag || !bag->removeProp("1001", *price)) return;
    keys::skin(runtime::toInt32(row.get("_id"))).set(true);
    qxgame::core::DataCore::save();
    _list->dataProvider()->updateAll();
}

void SkinListView::dispose() {
    if (disposed()) return;
    // A newer wardrobe may already have put its own list here, so only this view's list is
    // cleared.
    if (_bag == _list) _bag = nullptr;
    TouchDisplayObject::dispose();
}

}  // namespace game::view
