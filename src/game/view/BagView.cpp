/*
 * Fills a book of three pages (bag, tasks, recipes) from the game data and turns touches into page
 * changes and dialogs. The constructor builds and styles the layout; onInit ties the page to the
 * open store frame, hides the world, fills the lists and starts the guides; dispose shows the
 * world again. Picture buttons are handled in onTouch, while list cells arrive as change events.
 * The prop dialog reports back through closeFunction and changeFunction, which hold the page
 * weakly because they may outlive it.
 */
#include "game/view/BagView.hpp"

#include <pugixml.hpp>
#include <utility>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/BagArt.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/NoviceSteps.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/MenuItem.hpp"
#include "game/view/item/PropItem.hpp"
#include "game/view/item/TaskItem.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using data::Game;
using qxgame::core::GameCore;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
// Null when there is no task data or it is of another class; callers then show zero counts and an
// empty list. menuBook works the same way.
data::GameTaskData* taskBook() {
    return dynamic_cast<data::GameTaskData*>(Game::taskData.get());
}

data::GameMenuData* menuBook() {
    return dynamic_cast<data::GameMenuData*>(Game::menuData.get());
}

const auto& text = habits::fieldText;

void push(const std::shared_ptr<runtime::HostObject>& view) {
    if (auto d = std::dynamic_pointer_cast<display::DisplayObject>(view))
        qxgame::core::SceneCore::pushView(d, false, nullptr);
}

// A guide of the calling order: made, tested, pushed without cover or transition, given the
// steps, shown.
void guide(const std::string& tag, std::vector<NoviceStep> steps) {
    // The test comes before the view is made, so a guide that may not be displayed leaves nothing
    // on the stage.
    if (!qxgame::core::SceneCore::_main || !NoviceBootView::guideCanDisplay(tag)) return;
    auto g = std::make_shared<NoviceBootView>(tag);
    qxgame::core::SceneCore::pushView(g, false, nullptr);
    for (auto& s : steps) g->addNovice(std::move(s));
    g->show();
}

// A release counts as a click only while the finger is still inside the control's bounds, measured
// in stage coordinates like the touch itself. Sliding off cancels the click, and so does a control
// that was hidden or taken off the stage meanwhile.
bool endsOn(const display::Touch& t, display::DisplayObject* control) {
    if (!control || !control->visible()) return false;
    auto* s = control->stage();
    return s && control->getBounds(s).contains(t.globalX, t.globalY);
}
}  // namespace

BagView::BagView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    buildLayout("bagView", {"_bgColor",     "_content",    "_btnBag",    "_btnTask",    "_btnMenu",
                            "_attrBtn",     "_shareBtn",   "_sprBag",    "_sprTask",    "_sprMenu",
                            "_roleTitleBg", "_roleTitle",  "_img_zarp",  "_propList",   "_equipBox",
                            "_equipImg",    "_equipName",  "_equipInfo", "_hp",         "_hpLabel",
                            "_attackTxt",   "_attackNum",  "_taskList",  "_curTaskBtn", "_finishTaskBtn",
                            "_taskCount",   "_markSprite", "_redPoint",  "_taskNum",    "_mark",
                            "_menuList",    "_menu_name",  "_menu_img",  "_menu_stuff", "_menu_buff",
                            "_menu_info"});
    // Everything below uses fields that come from the layout, so it must not run when the layout
    // was not built. onInit makes the same test.
    if (!built()) return;
    changeBtn("bag");
    for (auto* l : {_equipName.get(), _roleTitle.get()}) habits::labelStyle(l, 18, 0xFFF4D6);
    // Later calls win over the loops: _equipName ends with 16 instead of 18, and _hpLabel further
    // down with 12 instead of 16.
    habits::labelStyle(_equipName.get(), 16, 0x6A3A1A);
    for (auto* l : {_equipInfo.get(), _menu_stuff.get(), _menu_buff.get(), _menu_info.get()})
        habits::labelStyle(l, 14, 0x5A4A3A);
    for (auto* l : {_hpLabel.get(), _attackTxt.get(), _attackNum.get(), _taskCount.get(), _menu_name.get()})
        habits::labelStyle(l, 16, 0x6A3A1A);
    habits::labelStyle(_hpLabel.get(), 12, 0xFFFFFF);
    habits::labelStyle(_taskNum.get(), 13, 0xFFFFFF);
    for (auto* l : {_roleTitle.get(), _hpLabel.get(), _taskNum.get()}) {
        // This is a copy of the format, so the new alignment takes effect only once it is set back
        // on the label.
        auto f = l->textFormat();
        f.horizontalAlign = "center";
        l->setTextFormat(f);
    }
    _roleTitle->setTouchable(false);
    habits::asButton(_equipBox.get());
    // The health bar is cut by this mask instead of being scaled; updateBagList sets the mask's
    // width. The height is kept at 1 or more even if the bar reports 0.
    _hpMask = display::Quad::create(HP_WIDTH, std::max(1.0, _hp->height()), 0xFFFFFF);
    _hp->setMask(_hpMask);
    // The centre of the layout's picture is remembered once, because dishes differ in size:
    // onMenuChange centres each picture on this fixed point rather than on whatever was shown
    // before.
    _menuImgX = _menu_img->x() + _menu_img->width() / 2;
    _menuImgY = _menu_img->y() + _menu_img->height() / 2;
    _shareBtn->setVisible(Game::zarpsdk && Game::zarpsdk->isOpen("gameShareGet"));
}

void BagView::bind(runtime::Binding<BagView>& b) {
    b.inherit<LayoutDisplayObject>();
    using V = BagView;
    b.property("_bgColor", &V::_bgColor).property("_content", &V::_content);
    b.property("_btnBag", &V::_btnBag).property("_btnTask", &V::_btnTask).property("_btnMenu", &V::_btnMenu);
    b.property("_attrBtn", &V::_attrBtn).property("_shareBtn", &V::_shareBtn);
    b.property("_sprBag", &V::_sprBag).property("_sprTask", &V::_sprTask).property("_sprMenu", &V::_sprMenu);
    b.property("_roleTitleBg", &V::_roleTitleBg).property("_roleTitle", &V::_roleTitle);
    b.property("_img_zarp", &V::_img_zarp).property("_propList", &V::_propList);
    b.property("_equipBox", &V::_equipBox).property("_equipImg", &V::_equipImg);
    b.property("_equipName", &V::_equipName).property("_equipInfo", &V::_equipInfo);
    b.property("_hp", &V::_hp).property("_hpLabel", &V::_hpLabel);
    b.property("_attackTxt", &V::_attackTxt).property("_attackNum", &V::_attackNum);
    b.property("_taskList", &V::_taskList).property("_curTaskBtn", &V::_curTaskBtn);
    b.property("_finishTaskBtn", &V::_finishTaskBtn).property("_taskCount", &V::_taskCount);
    b.property("_markSprite", &V::_markSprite).property("_redPoint", &V::_redPoint);
    b.property("_taskNum", &V::_taskNum).property("_mark", &V::_mark);
    b.property("_menuList", &V::_menuList).property("_menu_name", &V::_menu_name);
    b.property("_menu_img", &V::_menu_img).property("_menu_stuff", &V::_menu_stuff);
    b.property("_menu_buff", &V::_menu_buff).property("_menu_info", &V::_menu_info);
    b.property("btnState", &V::btnState).property("taskBtnState", &V::taskBtnState);
    b.method("updateEquip", &V::updateEquip).method("updateBagList", &V::updateBagList);
    b.method("updateCurrency", &V::updateCurrency);
    b.method("showBag", &V::showBag).method("showTask", &V::showTask).method("showMenu", &V::showMenu);
    b.method("showMenuAttrView", &V::showMenuAttrView).method("onCloseWindow", &V::onCloseWindow);
}

void BagView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    if (auto frame = AllStoreView::allStore())
        frame->onCloseWindow = [weak] {
            if (auto self = std::static_pointer_cast<BagView>(weak.lock())) self->onCloseWindow();
        };
    if (auto w = GameCore::currentWorld()) {
        w->pause();
        // The store frame only pauses the world and fades its HUD; hiding the world is this page's
        // own doing, and dispose has to undo it.
        w->setVisible(false);
    }
    bag::playSound("event_openBag");
    habits::fitToStage(_bgColor.get(), _content.get());

    auto& bagData = Game::bagData;
    if (!bagData || !bagData->isOpenMenu()) {
        _btnMenu->setVisible(false);
        // Without the recipe page the task button takes the recipe button's place, and the mark
        // moves by the same distance. The mark has to go first, while _btnTask still has its old
        // y: with the buttons at 300 and 200 it moves by 100, whereas afterwards the difference
        // would be 0.
        _markSprite->setY(_markSprite->y() - (_btnTask->y() - _btnMenu->y()));
        _btnTask->setY(_btnMenu->y());
    } else {
        bagData->isFirstOpenMenuSystem();
    }
    updateCurrency();
    updateEquip();
    // showView walks this list, so it must be filled before showBag is called below; a page left
    // out would never be shown or hidden.
    viewArr = {_sprBag, _sprTask, _sprMenu};
    fillZarp();

    std::string title = bagData ? text(bagData->getRoleTitle(), "title") : "";
    _roleTitle->setText(title);
    _roleTitleBg->setVisible(!title.empty());
    auto* menus = menuBook();
    _attrBtn->setVisible(menus && menus->allMenuCount() > 0);

    _propList->setItemRendererType<item::PropItem>();
    _propList->setBackgroundSkin(nullptr);
    _propList->setLayout(std::make_shared<ui::FlowLayout>());
    // Starts empty and gets its cells from updateBagList, which returns early as long as the list
    // has no provider.
    _propList->setDataProvider(ui::ListCollection::create());
    _propList->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onGridChange(); });

    _taskList->setItemRendererType<item::TaskItem>();
    _taskList->setBackgroundSkin(nullptr);
    auto* tasks = taskBook();
    int finished = tasks ? tasks->getFinishTaskLength() : 0;
    int all = tasks ? tasks->getAllTaskLength() : 0;
    int current = tasks ? tasks->getCurTaskLength() : 0;
    _taskCount->setText("任务总览：" + std::to_string(finished) + "/" + std::to_string(all));
    _taskNum->setText(std::to_string(current));
    // A pending prompt takes the place of the count: _mark shows, while the red point and the
    // number stay hidden until showTask clears the prompt. With three current tasks and no prompt,
    // the point and "3" show at once.
    bool prompt = tasks && tasks->isPromptNewTask();
    _redPoint->setVisible(current > 0 && !prompt);
    _taskNum->setVisible(current > 0 && !prompt);
    _mark->setVisible(prompt);

    _menuList->setItemRendererType<item::MenuItem>();
    _menuList->setBackgroundSkin(nullptr);
    _menuList->setLayout(std::make_shared<ui::FlowLayout>());
    _menuList->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onMenuChange(); });

    // The tab has been "bag" since the constructor, so changeBtn does nothing here; the call is
    // needed to hide the other two pages and fill the cells.
    showBag();
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    startGuides();
}

void BagView::fillZarp() {
    // Zero or less keeps the layout's own picture, as does a skin whose picture is missing. Skin 2
    // asks for "bag_img_zarp2".
    int32_t skin = Game::gqqSkin();
    if (skin <= 0) return;
    auto t = bag::picture("bag", "bag_img_zarp" + std::to_string(skin), "BagView");
    if (!t) return;
    // The skin's picture keeps the layout picture's right edge and vertical centre.
    double right = _img_zarp->x() + _img_zarp->width();
    double middle = _img_zarp->y() + _img_zarp->height() / 2;
    bag::show(*_img_zarp, t);
    _img_zarp->setX(right - _img_zarp->width());
    _img_zarp->setY(middle - _img_zarp->height() / 2);
}

void BagView::dispose() {
    if (disposed()) return;
    LayoutDisplayObject::dispose();
    // The world becomes visible here but is not resumed; that is left to the store frame, which
    // does it when the last one is disposed.
    if (auto w = GameCore::currentWorld()) w->setVisible(true);
}

void BagView::updateEquip() {
    data::equipAttr equip;
    if (Game::equipData) equip = Game::equipData->getCurEquipData();
    std::shared_ptr<display::Texture> t;
    if (!equip.id.empty()) t = bag::propIcon(equip.id);
    _equipBox->setVisible(true);
    // An id whose icon can't be found ends in the same empty state as no equipment at all, so the
    // box never keeps the picture of an earlier item.
    if (t) {
        bool placeable = std::string(bag::propRow(equip.id).attribute("type").value()) == "5";
        // The centre is taken before show resizes the image. An image at x 10 and 60 wide has its
        // centre at 40, so a new one 40 wide goes to x 20, and repeated updates don't make it
        // drift.
        double cx = _equipImg->x() + _equipImg->width() / 2, cy = _equipImg->y() + _equipImg->height() / 2;
        bag::show(*_equipImg, t, placeable ? 0.6 : 0.9);
        bag::centreOn(*_equipImg, cx, cy);
        _equipImg->setVisible(true);
        _equipName->setText(equip.name.value_or(""));
        _equipInfo->setText(equip.info.value_or(""));
    } else {
        _equipImg->setVisible(false);
        _equipName->setText("空");
        _equipInfo->setText("你需要一把厨具");
    }
    data::hooks().updateEQ();
    data::hooks().updateAttackUp();
}

void BagView::updateBagList() {
    if (!Game::bagData || !_propList->dataProvider()) return;
    auto cells = Game::bagData->getPropsData();
    auto& rows = *_propList->dataProvider();
    // In place: the list keeps its cells and its scroll position.
    for (size_t i = 0; i < cells.size(); ++i) rows.setItemAt(static_cast<int>(i), cells[i]);
    auto w = GameCore::currentWorld();
    auto hero = w ? w->role() : nullptr;
    auto attr = hero ? hero->attribute : nullptr;
    // The cells are already refreshed at this point, so the bag works without a hero; only health
    // and attack keep what they showed.
    if (!attr) return;
    int32_t hp = attr->hp(), hpmax = attr->hpmax();
    // 30 of 120 leaves a quarter of the bar visible. A maximum of 0 gives an empty bar instead of
    // a division by zero.
    _hpMask->setWidth(hpmax > 0 ? HP_WIDTH * hp / hpmax : 0);
    _hpLabel->setText(std::to_string(hp) + "/" + std::to_string(hpmax));
    _attackNum->setText(std::to_string(attr->power()));
}

void BagView::changeBtn(const std::string& name) {
    // Skips the texture lookups when the tab is already chosen. Otherwise all three buttons are
    // set, the chosen one to its "_2" picture and the others to "_1": "menu" gives
    // "even_btn_food_2", "even_btn_bag_1" and "even_btn_food_even_1".
    if (btnState == name) return;
    btnState = name;
    auto pick = [&name](display::Image& btn, const std::string& tab, const std::string& base) {
        bag::show(btn, bag::picture("bag", base + (name == tab ? "_2" : "_1"), "BagView"));
    };
    pick(*_btnBag, "bag", "even_btn_bag");
    pick(*_btnMenu, "menu", "even_btn_food");
    pick(*_btnTask, "task", "even_btn_food_even");
}

// Changes only the two pictures, not the list. Since showTask always lists the current tasks, the
// callers here set "cur" before calling it, so button and list agree.
void BagView::changeTaskBtn(const std::string& name) {
    if (taskBtnState == name) return;
    taskBtnState = name;
    bag::show(*_curTaskBtn,
              bag::picture("bag", name == "cur" ? "even_btn_undone_2" : "even_btn_undone_1", "BagView"));
    bag::show(*_finishTaskBtn,
              bag::picture("bag", name == "finish" ? "even_btn_finish_2" : "even_btn_finish_1", "BagView"));
}

void BagView::showView(const SpritePtr& page) {
    // Pages are compared by pointer, so exactly the given one stays visible; a page that isn't in
    // viewArr would leave them all hidden.
    for (auto& p : viewArr) p->setVisible(p == page);
}

void BagView::showBag() {
    changeBtn("bag");
    showView(_sprBag);
    updateBagList();
}

void BagView::showTaskList(const Value& tasks) {
    // Anything but an array becomes an empty list, so the rows of the list shown before don't stay
    // behind.
    _taskList->setDataProvider(ui::ListCollection::fromArray(tasks.isArray() ? tasks : Value::array()));
}

void BagView::showTask() {
    changeBtn("task");
    showView(_sprTask);
    auto* tasks = taskBook();
    showTaskList(tasks ? tasks->curTask() : Value::array());
    if (tasks && tasks->isPromptNewTask()) {
        // The prompt is used up by the first visit to this page. The flag is cleared before
        // newTaskFn runs, so code called from there already finds it off. The number that now
        // appears was set in onInit.
        tasks->isPromptNewTask(false);
        _mark->setVisible(false);
        _redPoint->setVisible(true);
        _taskNum->setVisible(true);
        if (tasks->newTaskFn) tasks->newTaskFn();
    }
}

void BagView::showMenu() {
    changeBtn("menu");
    showView(_sprMenu);
    auto* menus = menuBook();
    _menuList->setDataProvider(ui::ListCollection::create(menus ? menus->allMenu() : std::vector<Value>{}));
    // Choosing the first row leaves the details to onMenuChange, the list's change listener.
    _menuList->setSelectedIndex(0);
}

void BagView::onMenuChange() {
    Value entry = _menuList->selectedItem();
    // Nothing is selected, as can happen while the list is given new data; the details stay as
    // they are.
    if (_menuList->selectedIndex() < 0) return;
    std::shared_ptr<display::Texture> t;
    std::string id = text(entry, "id");
    // An entry without an id still gets a picture and texts, all of them question marks, so
    // nothing of the dish chosen before remains visible.
    if (!id.empty()) {
        t = bag::propIconOrQuestion(id);
        _menu_name->setText(text(entry, "name"));
        _menu_buff->setText("美食效果：\n" + text(entry.get("produce"), "effectInfo"));
        _menu_info->setText("菜式介绍：\n" + text(entry, "info"));
        std::string stuff = "材料：\n";
        const Value& list = entry.get("stuff");
        if (list.isArray()) {
            bool first = true;
            for (auto& s : list.arrayRef()) {
                if (!first) stuff += "\n";
                first = false;
                // The entry carries only ids and amounts; the names come from the props table. Two
                // ingredients A and B read "Ax2", then "Bx1" on the next line. An id without a row
                // gives an empty name, leaving just "x2".
                stuff +=
                    std::string(bag::propRow(text(s, "id")).attribute("name").value()) + "x" + text(s, "num");
            }
        }
        _menu_stuff->setText(stuff);
    } else {
        t = bag::question();
        _menu_name->setText("???");
        _menu_stuff->setText("材料：\n???");
        _menu_buff->setText("美食效果：\n???");
        _menu_info->setText("菜式介绍：\n???");
    }
    bag::show(*_menu_img, t);
    bag::centreOn(*_menu_img, _menuImgX, _menuImgY);
}

void BagView::showMenuAttrView() {
    auto view = std::dynamic_pointer_cast<display::DisplayObject>(createByName("game.view.MenuAttrView"));
    if (view) qxgame::core::SceneCore::pushView(view, false, qxgame::ui::Fade::cls());
}

// Given to the prop dialog as its close callback. Resetting the selection to -1 lets the same cell
// be chosen again, and onGridChange ignores the -1 itself.
Value BagView::closeFunction() {
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    return Value::function([weak](const Value&, runtime::Args) {
        if (auto self = std::static_pointer_cast<BagView>(weak.lock()))
            if (!self->disposed()) self->_propList->setSelectedIndex(-1);
        return Value();
    });
}

Value BagView::changeFunction() {
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    return Value::function([weak](const Value&, runtime::Args a) {
        auto self = std::static_pointer_cast<BagView>(weak.lock());
        if (!self || self->disposed()) return Value();
        // Each flag works by itself: an object with only updateBagList set refreshes the cells and
        // leaves the equipment alone. A first argument that isn't an object changes nothing.
        const Value& flags = runtime::arg(a, 0);
        if (flags.isObject() && runtime::toBoolean(flags.get("updateEquip"))) self->updateEquip();
        if (flags.isObject() && runtime::toBoolean(flags.get("updateBagList"))) self->updateBagList();
        return Value();
    });
}

void BagView::openPropInfo(const Value& record) {
    push(createByName("game.view.PropInfo", {record, closeFunction(), changeFunction()}));
}

void BagView::onGridChange() {
    // Clearing the selection can raise a change event as well; it ends here, so no dialog opens
    // for it.
    if (_propList->selectedIndex() < 0) return;
    Value record = _propList->selectedItem();
    if (!record.isObject()) return;
    if (!record.get("id").isNullish()) {
        bag::playSound("event_click_box");
        // The selection stays on the cell until the dialog calls closeFunction. Cells that have no
        // id and don't match the lock case below do nothing.
        openPropInfo(record);
    } else if (text(record, "gridType") == "lock" && runtime::toNumber(record.get("num")) == 1) {
        // Cleared at once, because BuyGridView is given no close callback that could do it later.
        // Only a lock cell whose num is 1 gets this far; one with num 2 offers no purchase.
        _propList->setSelectedIndex(-1);
        bag::playSound("event_click_box");
        std::weak_ptr<runtime::HostObject> weak = weak_from_this();
        qxgame::core::SceneCore::pushView(std::make_shared<BuyGridView>([weak] {
                                              bag::playSound("event_click");
                                              // The slot is unlocked even if the page has gone by
                                              // now; only the refresh after it needs the page.
                                              if (Game::bagData) Game::bagData->unlockGrid(1, true);
                                              if (auto self = std::static_pointer_cast<BagView>(weak.lock());
                                                  self && !self->disposed()) {
                                                  self->updateBagList();
                                                  self->updateCurrency();
                                              }
                                          }),
                                          false, nullptr);
    }
}

void BagView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    if (t->phase == display::TouchPhase::BEGAN) {
        // The object under the finger at the start decides what happens, so a touch that begins
        // elsewhere and ends on a button doesn't press it.
        _touched = t->target();
        if (_touched == _attrBtn.get() || _touched == _shareBtn.get()) habits::pressDown(*_touched, false);
        return;
    }
    if (t->phase != display::TouchPhase::ENDED) return;
    // Taking the target out resets it for the next touch, so a further end without a new start
    // finds null and does nothing.
    auto* target = std::exchange(_touched, nullptr);
    if (!target) return;
    // Comes before the bounds test, so a button the finger has slid off also returns to its raised
    // look.
    if (target == _attrBtn.get() || target == _shareBtn.get()) habits::pressUp(*target);
    if (!endsOn(*t, target)) return;
    if (target == _equipBox.get()) {
        std::string id = Game::equipData ? Game::equipData->curEquipId() : "";
        if (!id.empty())
            push(createByName("game.view.PropInfo", {Value::object({{"id", id}, {"windowName", "equipBox"}}),
                                                     Value::null(), Value::null()}));
    } else if (target == _curTaskBtn.get()) {
        changeTaskBtn("cur");
        showTask();
    } else if (target == _finishTaskBtn.get()) {
        changeTaskBtn("finish");
        auto* tasks = taskBook();
        // Doesn't go through showTask, which would list the current tasks instead and use up the
        // new-task prompt.
        showTaskList(tasks ? tasks->finishTask() : Value::array());
    } else if (target == _btnBag.get()) {
        bag::playSound("event_openMap");
        showBag();
    } else if (target == _btnTask.get()) {
        bag::playSound("event_openMap");
        changeTaskBtn("cur");
        showTask();
    } else if (target == _btnMenu.get()) {
        bag::playSound("event_openMap");
        showMenu();
    } else if (target == _attrBtn.get()) {
        bag::playSound("event_openMap");
        showMenuAttrView();
    } else if (target == _shareBtn.get()) {
        push(createByName("game.view.ShareView"));
    }
}

void BagView::onCloseWindow() {
    // The call captures nothing of the page, since the frame closes right after this returns, well
    // before the second is over.
    anim::Juggler::shared().delayedCall([] { NoviceBootView::showGuide("012_2"); }, 1);
}

void BagView::startGuides() {
    double w = habits::stageWidth(this);
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    // Gives null once the page is gone, so each step below tests it before touching the page.
    auto self = [weak] { return std::static_pointer_cast<BagView>(weak.lock()); };
    guide("004", novice::bookTasks(w, [self] {
              if (auto s = self()) {
                  s->changeTaskBtn("cur");
                  s->showTask();
              }
          }));
    guide("007", novice::bookFirstCell(w, [self] {
              if (auto s = self(); s && Game::bagData) {
                  // The cells are read when the step runs, not when the guide is set up, so the
                  // dialog gets the current record; an empty bag opens nothing.
                  auto cells = Game::bagData->getPropsData();
                  if (!cells.empty()) s->openPropInfo(cells[0]);
              }
          }));
    guide("012", novice::bookRecipes(w, [self] {
              if (auto s = self()) s->showMenu();
          }));
    // Without a bag the index is -1 and the guide is left out, since there would be no cell to
    // point at.
    int dish = Game::bagData ? Game::bagData->getPropIndex("4018") : -1;
    if (dish >= 0)
        guide("016", novice::bookDish(w, dish, [self, dish] {
                  if (auto s = self(); s && Game::bagData) {
                      auto cells = Game::bagData->getPropsData();
                      // The index was found when the guides started, and the bag may hold fewer
                      // cells by the time the step runs.
                      if (dish < static_cast<int>(cells.size())) s->openPropInfo(cells[dish]);
                  }
              }));
}

}  // namespace game::view
