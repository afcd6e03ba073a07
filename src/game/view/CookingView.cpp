/*
 * Runs the cooking screen: the player picks a recipe from a list, sets a batch size and turns
 * ingredients into dishes. A selection sets curMenuId, from which showMenu redraws the recipe, its
 * ingredient counts and the cook button. The batch size lives only in the text of its label, read
 * and written by the two selectNum methods. Cooking checks the bag, spends the ingredients, adds
 * the dishes and records each new dish, which may earn a title. The world is paused and hidden in
 * onInit, resumed in closeWindow and shown again in dispose.
 */
#include "game/view/CookingView.hpp"

#include <cmath>
#include <pugixml.hpp>
#include <utility>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/role/GQQRole.hpp"
#include "game/view/BagArt.hpp"
#include "game/view/GetThingView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/NoviceSteps.hpp"
#include "game/view/item/CookingItem.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/TextureAtlas.hpp"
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
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
using data::Game;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
const auto& text = habits::fieldText;

// Without a bag the count is 0, so any ingredient with a positive need counts as short.
int32_t held(const std::string& id) {
    return Game::bagData ? Game::bagData->props().cheakAll(id) : 0;
}

// Null when there is no menu data or it is of another type; onInit then gives the list no rows.
data::GameMenuData* menuBook() {
    return dynamic_cast<data::GameMenuData*>(Game::menuData.get());
}

void tip(const std::string& msg) {
    if (Game::msgManage) Game::msgManage->pushMsg(msg);
}

void labelLeftTop(ui::Label* l, double size) {
    habits::labelStyle(l, size, 0xFFFFFF);
    auto f = l->textFormat();
    f.horizontalAlign = "left";
    f.verticalAlign = "top";
    l->setTextFormat(f);
}
}  // namespace

CookingView::CookingView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    buildLayout("cookingView", {"_bgColor",
                                "_menuBg",
                                "_content",
                                "_name",
                                "_foodImg",
                                "_effectInfo",
                                "_info",
                                "_sprCooking",
                                "_propImg1",
                                "_propImg2",
                                "_propImg3",
                                "_prop1",
                                "_prop2",
                                "_prop3",
                                "_selectNum",
                                "_diminishNumBtn",
                                "_addNumBtn",
                                "_cookingBtn",
                                "_cookingBtnLabel",
                                "_closeBtn",
                                "_menuList"});
    if (!built()) return;
    habits::labelStyle(_name.get(), 18, 0xFFFFFF);
    labelLeftTop(_effectInfo.get(), 15);
    labelLeftTop(_info.get(), 15);
    habits::labelStyle(_selectNum.get(), 20, 0xFFFFFF);
    habits::labelStyle(_cookingBtnLabel.get(), 20, 0xFFFFFF);
    // onTouch compares the touch target with _cookingBtn itself, so the caption lying on it must
    // not take the touch.
    _cookingBtnLabel->setTouchable(false);
    for (auto* l :
         {_name.get(), _selectNum.get(), _cookingBtnLabel.get(), _prop1.get(), _prop2.get(), _prop3.get()}) {
        auto f = l->textFormat();
        f.horizontalAlign = "center";
        l->setTextFormat(f);
    }
    habits::asButton(_cookingBtn.get());
    // Centres are measured from the layout before any picture is swapped in, so pictures of
    // different sizes can share the same middle. A place at x 100 with width 60 gives 130.
    _foodX = _foodImg->x() + _foodImg->width() / 2;
    _foodY = _foodImg->y() + _foodImg->height() / 2;
    ImagePtr slots[] = {_propImg1, _propImg2, _propImg3};
    for (int i = 0; i < 3; ++i) {
        _slotX[i] = slots[i]->x() + slots[i]->width() / 2;
        _slotY[i] = slots[i]->y() + slots[i]->height() / 2;
    }
}

void CookingView::bind(runtime::Binding<CookingView>& b) {
    b.inherit<LayoutDisplayObject>();
    using V = CookingView;
    b.property("_bgColor", &V::_bgColor).property("_menuBg", &V::_menuBg).property("_content", &V::_content);
    b.property("_name", &V::_name).property("_foodImg", &V::_foodImg);
    b.property("_effectInfo", &V::_effectInfo).property("_info", &V::_info);
    b.property("_sprCooking", &V::_sprCooking);
    b.property("_propImg1", &V::_propImg1)
        .property("_propImg2", &V::_propImg2)
        .property("_propImg3", &V::_propImg3);
    b.property("_prop1", &V::_prop1).property("_prop2", &V::_prop2).property("_prop3", &V::_prop3);
    b.property("_selectNum", &V::_selectNum);
    b.property("_diminishNumBtn", &V::_diminishNumBtn).property("_addNumBtn", &V::_addNumBtn);
    b.property("_cookingBtn", &V::_cookingBtn).property("_cookingBtnLabel", &V::_cookingBtnLabel);
    b.property("_closeBtn", &V::_closeBtn).property("_menuList", &V::_menuList);
    b.method("showMenu", &V::showMenu).method("closeWindow", &V::closeWindow);
    b.method("cookingFood", &V::cookingFood).method("markCookingFood", &V::markCookingFood);
}

void CookingView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    // The pause and the hiding are undone at different moments: closeWindow resumes the world, but
    // it stays invisible until dispose, after the view has gone.
    if (auto w = GameCore::currentWorld()) {
        w->pause();
        w->setVisible(false);
    }
    habits::fitToStage(_bgColor.get(), _content.get());
    _menuBg->setWidth(habits::stageWidth(this));

    auto atlas = DataCore::getTextureAtlas("ui_fire");
    auto frames = atlas ? atlas->getTextures() : std::vector<std::shared_ptr<display::Texture>>{};
    // A missing flame atlas costs only the animation; _fire stays null and the rest of the screen
    // still works.
    if (frames.empty()) {
        qxgame::log("料理火焰图集缺失", "ui_fire");
    } else {
        _fire = std::make_shared<assets::MovieClip>(std::move(frames), 24, true);
        _sprCooking->addChild(_fire);
        // The clip plays only while a juggler advances it, and the shared juggler keeps a
        // reference, hence stopFire.
        anim::Juggler::shared().add(_fire);
    }

    // Hidden until showMenu has a known recipe to show; with an empty list the cook button
    // therefore never appears.
    for (auto* d : {static_cast<display::DisplayObject*>(_propImg1.get()),
                    static_cast<display::DisplayObject*>(_propImg2.get()),
                    static_cast<display::DisplayObject*>(_propImg3.get()),
                    static_cast<display::DisplayObject*>(_cookingBtn.get()),
                    static_cast<display::DisplayObject*>(_cookingBtnLabel.get())})
        d->setVisible(false);

    _menuList->setItemRendererType<item::CookingItem>();
    _menuList->setBackgroundSkin(nullptr);
    _menuList->setLayout(std::make_shared<ui::HorizontalLayout>());
    _menuList->setHorizontalScrollPolicy("on");
    _menuList->setVerticalScrollPolicy("off");
    auto* menus = menuBook();
    _menuList->setDataProvider(ui::ListCollection::create(menus ? menus->allMenu() : std::vector<Value>{}));
    // Attached before the first selection, so that the change it raises reaches onMenuChange and
    // fills the screen.
    _menuList->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onMenuChange(); });
    _menuList->setSelectedIndex(0);

    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    // Comes last because the lesson searches the filled list and changes its selection.
    startLesson();
}

void CookingView::onMenuChange() {
    if (_menuList->selectedIndex() < 0) return;
    Value row = _menuList->selectedItem();
    if (!row.isObject()) return;  // a learned id the recipe table lost
    std::string id = text(row, "id");
    // An empty id becomes no recipe, for which showMenu draws question marks and hides the cook
    // button.
    curMenuId = id.empty() ? std::nullopt : std::optional<std::string>(id);
    // Both calls are needed. If the batch was already 1, selectNum(1) changes nothing and this is
    // the only redraw. If it was 3, this draws a need of 6 for an ingredient of 2, and
    // selectNum(1) then redraws it as 2.
    showMenu();
    selectNum(1);
}

int CookingView::selectNum() const {
    if (!_selectNum) return 1;
    return runtime::toInt32(runtime::stringToNumber(_selectNum->text()));
}

void CookingView::selectNum(double n) {
    if (!_selectNum) return;
    // Clamps to 1..MAX_BATCH, so callers may pass one step too far: minus at 1 asks for 0 and gets
    // 1.
    int shown = n <= 1 ? 1 : n >= MAX_BATCH ? MAX_BATCH : static_cast<int>(n);
    std::string before = _selectNum->text();
    _selectNum->setText(std::to_string(shown));
    // Redraws only when the shown number changed, since the needed amounts depend on it.
    if (before != _selectNum->text()) showMenu();
}

Value CookingView::getMenuData() const {
    if (!curMenuId) return Value::null();
    return data::GameMenuData::queryAt(*curMenuId);
}

// Tells whether the bag covers num batches of the current recipe. With 2 of an ingredient per
// dish, 3 batches need 6, so holding 5 fails. No recipe gives false; a recipe without an
// ingredient array needs nothing and gives true.
bool CookingView::checkStuff(double num) const {
    Value r = getMenuData();
    if (!r.isObject()) return false;
    const Value& stuff = r.get("stuff");
    if (!stuff.isArray()) return true;
    for (auto& s : stuff.arrayRef())
        if (held(text(s, "id")) < runtime::toNumber(s.get("num")) * num) return false;
    return true;
}

void CookingView::showMenu() {
    // Also bound as a method, so it can be called on a view whose layout failed.
    if (!built()) return;
    Value r = getMenuData();
    LabelPtr labels[] = {_prop1, _prop2, _prop3};
    ImagePtr images[] = {_propImg1, _propImg2, _propImg3};
    std::shared_ptr<display::Texture> picture;
    if (r.isObject() && !text(r, "id").empty()) {
        _name->setText(text(r, "name"));
        _effectInfo->setText("美食效果：\n" + text(r.get("produce"), "effectInfo"));
        _info->setText(text(r, "info"));
        picture = bag::propIconOrQuestion(text(r, "id"));
        const Value& stuff = r.get("stuff");
        size_t n = stuff.isArray() ? stuff.arrayRef().size() : 0;
        int batch = selectNum();
        // There are three places on screen; the unused ones are hidden and reset. checkStuff and
        // cookingFood walk the whole ingredient array instead.
        for (size_t i = 0; i < 3; ++i) {
            if (i < n) {
                const Value& s = stuff.arrayRef()[i];
                std::string id = text(s, "id");
                bag::show(*images[i], bag::propIconOrQuestion(id));
                bag::centreOn(*images[i], _slotX[i], _slotY[i]);
                images[i]->setVisible(true);
                int32_t have = held(id);
                double need = runtime::toNumber(s.get("num")) * batch;
                labels[i]->setText(std::to_string(have) + "/" + runtime::toString(Value(need)));
                // Holding 5 of a needed 6 shows "5/6" in SHORT_COLOR; an exact match stays white.
                habits::labelStyle(labels[i].get(), 16, have < need ? SHORT_COLOR : 0xFFFFFF);
            } else {
                images[i]->setVisible(false);
                labels[i]->setText("0/0");
                // The label may still carry SHORT_COLOR from the previous recipe, so the colour is
                // reset along with the text.
                habits::labelStyle(labels[i].get(), 16, 0xFFFFFF);
            }
        }
        _cookingBtn->setVisible(true);
        _cookingBtnLabel->setVisible(true);
    } else {
        _name->setText("？？？");
        _effectInfo->setText("美食效果：\n？？？");
        _info->setText("？？？");
        picture = bag::question();
        for (int i = 0; i < 3; ++i) {
            images[i]->setVisible(false);
            labels[i]->setText("0/0");
            habits::labelStyle(labels[i].get(), 16, 0xFFFFFF);
        }
        _cookingBtn->setVisible(false);
        _cookingBtnLabel->setVisible(false);
    }
    bag::show(*_foodImg, picture);
    // Centred after the new picture is set, because its size may differ from the last one.
    bag::centreOn(*_foodImg, _foodX, _foodY);
}

// False means that the bag or the ingredients are lacking, and onTouch then shows its shortage
// tip. True means the request was dealt with, which includes the full bag, where the tip has
// already been given here.
bool CookingView::cookingFood() {
    if (!Game::bagData) return false;
    int b = selectNum();
    // Checked before anything is removed, so a full bag costs no ingredients.
    if (Game::bagData->spaceGridNum() == 0) {
        tip("请确保背包有一个空位");
        return true;
    }
    if (!checkStuff(b)) return false;
    // checkStuff has just succeeded, so this is a real recipe object and every amount removed
    // below is covered by its check.
    Value r = getMenuData();
    const Value& stuff = r.get("stuff");
    if (stuff.isArray())
        for (auto& s : stuff.arrayRef())
            Game::bagData->removeProp(text(s, "id"), runtime::toInt32(runtime::toNumber(s.get("num")) * b),
                                      false);
    std::string dish = text(r.get("produce"), "id");
    Game::bagData->addProp(dish, b, false, false, false);
    // Recorded after the dishes are in: its save must not keep the ingredients spent and lose the dishes.
    markCookingFood(dish);
    GetThingView::show(Value::object({{"id", dish}, {"count", b}}));
    // The ingredients have just been spent, so the held counts and their colours must be drawn
    // again.
    showMenu();
    return true;
}

// Keeps a saved list of distinct dishes. A dish already in it returns at once, with no save, title
// check or hero update.
void CookingView::markCookingFood(const std::string& foodId) {
    Value saved = data::keys::cookingFoodList.get();
    std::vector<Value> list;
    if (saved.isArray())
        for (auto& v : saved.arrayRef()) {
            if (runtime::toString(v) == foodId) return;
            list.push_back(v);
        }
    list.emplace_back(foodId);
    // Taken before the list is moved into the save value, after which its size can no longer be
    // relied on.
    double length = static_cast<double>(list.size());
    data::keys::cookingFoodList.set(Value::array(std::move(list)));
    DataCore::save();
    if (auto doc = DataCore::getXml("titleDemand"))
        for (auto row : doc->document_element().children("item"))
            if (runtime::stringToNumber(row.attribute("demand").value()) == length)
                tip(std::string("获得称号：") + row.attribute("title").value());
    auto w = GameCore::currentWorld();
    if (auto hero = std::dynamic_pointer_cast<role::GQQRole>(w ? w->role() : nullptr))
        hero->updateRoleState();
}

// Called from both closeWindow and dispose, so the clip leaves the shared juggler even if the view
// goes without closeWindow.
void CookingView::stopFire() {
    if (_fire) anim::Juggler::shared().remove(_fire.get());
}

void CookingView::closeWindow() {
    if (auto w = GameCore::currentWorld()) w->resume();
    stopFire();
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    qxgame::core::SceneCore::removeView(self, qxgame::ui::Fade::cls());
    // Guide 015 follows only if it may still be shown and the bag holds at least one 4018.
    if (!NoviceBootView::guideCanDisplay("015") || held("4018") < 1) return;
    // The delayed call captures nothing from the view, which may be disposed by the time it fires.
    anim::Juggler::shared().delayedCall([] { NoviceBootView::showGuide("015"); }, 0.8);
}

void CookingView::dispose() {
    // A second dispose must do nothing, or it would make the world visible again at a later,
    // unrelated moment.
    if (disposed()) return;
    stopFire();
    LayoutDisplayObject::dispose();
    if (auto w = GameCore::currentWorld()) w->setVisible(true);
}

// Runs guide 014 over this screen when it may be shown: puts two of 6001 in the bag, selects
// recipe 3018 and leads the player to cook it. The guide is built and filled with its steps before
// show starts it.
void CookingView::startLesson() {
    if (!qxgame::core::SceneCore::_main || !NoviceBootView::guideCanDisplay("014")) return;
    auto g = std::make_shared<NoviceBootView>("014");
    if (Game::bagData) Game::bagData->addProp("6001", 2, false, true, false);
    qxgame::core::SceneCore::pushView(g, false, nullptr);
    // Falls back to the first row if 3018 is not in the list; the same index goes to the selection
    // and to the guide step, so both refer to one row.
    int index = 0;
    if (auto rows = _menuList->dataProvider())
        for (int i = 0; i < rows->length(); ++i)
            if (text(rows->getItemAt(i), "id") == "3018") {
                index = i;
                break;
            }
    _menuList->setSelectedIndex(index);
    double w = habits::stageWidth(this);
    g->preAddNovice(novice::cookRecipe(w, index));
    // The guide's callback must not keep this view alive, so it holds a weak reference and does
    // nothing once the view is gone or disposed.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    g->addNovice(novice::cookStart(w, [weak] {
        if (auto self = std::static_pointer_cast<CookingView>(weak.lock()); self && !self->disposed())
            self->cookingFood();
    }));
    g->show();
}

void CookingView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    if (t->phase == display::TouchPhase::ENDED) {
        // Releases whichever button was pressed, wherever the touch ends; the exchange clears
        // _pressed so it is released only once.
        if (auto* p = std::exchange(_pressed, nullptr)) habits::pressUp(*p);
        return;
    }
    // The buttons act when the touch begins, not when it ends.
    if (t->phase != display::TouchPhase::BEGAN) return;
    auto* target = t->target();
    if (target == _diminishNumBtn.get()) {
        bag::playSound(habits::BUTTON_SOUND);
        selectNum(selectNum() - 1);
    } else if (target == _addNumBtn.get()) {
        bag::playSound(habits::BUTTON_SOUND);
        // The batch grows only if the bag covers the next size: with 2 per dish and 5 held, it
        // stops at 2 because 3 would need 6.
        if (checkStuff(selectNum() + 1)) selectNum(selectNum() + 1);
    } else if (target == _closeBtn.get()) {
        _pressed = target;
        habits::pressDown(*target);
        closeWindow();
    } else if (target == _cookingBtn.get()) {
        _pressed = target;
        habits::pressDown(*target);
        if (!cookingFood()) tip("材料不足");
    }
}

}  // namespace game::view
