/*
 * Shows the details of one prop and lets the player use, equip, discard or put it in a quick slot.
 * The record passed in supplies the id, the count and the window's name; changeData reads the rest
 * from the prop table and the game data, and the type it stores in infoType decides which controls
 * stay visible and what useProp does later. onInit therefore runs changeData before it listens for
 * input or starts a guide. The use button arrives through onTriggered, the other controls through
 * onTouch. Use and discard close the dialog through closeWindow, which calls _fn, and report
 * through changed, which tells _fn2 what to refresh.
 */
#include "game/view/PropInfo.hpp"

#include <pugixml.hpp>
#include <utility>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/view/BagArt.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/NoviceSteps.hpp"
#include "game/view/PropNumSelect.hpp"
#include "game/world/GameWorld.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"

namespace game::view {

using namespace platform;
using data::Game;
using qxgame::core::GameCore;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
constexpr double kGap = 10;  // between the discard and the use button

const auto& text = habits::fieldText;

// Without a message manager the text is dropped silently.
void tip(const std::string& t) {
    if (Game::msgManage) Game::msgManage->pushMsg(t);
}

// No hero at all counts as not dead, so use and discard are not refused then.
bool heroDead() {
    auto hero = data::hooks().hero();
    return hero && hero->hp <= 0;
}

bool campProp(const std::string& id) {
    return id == "4024" || id == "4025" || id == "4026" || id == "4027";
}

// Every state gets an Image of its own over the shared texture, because a display object can have
// only one parent. If the picture is missing, the button keeps the skins it had.
void skinAll(ui::Button& b, const std::string& picture) {
    auto t = bag::picture("com", picture, "PropInfo");
    if (!t) return;
    b.setDefaultSkin(display::Image::create(t));
    for (const char* state : {"up", "down", "hover", "disabled"})
        b.setSkinForState(state, display::Image::create(t));
}

// Both sides are in stage coordinates: the touch's global point and the control's bounds on the
// stage. A finger that slid off the control gives false, and so does a control that is no longer
// on the stage.
bool endsOn(const display::Touch& t, display::DisplayObject* control) {
    auto* s = control ? control->stage() : nullptr;
    return s && control->getBounds(s).contains(t.globalX, t.globalY);
}

// A guide of the calling order: made, tested, pushed without cover or transition (which loads
// its built-in steps), given the dialog's steps, shown.
void guide(const std::string& tag, std::vector<NoviceStep> steps) {
    // Without a main scene, or when the tag may not be displayed, the steps passed in are simply
    // discarded.
    if (!qxgame::core::SceneCore::_main || !NoviceBootView::guideCanDisplay(tag)) return;
    auto g = std::make_shared<NoviceBootView>(tag);
    qxgame::core::SceneCore::pushView(g, false, nullptr);
    for (auto& s : steps) g->addNovice(std::move(s));
    g->show();
}
}  // namespace

// A propData that is not an object becomes an empty one, so id() is empty and changeData leaves
// the dialog as the layout made it. fn and fn2 may be anything; they are tested for being
// functions before each call.
PropInfo::PropInfo(Value propData, Value fn, Value fn2)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      _fn(std::move(fn)),
      _fn2(std::move(fn2)),
      _data(propData.isObject() ? std::move(propData) : Value::object()) {
    buildLayout("propInfo", {"_bgColor", "_closeBtn", "_content", "_zarp", "_propName", "_img", "_info",
                             "_equipAttr", "_attr", "_effect", "_trashBtn", "_useBtn", "_priceContent",
                             "_currencyIcon", "_priceLabel", "_count"});
    if (!built()) return;
    // Shop mode is left out: no screen of the game opens the dialog in it.
    _priceContent->setVisible(false);
    skinAll(*_useBtn, "com_btn_red_1");
    _useBtn->setLabelOffset(0, -5);
    habits::labelStyle(_propName.get(), 22, 0xFFF4D6);
    auto f = _propName->textFormat();
    f.horizontalAlign = "center";
    _propName->setTextFormat(f);
    for (auto* l : {_info.get(), _attr.get(), _effect.get(), _count.get()})
        habits::labelStyle(l, 16, 0x5A4A3A);
    display::TextFormat label;
    label.font = habits::FONT;
    label.size = 20;
    label.color = 0xFFFFFF;
    _useBtn->setLabelFormat(label);
    // Keeps it from becoming the target of a touch, which onTouch compares with the buttons and
    // the background.
    _zarp->setTouchable(false);
}

void PropInfo::bind(runtime::Binding<PropInfo>& b) {
    b.inherit<LayoutDisplayObject>();
    using V = PropInfo;
    b.property("_bgColor", &V::_bgColor)
        .property("_closeBtn", &V::_closeBtn)
        .property("_content", &V::_content);
    b.property("_zarp", &V::_zarp).property("_propName", &V::_propName).property("_img", &V::_img);
    b.property("_info", &V::_info).property("_equipAttr", &V::_equipAttr).property("_attr", &V::_attr);
    b.property("_effect", &V::_effect).property("_trashBtn", &V::_trashBtn).property("_useBtn", &V::_useBtn);
    b.property("_priceContent", &V::_priceContent).property("_currencyIcon", &V::_currencyIcon);
    b.property("_priceLabel", &V::_priceLabel).property("_count", &V::_count);
    b.property("infoType", &V::infoType);
    b.method("changeData", &V::changeData)
        .method("useProp", &V::useProp)
        .method("closeWindow", &V::closeWindow);
    b.method("setEquipProp", &V::setEquipProp);
}

std::string PropInfo::id() const {
    return text(_data, "id");
}

std::string PropInfo::windowName() const {
    return text(_data, "windowName");
}

void PropInfo::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    // Has to come before the guides: their callbacks run useProp, which depends on infoType, and
    // their steps point at a dialog already laid out.
    changeData();
    addTriggeredEvent({_useBtn.get()});
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    startGuides();
}

// Fills the texts and then branches on the type: "2" shows attributes and attack effect, "3" is a
// recipe without a use button, "4" and "5" get the quick slots, and anything else shows the number
// owned. Controls are hidden here but never shown again, so what one call hides stays hidden.
void PropInfo::changeData() {
    std::string pid = id();
    if (pid.empty()) return;
    // For an unknown id the row is a null node whose attributes read as empty strings. The name is
    // then blank, and the empty type falls into the last branch below.
    pugi::xml_node row = bag::propRow(pid);
    _propName->setText(row.attribute("name").value());
    _info->setText(std::string("基本描述：\n") + row.attribute("info").value());
    // Only an explicit "0" hides the button; a row without the attribute can be discarded.
    if (std::string(row.attribute("islost").value()) == "0") _trashBtn->setVisible(false);
    infoType = row.attribute("type").value();
    std::string equipped = Game::equipData ? Game::equipData->curEquipId() : "";
    // May be null; the question mark replaces it at the end, after a recipe has had its chance to
    // set its own picture.
    std::shared_ptr<display::Texture> picture = bag::propIcon(pid);
    if (infoType == "2") {
        data::equipAttr attr;
        if (Game::equipData) attr = Game::equipData->getEquipAttr(pid);
        _attr->setText("基础属性：" + attr.attr.value_or(""));
        std::string effect = attr.effect.value_or("");
        _effect->setText("攻击效果：\n" + (effect.empty() ? std::string("无") : effect));
        if (equipped == pid) _useBtn->setLabel("已装备");
    } else if (infoType == "3") {
        picture = bag::icon("recipe");
        _equipAttr->setVisible(false);
        _effect->setVisible(false);
        _useBtn->setVisible(false);
    } else if (infoType == "4" || infoType == "5") {
        showQuickBtn();
        _equipAttr->setVisible(false);
        _effect->setY(_effect->y() - 10);
        // The effect record comes first. The fixed text for 8001 is used only when there is no
        // record, not when the record's text is empty.
        Value effect = data::GameMenuData::getEffectData(pid);
        if (!effect.isNullish()) {
            std::string info = text(effect, "effectInfo");
            _effect->setText("使用效果：\n" + (info.empty() ? std::string("无") : info));
        } else if (pid == "8001") {
            _effect->setText("使用效果：扩充1个背包位置");
        } else {
            _effect->setText("使用效果：无");
        }
        if (infoType == "5" && equipped == pid) _useBtn->setLabel("已装备");
        if (infoType == "4") {
            _useBtn->setLabel("使 用");
            // When the current world is not a GameWorld, or there is none, the cast gives null and
            // the button stays usable.
            auto* world = dynamic_cast<world::GameWorld*>(GameCore::currentWorld().get());
            if (world && world->isLimitProp && campProp(pid)) {
                _useBtn->setLabel("不可用");
                _useBtn->setTouchable(false);
            }
        }
    } else {
        _equipAttr->setVisible(false);
        _effect->setVisible(false);
        _useBtn->setVisible(false);
        _count->setText("已拥有数量：" +
                        std::to_string(Game::bagData ? Game::bagData->props().cheakAll(pid) : 0));
        // Centres the discard button where the hidden use button was. With use at x 200 and 120
        // wide and discard 60 wide, x becomes 200 + 60 - 30 = 230.
        _trashBtn->setX(_useBtn->x() + _useBtn->width() / 2 - _trashBtn->width() / 2);
    }
    // Has to follow the type branches, because it overrides the label they may have set.
    if (windowName() == "equipBox") {
        _useBtn->setTouchable(false);
        _useBtn->setLabel("已装备");
    }
    // Only a visible pair is set side by side: discard at x 100 and 80 wide puts use at 100 + 80 +
    // 10 = 190. A button left alone keeps its place.
    if (_useBtn->visible() && _trashBtn->visible()) _useBtn->setX(_trashBtn->x() + _trashBtn->width() + kGap);
    // The centre is measured before the picture is swapped, since the new one may have another
    // size; centreOn then brings it back to the same middle.
    double cx = _img->x() + _img->width() / 2, cy = _img->y() + _img->height() / 2;
    bag::show(*_img, picture ? picture : bag::question(), 0.9);
    bag::centreOn(*_img, cx, cy);
}

// Creates both slot buttons with an empty picture each and leaves their content to drawQuickSlots,
// which setEquipProp runs again after a change.
void PropInfo::showQuickBtn() {
    // Left of the dialog, slot 1 above slot 2 around its vertical middle.
    const double x = 136.5, ys[] = {262, 342};
    for (int n = 1; n <= 2; ++n) {
        auto btn = std::make_shared<display::Sprite>();
        btn->setName("propBtn" + std::to_string(n));
        habits::asButton(btn.get());
        auto bg = display::Image::create(display::Texture::fromColor(1, 1, 0));
        bag::show(*bg, bag::picture("main_key", "eq_bg.png", "PropInfo"));
        btn->addChild(bg);
        auto img = display::Image::create(display::Texture::fromColor(1, 1, 0));
        btn->addChild(img);
        // Pivoted at its centre, so that the press feedback shrinks it in place.
        btn->setPivotX(bg->width() / 2);
        btn->setPivotY(bg->height() / 2);
        btn->setX(x);
        btn->setY(ys[n - 1]);
        _content->addChild(btn);
        (n == 1 ? propBtn1 : propBtn2) = btn;
        (n == 1 ? propImg1 : propImg2) = img;
    }
    drawQuickSlots();
}

// Reads the slots from the equipment data each time, so it must run after every change to them. It
// does nothing for types without quick slots, where the buttons were never made.
void PropInfo::drawQuickSlots() {
    if (!propBtn1 || !Game::equipData) return;
    Value slots = Game::equipData->getEquipPropData();
    int32_t open = Game::equipData->getEquipPropBoxNum();
    for (int n = 1; n <= 2; ++n) {
        auto& img = n == 1 ? propImg1 : propImg2;
        auto* btn = quickButton(n);
        std::string held = text(slots, n == 1 ? "prop1" : "prop2");
        std::shared_ptr<display::Texture> t;
        // The lock comes before the content: with one open box, slot 2 shows the lock even if the
        // data names a prop for it, while an empty slot 1 shows the add sign.
        if (n > open)
            t = bag::picture("com", "com_square_lock_icon", "PropInfo");
        else if (held.empty())
            t = bag::picture("com", "com_btn_add", "PropInfo");
        else
            t = bag::propIconOrQuestion(held);
        img->setVisible(t != nullptr);
        bag::show(*img, t, 0.8);
        bag::centreOn(*img, btn->pivotX(), btn->pivotY());
    }
}

// The data is changed first, because both the dialog and the HUD redraw from it and not from
// propId. The HUD is updated only when the current world's state is a GameStateView.
void PropInfo::setEquipProp(int btnIndex, const std::string& propId) {
    if (!Game::equipData) return;
    Game::equipData->setEquipProp(btnIndex, propId);
    drawQuickSlots();
    if (auto w = GameCore::currentWorld())
        if (auto hud = std::dynamic_pointer_cast<GameStateView>(w->state())) hud->updateQuickProp();
}

// Tells the opener which parts to redraw; without a function nothing is reported.
void PropInfo::changed(bool equip, bool bagList) {
    if (_fn2.isFunction()) _fn2.call({Value::object({{"updateEquip", equip}, {"updateBagList", bagList}})});
}

// Types "2" and "5" are equipped, "4" is used up through the bag, and the other types do nothing.
// A dead hero is refused before anything changes, and the dialog stays open.
void PropInfo::useProp() {
    std::string pid = id();
    bool equips = infoType == "2" || infoType == "5";
    if (heroDead()) {
        tip(equips ? "当前角色为死亡状态，不能更换武器" : "当前角色为死亡状态，不能使用道具");
        return;
    }
    // Closing and the callbacks may release the last outside reference to the dialog, so this one
    // keeps it alive until the method returns.
    auto keep = shared_from_this();
    if (equips) {
        // An item already equipped changes nothing: no callback runs and the dialog stays open.
        if (!Game::equipData || Game::equipData->curEquipId() == pid) return;
        Game::equipData->useEquip(pid);
        changed(true, true);
        closeWindow();
    } else if (infoType == "4") {
        // The camp props leave the map: the store frame and the book go first.
        if (pid == "4024" || pid == "4026") data::hooks().closeStore();
        // Here the dialog closes before the prop takes effect, unlike with equipment. changed
        // comes last, so that a refreshed bag list already reflects the use.
        closeWindow();
        if (Game::bagData) Game::bagData->useProp(pid);
        changed(false, true);
    }
}

// A count of 1 or less discards one piece at once. A count of 5 opens the picker with 5 as its
// number, and the amount chosen there comes back to discardCount.
void PropInfo::discard() {
    int32_t num = runtime::toInt32(_data.get("num"));
    if (num <= 1) {
        discardCount(1);
        return;
    }
    // The picker is a view of its own and may outlast this dialog; its answer is then ignored.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    auto picker = std::make_shared<PropNumSelect>(
        id(), num,
        [weak](const std::string&, int32_t n) {
            if (auto self = std::static_pointer_cast<PropInfo>(weak.lock())) self->discardCount(n);
        },
        "丢弃");
    qxgame::core::SceneCore::pushView(picker, false, nullptr);
}

// Removes the pieces first and reports last, so that a refresh sees the smaller bag. The name in
// the message comes from the prop table, so it can still be found when the last piece is gone.
void PropInfo::discardCount(int32_t n) {
    auto keep = shared_from_this();
    std::string pid = id();
    if (Game::bagData) Game::bagData->removeProp(pid, n, false, true);
    tip("丢弃道具：" + std::string(bag::propRow(pid).attribute("name").value()) + std::to_string(n) + "个");
    closeWindow();
    changed(true, true);
}

void PropInfo::closeWindow() {
    auto keep = shared_from_this();
    // The opener is told while the dialog may still be on the stage. It may remove the dialog
    // itself, so the parent is tested afterwards to avoid removing it a second time.
    if (_fn.isFunction()) _fn.call();
    if (parent())
        qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(keep), nullptr,
                                            false);
}

// The use button acts here and gets nothing but press feedback in onTouch, so one tap does not use
// the prop twice.
void PropInfo::onTriggered(runtime::Event& e) {
    if (e.target == static_cast<runtime::EventDispatcher*>(_useBtn.get())) useProp();
}

void PropInfo::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    auto* use = static_cast<display::DisplayObject*>(_useBtn.get());
    // These five get the press feedback. The background also reacts to a tap, but it must not
    // shrink.
    auto isButton = [&](display::DisplayObject* d) {
        return d && (d == _closeBtn.get() || d == _trashBtn.get() || d == use || d == propBtn1.get() ||
                     d == propBtn2.get());
    };
    if (t->phase == display::TouchPhase::BEGAN) {
        // The control is remembered when the touch begins and acts only if the touch also ends on
        // it, so sliding off cancels the tap.
        _touched = t->target();
        // The use button's skin is what the touch lands on.
        for (auto* d = _touched; d; d = d->parent())
            if (d == use) _touched = use;
        if (isButton(_touched)) habits::pressDown(*_touched);
        return;
    }
    if (t->phase != display::TouchPhase::ENDED) return;
    // Taking the target and clearing it in one step means that an end without a matching begin
    // does nothing.
    auto* target = std::exchange(_touched, nullptr);
    if (!target) return;
    // A tap may close the dialog in the middle of this method, as closeWindow does.
    auto keep = shared_from_this();
    if (target == _trashBtn.get()) {
        if (heroDead()) {
            tip("当前角色为死亡状态，不能丢弃道具");
            return;
        }
        habits::pressUp(*target);
        if (endsOn(*t, target)) discard();
        return;
    }
    if (isButton(target)) habits::pressUp(*target);
    if (!endsOn(*t, target)) return;
    if (target == _bgColor.get() || target == _closeBtn.get()) {
        closeWindow();
    } else if (target == propBtn1.get()) {
        // Slot 1 is filled without asking how many boxes are open.
        setEquipProp(1, id());
    } else if (target == propBtn2.get()) {
        // Slot 2 needs two open boxes. Otherwise the purchase dialog is opened and the prop is not
        // placed by this tap.
        if (Game::equipData && Game::equipData->getEquipPropBoxNum() >= 2) {
            setEquipProp(2, id());
            return;
        }
        std::weak_ptr<runtime::HostObject> weak = weak_from_this();
        auto self = [weak] { return std::static_pointer_cast<PropInfo>(weak.lock()); };
        auto dialog = std::make_shared<BuyQuickPropBoxView>(
            [self] {
                // Unlocking works on the game data and so happens even if this dialog is gone by
                // then. Only afterwards is the slot redrawn through setEquipProp, which reads the
                // new number of boxes.
                if (Game::equipData) Game::equipData->unLockEquipProp();
                if (auto s = self()) s->setEquipProp(2);
            },
            [self] {
                if (auto s = self()) s->closeWindow();
            });
        qxgame::core::SceneCore::pushView(dialog, false, nullptr);
    }
}

void PropInfo::startGuides() {
    double w = habits::stageWidth(this);
    // The guides are separate views that can outlast the dialog, so their callbacks hold it weakly
    // and do nothing once it is gone.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<PropInfo>(weak.lock()); };
    auto use = [self] {
        if (auto s = self()) s->useProp();
    };
    // Both guides are offered on every opening, and guide() decides by tag whether each one
    // appears. The second also gets a callback that puts this prop into quick slot 1.
    guide("008", novice::propEquip(w, use));
    guide("017", novice::propTaste(
                     w,
                     [self] {
                         if (auto s = self()) s->setEquipProp(1, s->id());
                     },
                     use));
}

}  // namespace game::view
