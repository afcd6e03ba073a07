/*
 * Keeps two item grids in step with the bag and warehouse data and moves goods between them by
 * tap. The constructor builds the layout, onInit gives both lists their renderer and data
 * provider, and updateList then copies the rows in. A tap reaches one of the two change handlers,
 * which moves a single item at once or goes through pick for a larger stack, and then clears the
 * selection. Moves are made on the data objects, so updateList must follow each one for the grids
 * to show it.
 */
#include "game/view/WarehouseView.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/view/BagArt.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/PropItem.hpp"
#include "platform/display/Image.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
using data::Game;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
const auto& text = habits::fieldText;

void grid(ui::List& list) {
    list.setItemRendererType<item::PropItem>();
    list.setBackgroundSkin(nullptr);
    list.setLayout(std::make_shared<ui::FlowLayout>());
    list.setDataProvider(ui::ListCollection::create());
}

// Row by row, so the grid keeps its cells and its scroll position.
void fill(ui::List& list, const std::vector<Value>& rows) {
    // With 3 rows held and 5 given, indexes 0 to 2 are replaced and 3 and 4 appended. Nothing is
    // removed, so this relies on row lists that don't get shorter between calls.
    auto& data = *list.dataProvider();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i) < data.length())
            data.setItemAt(static_cast<int>(i), rows[i]);
        else
            data.addItem(rows[i]);
    }
}
}  // namespace

WarehouseView::WarehouseView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    buildLayout("warehouseView",
                {"_bgColor", "_content", "_warehouseTitle", "_bagTitle", "_warehouse", "_bag", "_closeBtn"});
    warehouseData = Game::warehouseData;
    // A failed build can leave the pieces null, which is why onInit and updateList test built()
    // again before touching them.
    if (!built()) return;
    for (auto* l : {_warehouseTitle.get(), _bagTitle.get()}) {
        habits::labelStyle(l, 20, 0xFFFFFF);
        auto f = l->textFormat();
        f.horizontalAlign = "center";
        l->setTextFormat(f);
    }
}

void WarehouseView::bind(runtime::Binding<WarehouseView>& b) {
    b.inherit<LayoutDisplayObject>();
    using V = WarehouseView;
    b.property("_bgColor", &V::_bgColor).property("_content", &V::_content);
    b.property("_warehouseTitle", &V::_warehouseTitle).property("_bagTitle", &V::_bagTitle);
    b.property("_warehouse", &V::_warehouse).property("_bag", &V::_bag).property("_closeBtn", &V::_closeBtn);
    b.method("updateList", &V::updateList).method("closeWindow", &V::closeWindow);
}

void WarehouseView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    // Both grids need their data provider before updateList below, which returns early while the
    // bag list has none.
    grid(*_bag);
    grid(*_warehouse);
    _bag->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onBagChange(); });
    _warehouse->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onWarehouseChange(); });
    updateList();
    // The empty state stands for the default skin. Each state gets an Image of its own, and a
    // missing picture ends the loop at once.
    for (const char* state : {"", "up", "down", "hover"}) {
        auto skin = bag::picture("com", "com_btn_back", "WarehouseView");
        if (!skin) break;
        auto image = std::make_shared<display::Image>(skin);
        if (*state)
            _closeBtn->setSkinForState(state, image);
        else
            _closeBtn->setDefaultSkin(image);
    }
    addTriggeredEvent({_closeBtn.get()});
    NoviceBootView::showGuide("024");
}

void WarehouseView::onTriggered(runtime::Event& e) {
    if (e.target == static_cast<runtime::EventDispatcher*>(_closeBtn.get())) closeWindow();
}

void WarehouseView::updateList() {
    // Testing the bag's provider covers the warehouse list too, since onInit sets up both before
    // its first call here.
    if (!built() || !_bag->dataProvider()) return;
    if (Game::bagData) fill(*_bag, Game::bagData->getPropsData());
    if (warehouseData) fill(*_warehouse, warehouseData->getPropsData("warehouse"));
}

void WarehouseView::closeWindow() {
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    qxgame::core::SceneCore::removeView(self, qxgame::ui::Fade::cls());
}

// The picker gets the id, the stack's count and a callback, to be called with the id and the
// chosen number. For a stack of 5 with 3 chosen while storing, the callback runs storageProp(id,
// 3) and refreshes both grids. It holds the view weakly, because the picker may outlive it; once
// the view is gone or disposed, nothing is moved.
void WarehouseView::pick(const std::string& id, int32_t num, bool store) {
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    Value fn = Value::function([weak, store](const Value&, runtime::Args a) {
        auto self = std::static_pointer_cast<WarehouseView>(weak.lock());
        if (!self || self->disposed() || !self->warehouseData) return Value();
        std::string id = runtime::toString(runtime::arg(a, 0));
        int32_t n = runtime::toInt32(runtime::arg(a, 1));
        if (store)
            self->warehouseData->storageProp(id, n);
        else
            self->warehouseData->takeoutProp(id, n);
        self->updateList();
        return Value();
    });
    auto picker = std::dynamic_pointer_cast<display::DisplayObject>(
        createByName("game.view.PropNumSelect", {Value(id), Value(num), fn, Value(store ? "存放" : "取出")}));
    // A null picker means it could not be made, and the tap then has no further effect. Only
    // storing passes the fade effect.
    if (picker) qxgame::core::SceneCore::pushView(picker, false, store ? qxgame::ui::Fade::cls() : nullptr);
}

void WarehouseView::onBagChange() {
    // Clearing the selection at the end can itself count as a change; an index of -1 stops that
    // second pass here.
    if (_bag->selectedIndex() < 0) return;
    Value row = _bag->selectedItem();
    std::string id = text(row, "id");
    if (!id.empty()) {
        bag::playSound("event_click_box");
        // A row marked isUse still clicks but stays in the bag.
        if (!runtime::toBoolean(row.get("isUse"))) {
            int32_t num = runtime::toInt32(row.get("num"));
            if (num > 1) {
                pick(id, num, true);
            } else if (warehouseData) {
                warehouseData->storageProp(id, 1);
                updateList();
            }
        }
    } else if (text(row, "gridType") == "lock" && runtime::toNumber(row.get("num")) == 1) {
        // Cells without an id react only when locked with num equal to 1, so a locked cell with
        // num 2 gives neither sound nor dialog.
        bag::playSound("event_click_box");
        std::weak_ptr<runtime::HostObject> weak = weak_from_this();
        auto refresh = [weak] {
            if (auto self = std::static_pointer_cast<WarehouseView>(weak.lock()); self && !self->disposed())
                self->updateList();
        };
        // A slot bought here counts as gained, so the next unlock keeps its price.
        qxgame::core::SceneCore::pushView(std::make_shared<BuyGridView>(
                                              [] {
                                                  if (Game::bagData) Game::bagData->unlockGrid(1);
                                              },
                                              refresh),
                                          false, nullptr);
    }
    // Without this, a second tap on the same cell would bring no change of selection. The picker
    // already has its own id and count, so it doesn't depend on the selection.
    _bag->setSelectedIndex(-1);
}

void WarehouseView::onWarehouseChange() {
    if (_warehouse->selectedIndex() < 0) return;
    Value row = _warehouse->selectedItem();
    std::string id = text(row, "id");
    // Empty warehouse cells have no id and are passed over silently; unlike the bag, there is no
    // isUse or lock case.
    if (!id.empty()) {
        bag::playSound("event_click_box");
        int32_t num = runtime::toInt32(row.get("num"));
        if (num > 1) {
            pick(id, num, false);
        } else if (warehouseData) {
            warehouseData->takeoutProp(id, 1);
            updateList();
        }
    }
    _warehouse->setSelectedIndex(-1);
}

}  // namespace game::view
