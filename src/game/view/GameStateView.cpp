// Index of this file:
//   helpers                centring, tweens, key presses, views and icons (file-local)
//   building               onAdd, onInit, joystick, attack and jump, equipment, status, menus
//   hooks of the game      updateHead, updateEQ, updateQuickProp, hitRole, updatePackageBtn
//   the world's calls      onSUpdate, onRoleStateUpdate, onFrame and its step* parts
//   touches                onTouchBegin/Move/End, the stick, the buttons, the menus
//   teardown and binding   dispose, bind
#include "game/view/GameStateView.hpp"

#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "game/role/GameRole.hpp"
#include "game/view/FBHpState.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/TipsMsgView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/BuffItem.hpp"
#include "game/world/GameWorld.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using platform::runtime::Value;
using qxgame::core::GameCore;
namespace habits = qxgame::display::habits;
namespace keys = data::keys;

namespace {

// The keys that the touch controls press in GameCore::keyCore: the stick uses A, D, W and S,
// attack uses J, and jump uses K.
constexpr uint32_t KEY_A = 65, KEY_D = 68, KEY_W = 87, KEY_S = 83, KEY_J = 74, KEY_K = 75;
// The stick's resting x, the distance in stage units below which it gives no direction, and the
// length in seconds of the press tweens.
constexpr double kStickX = 170, kDeadZone = 5, kPress = 0.1;
constexpr int32_t kSkinTipsSteps = 180;
const std::string kShopFlag = "已开启商店功能";
const std::string kCampsite = "campsite";
const std::string kDefaultName = "甘丘丘";

// A pivot is counted in unscaled units while width() includes the scale, so the scale is divided
// out: 80 wide at scale 0.8 gives 100, and a pivot of 50. The absolute value handles mirrored
// pictures, and the tiny lower bound avoids a division by zero.
void centre(display::DisplayObject& d) {
    d.setPivotX(d.width() / std::max(1e-9, std::fabs(d.scaleX())) / 2);
    d.setPivotY(d.height() / std::max(1e-9, std::fabs(d.scaleY())) / 2);
}

std::shared_ptr<display::Image> centred(const std::string& name, double x, double y, double alpha = 1,
                                        const std::string& atlas = "main_key") {
    auto image = hudPicture(name, atlas);
    centre(*image);
    image->setX(x);
    image->setY(y);
    image->setAlpha(alpha);
    return image;
}

std::shared_ptr<display::TextField> label(double w, double h, const std::string& text, double size,
                                          uint32_t color = 0xFFFFFF) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = size;
    f.color = color;
    auto field = display::TextField::create(w, h, text, f);
    field->setTouchable(false);
    return field;
}

// Running tweens of the object are dropped first, so a quick release does not compete with the
// press still animating. That stops a scale tween too: without a scale argument the object keeps
// whatever scale it had reached, so objects that grow on press must pass one on release.
void tweenTo(display::DisplayObject& d, double alpha, std::optional<double> scale = std::nullopt) {
    auto target = std::static_pointer_cast<runtime::Bindable>(d.shared_from_this());
    auto& j = anim::Juggler::shared();
    j.removeTweens(&d);
    auto tw = j.tween(target, kPress);
    tw->fadeTo(alpha);
    if (scale) tw->scaleTo(*scale);
}

// The same replacement of tweens for the menu pictures, which change size but keep their alpha.
void scaleTo(display::DisplayObject& d, double scale) {
    auto target = std::static_pointer_cast<runtime::Bindable>(d.shared_from_this());
    auto& j = anim::Juggler::shared();
    j.removeTweens(&d);
    j.tween(target, kPress)->scaleTo(scale);
}

void playSound(const std::string& name) {
    if (GameCore::soundCore) GameCore::soundCore->playEffect(name);
}

// Passes the key on only if it is not already down. The stick calls this on each move, and a held
// direction must not produce a new key press every time.
void press(uint32_t key) {
    auto& k = GameCore::keyCore;
    if (k && !k->isDown(key)) k->onDown(key);
}

// Does nothing for a key that is up, so callers can release a whole group without tracking which
// of them were pressed.
void release(uint32_t key) {
    auto& k = GameCore::keyCore;
    if (k && k->isDown(key)) k->onUp(key);
}

// A view by its full class name; one not made yet is a log line, and the caller's sound stays
// the only answer to the tap.
std::shared_ptr<display::DisplayObject> makeView(const std::string& cls, std::vector<Value> args = {}) {
    return std::dynamic_pointer_cast<display::DisplayObject>(createByName(cls, std::move(args)));
}

// The store frame holding one page.
std::shared_ptr<display::DisplayObject> storeWith(const std::string& page) {
    // The page is made first, so a missing page does not open an empty store frame.
    auto first = makeView(page);
    if (!first) return nullptr;
    return makeView("game.view.AllStoreView", {Value(std::static_pointer_cast<runtime::HostObject>(first))});
}

// Accepts null, which lets callers pass the result of makeView() straight in. An empty effect
// class means the view appears without a fade.
void push(const std::shared_ptr<display::DisplayObject>& view, bool modal, bool fade) {
    if (!view) return;
    qxgame::core::SceneCore::pushView(view, modal,
                                      fade ? qxgame::ui::Fade::cls() : qxgame::ui::EffectClass());
}

std::string nameText() {
    std::string name = keys::roleName.text();
    return name.empty() ? kDefaultName : name;
}

int32_t heldCount(const std::string& id) {
    return data::Game::bagData ? data::Game::bagData->props().cheakAll(id) : 0;
}

// Returns null when the item has no row, no icon name or no picture. Callers must check and then
// leave their present picture alone. The log names the icon if there is one, otherwise the item
// id.
std::shared_ptr<display::Texture> iconTexture(const std::string& id) {
    auto row = qxgame::data::GamePropsData::queryAllIn(id);
    std::string icon = row ? row.attribute("icon").value() : "";
    auto atlas = qxgame::core::DataCore::getTextureAtlas("icon");
    auto texture = atlas && !icon.empty() ? atlas->getTexture(icon) : nullptr;
    if (!texture) qxgame::log("界面图片缺失", "icon", icon.empty() ? id : icon);
    return texture;
}

}  // namespace

// Callers use the result and its size without a check, so a missing picture becomes one
// transparent pixel and a log line instead of null.
std::shared_ptr<display::Image> hudPicture(const std::string& name, const std::string& atlasName) {
    auto atlas = qxgame::core::DataCore::getTextureAtlas(atlasName);
    auto texture = atlas ? atlas->getTexture(name) : nullptr;
    if (!texture) {
        qxgame::log("界面图片缺失", atlasName, name);
        texture = display::Texture::fromColor(1, 1, 0x00000000);
    }
    return display::Image::create(texture);
}

GameStateView::GameStateView() {
    setName("GameStateView");
}

GameStateView::~GameStateView() = default;

double GameStateView::convertDate(const std::string& date) {
    return data::Game::convertDate(date);
}

display::DisplayObject* GameStateView::control(const std::string& name) const {
    return getChildByName(name);
}

// ---- building ----

void GameStateView::onAdd() {
    // listenNewTasks() and updateEQ() return at once while their parts are not built, so this may
    // run before or after onInit().
    WorldState::onAdd();
    listenNewTasks();
    updateEQ();
}

// Again on every world: a data reset makes a new task book.
void GameStateView::listenNewTasks() {
    auto tasks = std::dynamic_pointer_cast<data::GameTaskData>(data::Game::taskData);
    if (!tasks || !_newTaskMark) return;
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    tasks->newTaskFn = [weak] {
        // The callback holds the HUD weakly and looks the task book up again. Capturing the book
        // itself would make it own itself through its own callback.
        auto self = std::static_pointer_cast<GameStateView>(weak.lock());
        auto book = std::dynamic_pointer_cast<data::GameTaskData>(data::Game::taskData);
        if (self && self->_newTaskMark && book) self->_newTaskMark->setVisible(book->isPromptNewTask());
    };
    _newTaskMark->setVisible(tasks->isPromptNewTask());
}

// The order matters. buildMenus() creates the mark that listenNewTasks() needs, buildStatus()
// creates the frame and button used by updateHead() and updatePackageBtn(), and the message view
// is added last so that it lies above the other controls.
void GameStateView::onInit() {
    isTouch(true);
    buildJoystick();
    buildAttackJump();
    buildEquipment();
    buildStatus();
    buildMenus();

    listenNewTasks();

    tipsMsgView = std::make_shared<TipsMsgView>();
    tipsMsgView->setTouchable(false);
    addChild(tipsMsgView);
    // Messages start two seconds after building. The weak pointer turns the call into nothing if
    // the message view has been destroyed by then.
    std::weak_ptr<TipsMsgView> player = tipsMsgView;
    anim::Juggler::shared().delayedCall(
        [player] {
            if (auto p = player.lock()) p->showMsg();
        },
        2.0, static_cast<const runtime::HostObject*>(this));

    // Strictly earlier, so the hint is offered at most until it has been dismissed today:
    // hideSkinTips() stores today's date, and the two sides are then equal.
    isShowSkinTips = convertDate(keys::tipsSkinTime.text()) < convertDate(data::TimeData::today());
    updatePackageBtn();
    updateHead();
}

void GameStateView::buildJoystick() {
    double h = habits::stageHeight(this);
    // The area has alpha 0 but is what receives the touches; the two pictures are not touchable.
    // Its name is how the touch handlers recognise it. On a stage 640 high it starts at y 440 and
    // the stick rests at 540.
    _rockerArea = display::Quad::create(350, 200, 0x000000);
    _rockerArea->setAlpha(0);
    _rockerArea->setY(h - 200);
    _rockerArea->setName("rocker");
    addChild(_rockerArea);
    _rocker1 = centred("rocker_1.png", kStickX, h - 100, 0.35);
    _rocker2 = centred("rocker_2.png", kStickX, h - 100, 0.5);
    for (auto& p : {_rocker1, _rocker2}) {
        p->setTouchable(false);
        addChild(p);
    }
}

void GameStateView::buildAttackJump() {
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    _attack = centred("camp_btn_attack.png", w - 250, h - 75, 0.5);
    _jump = centred("camp_btn_jump.png", w - 100, h - 75, 0.5);
    for (auto& p : {_attack, _jump}) {
        p->setTouchable(false);
        addChild(p);
    }
    // One area serves both buttons, and attackJumpBegin() splits it down the middle. On a stage
    // 1280 wide it covers 930 to 1280 and divides at 1105, with attack centred at 1030 and jump at
    // 1180.
    _attackJumpArea = display::Quad::create(350, 200, 0x000000);
    _attackJumpArea->setAlpha(0);
    _attackJumpArea->setX(w - 350);
    _attackJumpArea->setY(h - 200);
    _attackJumpArea->setName("attackjump");
    addChild(_attackJumpArea);

    _ask = hudPicture("camp_btn_events_2.png");
    centre(*_ask);
    _ask->setX(_jump->x());
    // Sits above the jump button with the height of its own picture plus 60 between the centres: a
    // picture 100 high lies 160 higher. It is touchable itself and stays hidden until stepAsk()
    // shows it.
    _ask->setY(_jump->y() - (_ask->height() + 60));
    _ask->setAlpha(0.5);
    _ask->setName("ask");
    _ask->setVisible(false);
    addChild(_ask);
}

void GameStateView::buildEquipment() {
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    // Builds one item box and hands its picture and number back through the reference parameters.
    // Both start hidden; updateEQ() and updateQuickProp() fill them. The name given here is what
    // menuBegin() and menuEnd() test.
    auto box = [this](const std::string& name, double x, double y, ImagePtr& img,
                      std::shared_ptr<display::TextField>& num) {
        auto s = std::make_shared<display::Sprite>();
        auto bg = hudPicture("eq_bg.png");
        centre(*bg);
        s->addChild(bg);
        img = display::Image::create(display::Texture::fromColor(1, 1, 0x00000000));
        img->setTouchable(false);
        img->setVisible(false);
        s->addChild(img);
        num = label(60, 20, "", 14);
        // The box's origin is its centre, so a label 60 wide starts at -30, and its y puts it near
        // the lower edge of the background.
        num->setX(-30);
        num->setY(bg->height() / 2 - 22);
        num->setVisible(false);
        s->addChild(num);
        s->setX(x);
        s->setY(y);
        s->setAlpha(0.7);
        s->setName(name);
        habits::asButton(s.get());
        addChild(s);
        return s;
    };
    _eq = box("change", 70, h - 250, _showEq, _showEqNum);
    _propBtn1 = box("propBtn1", w - 380, h - 60, _propImg1, _propNum1);
    _propBtn2 = box("propBtn2", w - 470, h - 60, _propImg2, _propNum2);
}

void GameStateView::buildStatus() {
    _headFrame = hudPicture("camp_name_frame.png");
    _headFrame->setX(6);
    _headFrame->setY(6);
    _headFrame->setTouchable(false);
    addChild(_headFrame);
    // Left without a position here: updateHead() places it once the picture for the current skin
    // is known.
    _head = hudPicture("camp_img_zarp.png");
    _head->setName("open_about");
    addChild(_head);

    // The name, health bar and buffs share this left edge. A frame 80 wide gives 6 + 80 + 6 = 92.
    double left = _headFrame->x() + _headFrame->width() + 6;
    _pname = label(100, 32, nameText(), 16);
    _pname->setName("pname");
    _pname->setX(left);
    _pname->setY(4);
    addChild(_pname);

    _hpBg = hudPicture("camp_hp_1.png");
    _hpBg->setX(left);
    _hpBg->setY(38);
    _hpBg->setTouchable(false);
    addChild(_hpBg);
    _hp = hudPicture("camp_hp_2.png");
    _hp->setX(left + 2);
    _hp->setY(40);
    _hp->setTouchable(false);
    addChild(_hp);
    _hpLabel = label(_hpBg->width(), _hpBg->height(), "0/0", 13);
    _hpLabel->setX(left);
    _hpLabel->setY(38);
    addChild(_hpLabel);

    _buffList = ui::List::create();
    _buffList->setSize(500, 32);
    _buffList->setBackgroundSkin(nullptr);
    // The list is display only, with scrolling, selection and touches off. It starts with an empty
    // collection, which stepBuffs() replaces with new rows.
    _buffList->setItemRendererType<item::BuffItem>();
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->gap = 5;
    _buffList->setLayout(layout);
    _buffList->setHorizontalScrollPolicy(ui::ScrollPolicy::OFF);
    _buffList->setVerticalScrollPolicy(ui::ScrollPolicy::OFF);
    _buffList->setIsSelectable(false);
    _buffList->setDataProvider(ui::ListCollection::create());
    _buffList->setTouchable(false);
    _buffList->setX(left);
    _buffList->setY(_hpBg->y() + _hpBg->height() + 6);
    addChild(_buffList);

    _packageBtn = std::make_shared<display::Sprite>();
    _packageImg = hudPicture("fristCharge_icon", "com");
    _packageImg->setScale(0.8);
    centre(*_packageImg);
    _packageBtn->addChild(_packageImg);
    _packageMark = hudPicture("exclamatory_mark", "com");
    centre(*_packageMark);
    // Puts the mark at the icon's upper right corner, using the scaled size: an icon drawn 80 by
    // 80 gives 36 and -36.
    _packageMark->setX(_packageImg->width() / 2 - 4);
    _packageMark->setY(-_packageImg->height() / 2 + 4);
    _packageBtn->addChild(_packageMark);
    _packageBtn->setX(_hpBg->x() + _hpBg->width() + 45);
    _packageBtn->setY(_hpBg->y() + _hpBg->height() / 2);
    _packageBtn->setName("package_btn");
    habits::asButton(_packageBtn.get());
    addChild(_packageBtn);

    fbHp = std::make_shared<FBHpState>();
    // FBHpState::onInit() subtracts its own x to centre the bar on the stage, so the position is
    // set before the bar joins the display tree.
    fbHp->setX(260);
    fbHp->setY(60);
    fbHp->setTouchable(false);
    addChild(fbHp);
}

void GameStateView::buildMenus() {
    double w = habits::stageWidth(this);
    _check = centred("camp_btn_check.png", w - 45, 45);
    _check->setName("open_pkg");
    addChild(_check);
    _shop = centred("camp_btn_shop.png", w - 125, 45);
    _shop->setName("open_store");
    addChild(_shop);

    // The pivot is moved to the skin's middle, so x and y mean the centre, as they do for the
    // pictures beside these buttons. They answer through their own "triggered" listeners and not
    // through menuBegin() and menuEnd().
    auto button = [](const std::string& pic, double x, double y, double scale) {
        auto b = ui::Button::create();
        auto skin = hudPicture(pic);
        b->setDefaultSkin(skin);
        b->setSize(skin->width(), skin->height());
        b->setScale(scale);
        b->setPivotX(skin->width() / 2);
        b->setPivotY(skin->height() / 2);
        b->setX(x);
        b->setY(y);
        return b;
    };
    _skinBtn = button("role_icon.png", w - 205, 45, 1);
    _skinBtn->addEventListener("triggered", [](runtime::Event&) {
        playSound(habits::BUTTON_SOUND);
        push(storeWith("game.view.SkinListView"), true, false);
    });
    addChild(_skinBtn);

    _map = centred("camp_btn_map.png", w - 285, 45);
    _map->setName("map");
    // Shown from the start if the map is already owned; onFrame() turns it on later if it is
    // obtained during play.
    _map->setVisible(keys::isGetMap.get());
    addChild(_map);

    _signBtn = button("sign_icon.png", w - 45, 125, 0.65);
    _signBtn->setVisible(false);
    _signBtn->addEventListener("triggered", [](runtime::Event&) {
        playSound(habits::BUTTON_SOUND);
        push(makeView("game.view.SignListView"), false, true);
    });
    addChild(_signBtn);

    _skinTips = hudPicture("role_tips", "com");
    _skinTips->setPivotX(_skinTips->width() / 2);
    _skinTips->setX(_skinBtn->x());
    _skinTips->setY(_skinBtn->y() + 38);
    _skinTips->setName("skin_tips");
    _skinTips->setVisible(false);
    addChild(_skinTips);

    // Offset to the button's upper right: with the button at w - 45, 45 the mark lands at w - 19,
    // 19. It is not touchable, so a tap on it does not miss the button.
    _newTaskMark = centred("even_mark", _check->x() + 26, _check->y() - 26, 1, "com");
    _newTaskMark->setTouchable(false);
    _newTaskMark->setVisible(false);
    addChild(_newTaskMark);
    _redPoint = centred("even_mark", _shop->x() + 26, _shop->y() - 26, 1, "com");
    _redPoint->setName("red_point");
    _redPoint->setTouchable(false);
    _redPoint->setVisible(false);
    addChild(_redPoint);
}

// ---- hooks of the game ----

void GameStateView::updateHead() {
    if (!_head) return;
    int32_t skin = data::Game::gqqSkin();
    // Skin 0 has no number in its file name: 0 gives "camp_img_zarp.png" and 2 gives
    // "camp_img_zarp2.png".
    std::string name = "camp_img_zarp" + (skin == 0 ? std::string() : std::to_string(skin)) + ".png";
    auto fresh = hudPicture(name);
    _head->setTexture(fresh->texture());
    // The size must follow the new texture before the head is centred in the frame, because the
    // position is worked out from its width and height.
    _head->readjustSize();
    _head->setX(_headFrame->x() + (_headFrame->width() - _head->width()) / 2);
    _head->setY(_headFrame->y() + (_headFrame->height() - _head->height()) / 2);
}

void GameStateView::updateEQ() {
    if (!_eq) return;
    std::string id = data::Game::equipData ? data::Game::equipData->curEquipId() : "";
    bool worn = !id.empty();
    // Hiding the attack button also disables it, since attackJumpBegin() tests its visibility
    // before pressing J.
    _attack->setVisible(worn);
    _showEq->setVisible(worn);
    if (worn) {
        if (auto t = iconTexture(id)) {
            _showEq->setTexture(t);
            _showEq->readjustSize();
            // The scale goes back to 1 so that the next width is the natural one and not the last
            // item's scaled width. A picture 200 wide then gets 50 / 200 = 0.25, and the lower
            // bound of 1 keeps a zero width out of the division. Centring comes last because it
            // reads the new scale.
            _showEq->setScaleX(1);
            _showEq->setScaleY(1);
            double s = 50 / std::max(1.0, _showEq->width());
            _showEq->setScale(s);
            centre(*_showEq);
        }
        int32_t n = heldCount(id);
        _showEqNum->setText(std::to_string(n));
        // The number is hidden when none are held and for ids that begin with '2'. Reading the
        // first character is valid because worn means that the id is not empty.
        _showEqNum->setVisible(n > 0 && id.front() != '2');
    } else {
        _showEqNum->setVisible(false);
    }
    // The quick slots are refreshed here too, so a caller that changes the equipment needs just
    // this one call.
    updateQuickProp();
}

void GameStateView::updateQuickProp() {
    if (!_propBtn1) return;
    Value entries = data::Game::equipData ? data::Game::equipData->getEquipPropData() : Value::object();
    struct Slot {
        const char* entry;
        display::Sprite* box;
        display::Image* img;
        display::TextField* num;
    };
    Slot slots[] = {{"prop1", _propBtn1.get(), _propImg1.get(), _propNum1.get()},
                    {"prop2", _propBtn2.get(), _propImg2.get(), _propNum2.get()}};
    for (auto& s : slots) {
        std::string id = entries.isObject() ? runtime::toString(entries.get(s.entry)) : "";
        // An entry that is absent or null can turn into the words "undefined" or "null" as text,
        // so these are treated as an empty slot and the whole box is hidden. A filled slot stays
        // visible even when the count is 0.
        if (id.empty() || id == "undefined" || id == "null") {
            s.box->setVisible(false);
            s.img->setVisible(false);
            s.num->setVisible(false);
            continue;
        }
        if (auto t = iconTexture(id)) {
            s.img->setTexture(t);
            s.img->readjustSize();
            s.img->setScale(0.8);
            centre(*s.img);
        }
        s.num->setText(std::to_string(heldCount(id)));
        s.box->setVisible(true);
        s.img->setVisible(true);
        s.num->setVisible(true);
    }
}

void GameStateView::hitRole(const std::shared_ptr<qxgame::display::BaseRole>& role) {
    if (fbHp && role) fbHp->role(role);
}

void GameStateView::updatePackageBtn() {
    if (!_packageBtn) return;
    bool offered = false;
    if (auto& sdk = data::Game::zarpsdk)
        offered = sdk->getOnlineString("isShowFirstPackage", "false").value_or("false") == "true" ||
                  !sdk->isReview();
    // The first offer not yet claimed wins, in the order first recharge, new player, adventure.
    // The number is shared with openPackage(), which uses it as an index into its class names.
    // Without an SDK the first-recharge offer is skipped.
    if (offered && !keys::isGetFirstChargePackage.get())
        packageType = 1;
    else if (!keys::isGetNewPackage.get())
        packageType = 2;
    else if (!keys::isGetAdventurePackage.get())
        packageType = 3;
    else
        packageType = 0;
    _packageBtn->setVisible(true);
    if (packageType == 0) {
        _packageBtn->setVisible(false);
        // Hiding the mark also stops its pulse, because stepPackageMark() works only while it is
        // visible.
        _packageMark->setVisible(false);
        return;
    }
    // The picture from buildStatus() is already the icon of this package.
    if (packageType == 1) return;
    auto fresh = hudPicture(packageType == 2 ? "newPackage_icon" : "adventure_icon", "com");
    _packageImg->setTexture(fresh->texture());
    _packageImg->readjustSize();
    _packageImg->setScaleX(0.8);
    _packageImg->setScaleY(0.8);
    centre(*_packageImg);
}

// ---- the world's calls ----

void GameStateView::onSUpdate() {
    WorldState::onSUpdate();
}

void GameStateView::onRoleStateUpdate(qxgame::data::RoleAttributeData& attr) {
    if (!_hp) return;
    int32_t max = attr.hpmax();
    // The division is done in double: 45 of 60 gives 0.75, where integers would give 0. A maximum
    // of zero or less shows an empty bar.
    _hp->setScaleX(max > 0 ? static_cast<double>(attr.hp()) / max : 0);
}

void GameStateView::onFrame() {
    WorldState::onFrame();
    // Stands for all the parts: buildJoystick() is the first builder onInit() calls, and the steps
    // below use their parts without checks of their own.
    if (!_rocker1) return;
    // Runs from 0 to 59 and round again; stepBuffs() uses it to work on part of the steps.
    curFrame = (curFrame + 1) % 60;
    stepSkinTips();
    auto w = world.lock();
    auto* hero = w ? w->role().get() : nullptr;
    if (hero && hero->attribute) onRoleStateUpdate(*hero->attribute);
    // The monster bar's countdown moves with this call, so its display time is counted in HUD
    // steps.
    if (fbHp) fbHp->onFrame();
    stepSignButton();
    stepAsk();
    // Marks the shop while the new player package has been bought but not yet claimed.
    _redPoint->setVisible(keys::isBuyNewPackage.get() && !keys::isGetNewPackage.get());
    stepBuffs();
    if (!_map->visible() && keys::isGetMap.get()) _map->setVisible(true);
    stepPackageMark();
}

void GameStateView::stepSkinTips() {
    // Needs a count of at least six loadings as well as the daily flag. The count starts again at
    // zero once the hint is up, and the hint goes away after 180 steps or on a tap.
    if (isShowSkinTips && !_skinTips->visible() && LoadingView::loadingtimes() > 5) {
        _skinTips->setVisible(true);
        LoadingView::loadingtimes(0);
    }
    if (!_skinTips->visible()) return;
    if (++_skinTipsFrame < kSkinTipsSteps) return;
    _skinTipsFrame = 0;
    hideSkinTips();
}

void GameStateView::hideSkinTips() {
    _skinTips->setVisible(false);
    isShowSkinTips = false;
    keys::tipsSkinTime.set(data::TimeData::today());
}

void GameStateView::stepSignButton() {
    auto w = world.lock();
    bool camp = w && w->targetName() == kCampsite;
    // Leaving the camp hides the button at once. In the camp it appears when the shop event is
    // set; before that it simply stays as it was, which is hidden from the start.
    if (!camp)
        _signBtn->setVisible(false);
    else if (qxgame::core::PoltCore::hasEvent(kShopFlag))
        _signBtn->setVisible(true);
}

void GameStateView::stepAsk() {
    auto w = world.lock();
    bool story = w && w->poltSystem && w->poltSystem->isRuning;
    // During a running story the button advances the talk, otherwise it speaks to a character
    // within reach. askBegin() makes the same distinction. Without a world it is hidden.
    _ask->setVisible(w && (story || w->getCanMessageNpc()));
}

void GameStateView::stepBuffs() {
    if (curFrame % 4 != 0) return;
    auto w = world.lock();
    auto* hero = w ? w->role().get() : nullptr;
    // Past this point the work is limited twice: to every fourth step and by the limiter. The
    // limiter is asked last, so it is not consulted while there is no hero.
    if (!hero || !hero->attribute || !_limiter.due()) return;
    auto& attr = *hero->attribute;
    auto* game = dynamic_cast<role::GameRole*>(hero);
    if (game && !attr.buffs.empty()) {
        std::vector<Value> rows;
        for (auto& b : game->getBuffs())
            rows.push_back(
                Value::object({{"icon", Value(b.icon)},
                               {"name", Value(b.name)},
                               {"buff", Value(std::static_pointer_cast<runtime::HostObject>(b.buff))}}));
        _buffList->setDataProvider(ui::ListCollection::create(std::move(rows)));
        _buffList->validate();  // every cell takes its new row now, not at the next drawing
    }
    // Cuts the hero's real health, not just the text, down to the maximum, for instance when the
    // maximum has dropped. It comes before the label so that the label cannot read 120/100.
    if (attr.hp() > attr.hpmax()) attr.hp(attr.hpmax());
    _hpLabel->setText(std::to_string(attr.hp()) + "/" + std::to_string(attr.hpmax()));
}

void GameStateView::stepPackageMark() {
    if (!_packageMark->visible()) return;
    double s = _packageMark->scaleX() + _markStep;
    _packageMark->setScale(s);
    // Turns round one step beyond either limit. The next step takes the scale back to its previous
    // value, which was inside the range, so the direction does not flip twice in a row at the
    // edge.
    if (s < 0.8 || s > 1) _markStep = -_markStep;
}

// ---- touches ----

void GameStateView::onTouchBegin(const display::Touch& t) {
    auto* target = t.target();
    if (!target) return;
    const std::string& name = target->name();
    if (name == "rocker") {
        auto p = t.getLocation(this);
        // The base jumps to the finger, so the stick starts from wherever the thumb lands.
        // rockerMove() then measures a distance of 0, which is inside the dead zone, and no
        // direction is pressed yet.
        _rocker1->setX(p.x);
        _rocker1->setY(p.y);
        tweenTo(*_rocker1, 1);
        tweenTo(*_rocker2, 1);
        rockerMove(t);
    } else if (name == "attackjump") {
        attackJumpBegin(t);
    } else if (name == "ask") {
        askBegin();
    } else if (name == "skin_tips") {
        hideSkinTips();
    } else {
        menuBegin(name, *target);
    }
}

void GameStateView::onTouchMove(const display::Touch& t) {
    auto* target = t.target();
    if (target && target->name() == "rocker") rockerMove(t);
}

void GameStateView::onTouchEnd(const display::Touch& t) {
    auto* target = t.target();
    if (!target) return;
    const std::string& name = target->name();
    if (name == "rocker") {
        releaseStick();
    } else if (name == "attackjump") {
        // Both keys are released and both pictures restored because the release does not tell
        // which half was pressed. release() ignores the key that was not down.
        release(KEY_J);
        release(KEY_K);
        tweenTo(*_attack, 0.5, 1);
        tweenTo(*_jump, 0.5, 1);
    } else if (name == "ask") {
        tweenTo(*_ask, 0.5, 1);
    } else {
        menuEnd(name, *target);
    }
}

void GameStateView::rockerMove(const display::Touch& t) {
    auto w = world.lock();
    if (!stage() || !w || !w->role()) return;
    auto p = t.getLocation(this);
    double half = habits::stageWidth(this) / 2;
    // The finger's x is held to the left half of the stage, so a drag far across the screen does
    // not pull the knob over the right-hand controls.
    double kx = std::min(p.x, half), ky = p.y;
    double bx = _rocker1->x(), by = _rocker1->y();
    double dist = std::trunc(std::hypot(kx - bx, ky - by));
    double angle = std::atan2(ky - by, kx - bx);
    double r = _rocker1->width() / 2;
    // Keeps the knob on the base circle. With a base 120 wide the radius is 60; a finger 100 away
    // is pulled back by 40 along the same angle, and the knob ends at 60. The distance itself
    // stays 100 for the dead zone test below.
    if (dist > r) {
        double back = std::trunc(dist - r);
        kx -= back * std::cos(angle);
        ky -= back * std::sin(angle);
    }
    _rocker2->setX(kx);
    _rocker2->setY(ky);
    if (dist > kDeadZone) {
        double c = std::cos(angle), s = std::sin(angle);
        // Each axis is judged separately, so diagonals press two keys. At 45 degrees both values
        // are about 0.71 and D goes down with S; at 20 degrees the sine is 0.34 and D goes down
        // alone. Screen y grows downwards, so a positive sine means S. The opposite key is
        // released so that both ends of an axis do not stay down together.
        if (std::fabs(c) > 0.5) {
            if (c > 0) {
                release(KEY_A);
                press(KEY_D);
            } else {
                release(KEY_D);
                press(KEY_A);
            }
        } else {
            release(KEY_A);
            release(KEY_D);
        }
        if (std::fabs(s) > 0.5) {
            if (s > 0) {
                press(KEY_S);
                release(KEY_W);
            } else {
                release(KEY_S);
                press(KEY_W);
            }
        } else {
            release(KEY_S);
            release(KEY_W);
        }
    } else {
        for (uint32_t k : {KEY_A, KEY_D, KEY_S, KEY_W}) release(k);
    }
}

void GameStateView::releaseStick() {
    for (uint32_t k : {KEY_A, KEY_D, KEY_S, KEY_W}) release(k);
    // The same resting place and alphas that buildJoystick() set; a change there has to be
    // repeated here.
    double y = habits::stageHeight(this) - 100;
    for (auto& p : {_rocker1, _rocker2}) {
        p->setX(kStickX);
        p->setY(y);
    }
    tweenTo(*_rocker1, 0.35);
    tweenTo(*_rocker2, 0.5);
}

void GameStateView::attackJumpBegin(const display::Touch& t) {
    auto w = world.lock();
    // While a story runs the whole area acts as J, with no jump and no button animation.
    if (w && w->poltSystem && w->poltSystem->isRuning) {
        press(KEY_J);
        return;
    }
    // Measured inside the area itself, so half its width separates the two buttons wherever the
    // area lies on the stage.
    auto p = t.getLocation(_attackJumpArea.get());
    if (p.x > _attackJumpArea->width() / 2) {
        press(KEY_K);
        tweenTo(*_jump, 1, 1.25);
    } else if (_attack->visible()) {
        press(KEY_J);
        tweenTo(*_attack, 1, 1.25);
    }
}

void GameStateView::askBegin() {
    tweenTo(*_ask, 1, 1.25);
    auto w = world.lock();
    if (w && w->poltSystem && w->poltSystem->isRuning) {
        // A complete tap in one go: down and up together, so the key is not left held when the
        // finger stays on the button.
        if (auto& k = GameCore::keyCore) {
            k->onDown(KEY_J);
            k->onUp(KEY_J);
        }
        return;
    }
    if (auto* gw = dynamic_cast<world::GameWorld*>(w.get())) gw->ask();
}

// Gives just the sound and the pressed look. The action waits for menuEnd(), so a name added here
// usually needs its counterpart there to restore the picture.
void GameStateView::menuBegin(const std::string& name, display::DisplayObject& target) {
    if (name == "change" || name == "open_pkg" || name == "open_store" || name == "map" ||
        name == "package_btn") {
        playSound(habits::BUTTON_SOUND);
        scaleTo(target, 0.95);
    } else if (name == "propBtn1" || name == "propBtn2") {
        playSound(habits::BUTTON_SOUND);
        tweenTo(target, 1);
    } else if (name == "open_about") {
        playSound(habits::BUTTON_SOUND);
    }
}

void GameStateView::menuEnd(const std::string& name, display::DisplayObject& target) {
    if (name == "change") {
        tweenTo(target, 0.7, 1);
        auto w = world.lock();
        auto* hero = w ? w->role().get() : nullptr;
        // The button springs back in any case, but equipment changes only while the hero is
        // neither locked nor jumping.
        if (hero && !hero->isLock() && !hero->isJump()) {
            if (data::Game::bagData) data::Game::bagData->changeNextEquip();
            playSound("event_changeEquip");
        }
    } else if (name == "open_about") {
        openAbout();
    } else if (name == "open_pkg") {
        scaleTo(target, 1);
        push(storeWith("game.view.BagView"), true, true);
    } else if (name == "open_store") {
        scaleTo(target, 1);
        push(storeWith("game.view.DiamondStore"), true, true);
    } else if (name == "map") {
        scaleTo(target, 1);
        push(makeView("game.view.GameMapView"), true, true);
    } else if (name == "propBtn1" || name == "propBtn2") {
        // 0.7 is the resting alpha that buildEquipment() gave the box.
        tweenTo(target, 0.7);
        useQuickProp(name == "propBtn1" ? "prop1" : "prop2");
    } else if (name == "package_btn") {
        scaleTo(target, 1);
        openPackage();
    }
}

void GameStateView::useQuickProp(const std::string& entry) {
    if (!data::Game::equipData || !data::Game::bagData) return;
    Value entries = data::Game::equipData->getEquipPropData();
    std::string id = entries.isObject() ? runtime::toString(entries.get(entry)) : "";
    if (id.empty()) return;
    auto* gw = dynamic_cast<world::GameWorld*>(world.lock().get());
    // These four items are refused in worlds that limit props. The player gets a message and the
    // item is not used up, because the return comes before useProp().
    if (gw && gw->isLimitProp && (id == "4024" || id == "4025" || id == "4026" || id == "4027")) {
        if (data::Game::msgManage) data::Game::msgManage->pushMsg("当前地图不可用");
        return;
    }
    data::Game::bagData->useProp(id);
}

void GameStateView::openAbout() {
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    // Handed to the opened view as its argument. When called, it reads the stored name again, so a
    // changed name appears on the HUD; the weak pointer covers a HUD that has gone by then.
    Value closed = Value::function([weak](const Value&, runtime::Args) {
        if (auto self = std::static_pointer_cast<GameStateView>(weak.lock()))
            if (self->_pname) self->_pname->setText(nameText());
        return Value();
    });
    push(makeView("game.view.Mynews", {closed}), true, true);
}

void GameStateView::openPackage() {
    static const char* const classes[] = {"", "game.view.FirstChargePackage", "game.view.NewPackage",
                                          "game.view.AdventurePackage"};
    // The bounds check protects the array index. Entry 0 is an empty filler, so that the numbers
    // from updatePackageBtn() fit directly.
    if (packageType < 1 || packageType > 3) return;
    push(makeView(classes[packageType]), false, false);
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    anim::Juggler::shared().delayedCall(
        [weak] {
            // Works out again which package to offer, shortly after the 0.1 second tween that
            // menuEnd() started on the button has run its time.
            if (auto self = std::static_pointer_cast<GameStateView>(weak.lock())) self->updatePackageBtn();
        },
        0.105, static_cast<const runtime::HostObject*>(this));
}

void GameStateView::dispose() {
    // A second call does nothing, so the task book's callback is cleared once, before the base
    // class takes the view apart.
    if (disposed()) return;
    if (auto tasks = std::dynamic_pointer_cast<data::GameTaskData>(data::Game::taskData))
        tasks->newTaskFn = nullptr;
    WorldState::dispose();
}

void GameStateView::bind(runtime::Binding<GameStateView>& b) {
    b.inherit<WorldState>();
    b.property("tipsMsgView", &GameStateView::tipsMsgView);
    b.property("packageType", &GameStateView::packageType);
    b.property("fbHp", &GameStateView::fbHp);
    b.method("updateHead", &GameStateView::updateHead);
    b.method("updateEQ", &GameStateView::updateEQ);
    b.method("updateQuickProp", &GameStateView::updateQuickProp);
    b.method("updatePackageBtn", &GameStateView::updatePackageBtn);
    // Wrapped by hand because the argument arrives as a script value and must first be turned into
    // a role; hitRole() ignores a null one.
    b.method("hitRole",
             std::function<Value(GameStateView&, runtime::Args)>([](GameStateView& s, runtime::Args a) {
                 s.hitRole(runtime::arg(a, 0).host<qxgame::display::BaseRole>());
                 return Value();
             }));
    b.method("convertDate",
             std::function<Value(GameStateView&, runtime::Args)>([](GameStateView&, runtime::Args a) {
                 const Value& v = runtime::arg(a, 0);
                 // A missing date becomes a day far in the past, so it compares as earlier than
                 // any current one.
                 return Value(convertDate(v.isNullish() ? "1990,1,1" : runtime::toString(v)));
             }));
}

}  // namespace game::view
