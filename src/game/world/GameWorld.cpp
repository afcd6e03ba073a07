// Index of this file:
//   set-up           createRole, onInit, setHooks and the data's hooks
//   input and step   onTouch, onUp, onFrame, markTasks
//   rules            gameOver, ask, task tags, speech bubbles
//   bonus monsters   bonusRound, showDurian, showMonster, spawnBonus
//   commands         tasks, props, views, store, events (the map scripts' world API)
//   scripts          bind
//   data slots       fillWorldHooks
#include "game/world/GameWorld.hpp"

#include <cmath>

#include "game/actor/GameActor.hpp"
#include "game/buff/Revive.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMapData.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/LocalUserData.hpp"
#include "game/data/TimeData.hpp"
#include "game/other/GameMessage.hpp"
#include "game/role/GQQRole.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/HitNumer.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::world {

using data::Game;
using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::PoltCore;
using qxgame::display::Actor;
using qxgame::display::BaseRole;

namespace {

// The HUD's operation, reached through its binding table: the HUD class comes with the views.
bool callBound(HostObject& o, std::string_view name, std::initializer_list<Value> args = {}) {
    // False means that nothing was called: the object has no binding table, or the table lacks the
    // method. True only says that the call was made, since its result is dropped.
    auto* b = dynamic_cast<platform::runtime::Bindable*>(&o);
    if (!b || !b->binding().method(name)) return false;
    b->callMethod(name, Args(args.begin(), args.size()));
    return true;
}

// The game's NPCs and roles carry a task mark (each keeps the mark last given); other roles pass.
void setTaskTag(HostObject& o, const std::string& mark) {
    if (auto* a = dynamic_cast<actor::GameActor*>(&o))
        a->setTaskTag(mark);
    else if (auto* r = dynamic_cast<role::GameRole*>(&o))
        r->setTaskTag(mark);
}

// Null when there is no task data or it is of another class, so callers test the result before
// use. addTask and completeTask go through Game::taskData directly and do not need the cast.
std::shared_ptr<data::GameTaskData> taskBook() {
    return std::dynamic_pointer_cast<data::GameTaskData>(Game::taskData);
}

void playEffect(const std::string& name) {
    if (GameCore::soundCore) GameCore::soundCore->playEffect(name);
}

}  // namespace

GameWorld::GameWorld(std::string mapName, std::optional<std::string> targetName)
    : FPSWorld(std::move(mapName), std::move(targetName)) {
    if (Game::mapData) Game::mapData->go(mapTarget());
}

// shared_from_this needs a shared_ptr that already owns the world, so this cannot be called from a
// constructor. Callbacks that may outlive the world hold this weak pointer, which neither keeps
// the world alive nor dangles.
std::weak_ptr<GameWorld> GameWorld::weakSelf() {
    return std::static_pointer_cast<GameWorld>(shared_from_this());
}

// Only the first name is passed on, so ["a", "b"] creates "a" alone; an empty list stays empty.
void GameWorld::createRole(const std::vector<std::string>& roles) {
    std::vector<std::string> hero;
    if (!roles.empty()) hero.push_back(roles.front());
    FPSWorld::createRole(hero);
}

void GameWorld::onInit() {
    FPSWorld::onInit();
    // A picture of its own, else the sprite of the preloaded "com" atlas.
    auto texture = DataCore::getTexture("camp_btn_events");
    if (auto com = texture ? nullptr : DataCore::getTextureAtlas("com"))
        texture = com->getTexture("camp_btn_events");
    if (texture) {
        _hint = platform::display::Image::create(texture);
        // The pivot is the middle of the bottom edge, so the x and y set in onFrame place the
        // hint's foot above the NPC. It starts at alpha 0 and is faded in there.
        _hint->setPivotX(texture->width() / 2);
        _hint->setPivotY(texture->height());
        _hint->setAlpha(0);
        addChild(_hint);
        // The tween is tied to the hint and not to the world as owner, so dispose has to remove it
        // separately with removeTweens.
        auto pulse = platform::anim::Juggler::shared().tween(_hint, 1);
        pulse->scaleTo(1.1);
        pulse->delay = 0.5;
        pulse->repeatCount = 0;
        pulse->reverse = true;
    } else {
        qxgame::log("对话提示图片缺失：", "camp_btn_events");
    }
    setTouchable(true);
    isTouch(true);
    if (hitNumber()) hitNumber()->setVisible(false);
    setHooks();
    initTaskTag();
    // The lambda holds a bare this, which relies on dispose cancelling the calls of this owner;
    // the owner must be the same HostObject pointer there. The 0.3 second delay lets a subclass
    // set isLimitProp after GameWorld::onInit returns, as Fish6World does, and comes after the 0.1
    // seconds in which initTaskTag fetches the marks that markTasks gives out once _ready is set.
    platform::anim::Juggler::shared().delayedCall(
        [this] {
            _ready = true;
            if (!isLimitProp) bonusRound();
        },
        0.3, static_cast<const HostObject*>(this));
}

// These slots belong to the game data and to the Spoils class, not to the world, and can be called
// after it has gone. Each closure therefore locks a weak pointer first. The next world's onInit
// overwrites them, so they follow the world set up last.
void GameWorld::setHooks() {
    auto self = weakSelf();
    if (Game::equipData)
        Game::equipData->useEquipFn = [self] {
            if (auto w = self.lock()) w->onChangeEquip();
        };
    if (Game::bagData) {
        Game::bagData->addFn = [self] {
            if (auto w = self.lock()) w->onBadAdd();
        };
        Game::bagData->useFn = [self](pugi::xml_node row) {
            if (auto w = self.lock()) w->onPropUse(row);
        };
    }
    qxgame::display::Spoils::addPropFunc = [self](qxgame::data::ItemPropsData& item) {
        // With the world gone the answer is false, the same as when there is no bag or the bag
        // refuses the item.
        auto w = self.lock();
        return w && w->onAddPropFunc(item);
    };
}

void GameWorld::onChangeEquip() {
    // The state is recalculated only for a GQQRole hero, but the equipment hook is called in
    // either case.
    if (auto hero = std::dynamic_pointer_cast<role::GQQRole>(_role)) hero->updateRoleState();
    data::hooks().updateEQ();
}

void GameWorld::onBadAdd() {
    data::hooks().updateEQ();
}

void GameWorld::onPropUse(pugi::xml_node row) {
    if (actorBuilder) actorBuilder(row);
}

bool GameWorld::onAddPropFunc(qxgame::data::ItemPropsData& item) {
    return Game::bagData && Game::bagData->addProp(item.name(), item.count, false, true);
}

// The hint in onFrame and the talk in ask both depend on this, so clearing canMessage or a hero in
// god mode fades the hint out and blocks the conversation together.
std::shared_ptr<Actor> GameWorld::getCanMessageNpc() {
    if (_role && (_role->isGod() || !canMessage)) return nullptr;
    if (!canMessage) return nullptr;
    return FPSWorld::getCanMessageNpc();
}

void GameWorld::onTouch(platform::display::TouchEvent& e) {
    if (e.touches.empty() || !_hint) return;
    const auto& t = e.touches.front();
    if (t.phase != platform::display::TouchPhase::BEGAN) return;
    // The touch may land on a child of the hint, so the walk goes up through the parents until it
    // meets the hint or runs out. Only the first touch counts, and only in its BEGAN phase.
    for (auto* d = t.target(); d; d = d->parent())
        if (d == _hint.get()) return ask();
}

// The base class handles the key first, whichever it is. The equipment change belongs to key 85
// alone and is refused while the hero is locked or jumping.
void GameWorld::onUp(uint32_t key) {
    FPSWorld::onUp(key);
    if (key != 85 || !_role || _role->isLock() || _role->isJump()) return;
    if (Game::bagData) Game::bagData->changeNextEquip();
}

void GameWorld::onFrame() {
    FPSWorld::onFrame();
    // The base step can leave the world without a parent; hint, marks and the game over check are
    // then skipped for this frame.
    if (!parent()) return;
    if (_hint) {
        auto npc = getCanMessageNpc();
        double a = _hint->alpha();
        if (npc) {
            // Each frame covers a fifth of the remaining way to full alpha: 0, 0.2, 0.36, 0.488
            // and so on. Without an NPC the same step runs towards 0, from 1 to 0.8 to 0.64. This
            // gives a smooth turn when an NPC comes and goes quickly.
            _hint->setAlpha(a + (1 - a) * 0.2);
            _hint->setX(npc->x());
            _hint->setY(npc->getPoltPos().y - 5);
            if (auto* layer = npc->parent()) {
                // The hint is kept directly above the NPC in the NPC's own layer, so whatever
                // covers the NPC also covers the hint. A hint that is below the NPC leaves a gap
                // when it moves, which shifts the NPC down by one: with the NPC at 4 and the hint
                // at 2, the NPC slides to 3 and the hint belongs at 4, which is at. A hint from
                // further up shifts nothing below it and goes to at + 1.
                int at = layer->getChildIndex(npc.get());
                if (_hint->parent() != layer)
                    layer->addChildAt(_hint, at + 1);
                else if (layer->getChildIndex(_hint.get()) != at + 1)
                    layer->setChildIndex(_hint.get(), layer->getChildIndex(_hint.get()) < at ? at : at + 1);
            }
        } else {
            _hint->setAlpha(a + (0 - a) * 0.2);
        }
    }
    if (_ready) markTasks();
    // This comes last because gameOver may load another map, after which nothing more should be
    // done with this frame's state.
    if (_role && _role->attribute && _role->hp() == 0) gameOver();
}

// Runs on each frame once _ready is set, so roles added later get their mark too. A name that is
// not in taskTagList is given the empty mark, which wipes one left from a finished task. Until the
// list has been fetched it is no object, and all marks are empty.
void GameWorld::markTasks() {
    auto* marks = taskTagList.isObject() ? &taskTagList.objectRef() : nullptr;
    static const std::string none;
    auto give = [&](HostObject& o, const std::string& name) {
        const Value* mark = marks ? marks->find(name) : nullptr;
        if (!mark) return setTaskTag(o, none);
        setTaskTag(o, mark->isString() ? mark->asString() : platform::runtime::toString(*mark));
    };
    if (_map)
        for (auto& npc : _map->getNpcs()) give(*npc, npc->getName());
    // The loop walks a copy whose pointers keep the roles alive, so a change to _roles during the
    // loop does not disturb it. The copy is a member to reuse its memory, and it is cleared
    // afterwards so that it does not hold on to removed roles.
    _stepRoles.assign(_roles.begin(), _roles.end());
    for (auto& r : _stepRoles) give(*r, r->getName());
    _stepRoles.clear();
}

// Called on each frame while the hero's hp is 0. Without a revive buff it opens the game over view
// once and leaves the choice to the two callbacks; with the buff it reloads the map at once and
// uses the buff up. The local hero keeps the role, and with it the buffs reference, alive through
// loadTMXMap.
void GameWorld::gameOver() {
    auto hero = _role;
    auto& buffs = hero->attribute->buffs;
    bool revive = hero->hasBuff<buff::Revive>() != nullptr;
    if (!_isGameOver && !revive) {
        // Frames up to 50 only wait; the check is repeated on the next step. The flag is raised
        // after the wait and before the view is built, so later frames at 0 hp do not push a
        // second view.
        if (hero->currentFrame() <= 50) return;
        _isGameOver = true;
        auto self = weakSelf();
        auto view = ClassRegistry::global().has("game.view.OverView")
                        ? ClassRegistry::global().create("game.view.OverView")
                        : nullptr;
        auto display = std::dynamic_pointer_cast<platform::display::DisplayObject>(view);
        if (!display) {
            qxgame::log("视图类未定义：", "game.view.OverView");
            return;
        }
        // The view will store the revive callback in a field. A strong pointer to the view inside
        // that callback would make the two keep each other alive.
        std::weak_ptr<platform::display::DisplayObject> weakView = display;
        // Giving up empties the buffs, clears the data, refills hp and returns to the campsite. If
        // the world has gone, the role steps are skipped, but the defeat is still counted and the
        // campsite still loads.
        auto back = Value::function([self](const Value&, Args) {
            auto w = self.lock();
            auto r = w ? w->_role : nullptr;
            if (r && r->attribute) {
                auto& list = r->attribute->buffs;
                while (!list.empty()) list.pop_back();
            }
            if (w) w->clearData();
            if (r && r->attribute) r->attribute->hp(r->attribute->hpmax());
            Game::gameOverCount(Game::gameOverCount() + 1);
            game::view::NoviceBootView("010").markTag();  // the lesson of this view is learnt
            if (GameCore::currentCore) GameCore::currentCore->loadTMXMap("campsite.tmx", std::nullopt);
            return Value();
        });
        // Unlike the way back, this does nothing at all without the world, because the map to
        // reload is taken from it. Buffs are left alone and the count goes up here too.
        auto revive = Value::function([self, weakView](const Value&, Args) {
            auto w = self.lock();
            if (!w) return Value();
            if (w->_role && w->_role->attribute) w->_role->attribute->hp(w->_role->attribute->hpmax());
            if (GameCore::currentCore)
                GameCore::currentCore->loadTMXMap(w->mapTarget() + ".tmx",
                                                  DataCore::getString("saveMapTarget"));
            if (auto v = weakView.lock()) qxgame::core::SceneCore::removeView(v);
            Game::gameOverCount(Game::gameOverCount() + 1);
            playEffect("10_revive");
            return Value();
        });
        view->setField("_backFn", back);
        view->setField("_reviveFn", revive);
        qxgame::core::SceneCore::pushView(display, true, qxgame::ui::Fade::cls());
        return;
    }
    // Reached without the buff on the frames after the view was opened: there is nothing left to
    // do until the player chooses.
    if (!revive) return;
    if (GameCore::currentCore)
        GameCore::currentCore->loadTMXMap(mapTarget() + ".tmx", DataCore::getString("saveMapTarget"));
    hero->attribute->hp(hero->attribute->hpmax());
    playEffect("10_revive");
    for (auto it = buffs.begin(); it != buffs.end(); ++it)
        if ((*it)->targetName() == "revive") {
            // erase makes the iterator invalid, so the loop has to end here. It also means that
            // one death costs one buff, even if the hero carries two.
            buffs.erase(it);
            break;
        }
}

void GameWorld::clearData() {
    data::LocalUserData::clearData();
    if (_state) callBound(*_state, "updateHead");
}

// The bubble goes first, even if no conversation follows. A story that is already running is not
// interrupted. The NPC named "fairy" starts its story from its polt() value through poltFormXML,
// while others are handed over whole.
void GameWorld::ask() {
    removeVMessage();
    auto npc = getCanMessageNpc();
    if (!npc || !poltSystem || poltSystem->isRuning) return;
    if (npc->getName() == "fairy")
        poltSystem->poltFormXML(npc->polt());
    else
        poltSystem->polt(*npc);
}

// Also called through the data hooks, so marks can be fetched anew during a visit. The list is
// replaced 0.1 seconds later, and markTasks spreads it on the following frame; without a world or
// a task book the old list stays.
void GameWorld::initTaskTag() {
    auto self = weakSelf();
    platform::anim::Juggler::shared().delayedCall(
        [self] {
            auto w = self.lock();
            auto book = taskBook();
            if (w && book) w->taskTagList = book->getCurWorldTask(w->getName());
        },
        0.1, static_cast<const HostObject*>(this));
}

// One bubble at a time: while vmessage is set, new ones are turned away and not queued. A running
// story or switched-off autoOn blocks them as well.
bool GameWorld::isCanShow() const {
    if ((poltSystem && poltSystem->isRuning) || !autoOn()) return false;
    return vmessage == nullptr;
}

void GameWorld::removeVMessage() {
    // vmessage is emptied before the bubble is taken down, so code that runs during the removal
    // finds it null and cannot dispose the same bubble twice.
    auto bubble = std::exchange(vmessage, nullptr);
    if (!bubble) return;
    bubble->removeFromParent(false);
    bubble->dispose();
}

void GameWorld::showVMessage(const std::shared_ptr<platform::display::DisplayObject>& bubble) {
    if (!bubble || !isCanShow()) return;
    vmessage = bubble;
    // A dialog can close by itself, and its backFunc must then empty vmessage, or isCanShow would
    // stay false for the rest of the visit. A bubble of another class has no such callback and
    // stays until removeVMessage or a script clears it.
    if (auto* d = dynamic_cast<qxgame::display::Dialog*>(bubble.get())) {
        d->setScaleX(1);
        d->autoRemove(true);
        auto self = weakSelf();
        d->backFunc = [self] {
            if (auto w = self.lock()) w->vmessage = nullptr;
        };
    }
    addChild(bubble);
}

void GameWorld::pushVMessage(const std::string& text, double x, double y) {
    // showVMessage checks this again; asking here first avoids building a bubble that would be
    // thrown away.
    if (!isCanShow()) return;
    auto bubble = other::GameMessage::create(text);
    bubble->setX(x);
    bubble->setY(y);
    showVMessage(bubble);
}

void GameWorld::pushVMessageObject(const std::string& text,
                                   const std::shared_ptr<platform::display::DisplayObject>& d) {
    if (!d || !isCanShow()) return;
    auto bubble = other::GameMessage::create(text);
    // A container gives its own talking point through getPoltPos, while other display objects
    // offer only their x and y. The position is set before followDisplay ties the bubble to the
    // object.
    if (auto* c = qxgame::display::DisplayObjectContainer::of(d.get())) {
        const auto& at = c->getPoltPos();
        bubble->setX(at.x);
        bubble->setY(at.y);
    } else {
        bubble->setX(d->x());
        bubble->setY(d->y());
    }
    bubble->followDisplay(d);
    showVMessage(bubble);
}

// ---- bonus monsters ----

void GameWorld::bonusRound() {
    showDurian();
    // Each of these calls rolls for itself, so one visit can bring several bonus monsters or none.
    if (PoltCore::hasEvent("新年活动")) {
        showMonster("yuanbao", 30, "yuanbao");
        showMonster("turkey", 20, "turkey");
    }
    if (PoltCore::hasEvent("初一开始") && PoltCore::hasEvent("已经吃鸡")) showMonster("fish3", 20, "fish3");
}

bool GameWorld::checkDurianShowTime() {
    std::string today = data::TimeData::today();
    Value param = DataCore::getObject("durianVideoParam");
    // A missing record or one dated before today is replaced by a fresh one, which starts the day
    // with count 0 and no waiting time. A record from today is kept as it is.
    if (!param.isObject() ||
        Game::convertDate(platform::runtime::toString(param.get("date"))) < Game::convertDate(today)) {
        param = Value::object({{"date", Value(today)}, {"cd", Value(0)}, {"count", Value(0)}});
        DataCore::updateValue("durianVideoParam", param);
    }
    double count = platform::runtime::toNumber(param.get("count"));
    double cd = platform::runtime::toNumber(param.get("cd"));
    // cd is a time in milliseconds: with cd at 1,000,000 the answer is true from 1,300,000 on,
    // five minutes later, as long as count is 9 or less.
    return count < 10 && data::TimeData::nowMs() >= cd + 300000;
}

void GameWorld::showDurian() {
    if (checkDurianShowTime()) spawnBonus("durian", "game.role.Durian", 25);
}

// The tag is not always the role id: "turkey" builds the role "turkey2" and "fish3" the role
// "xianyu3".
void GameWorld::showMonster(const std::string& tag, double chance, const std::string&) {
    if (tag == "yuanbao")
        spawnBonus("yuanbao", "game.role.Yuanbao", chance);
    else if (tag == "turkey")
        spawnBonus("turkey2", "game.role.Turkey", chance);
    else if (tag == "fish3")
        spawnBonus("xianyu3", "game.role.Xianyu", chance);
    else
        spawnBonus("", "", chance);  // rolls like the others and builds nothing
}

// Rolls for the chance, then picks a random role other than the hero and puts the monster where
// that role stands. It gives up quietly if the roll fails, if there is no second role, or if the
// chosen role has no ai; no other role is tried.
void GameWorld::spawnBonus(const std::string& roleId, const std::string& cls, double chance) {
    auto& rnd = platform::runtime::Random::global();
    int r = static_cast<int>(rnd.next() * 10000);
    // chance is in percent and r in hundredths of a percent: for 25 the limit is 2500, so a draw
    // of 0.2 gives 2000 and passes, while 0.3 gives 3000 and stops. Written with a negation, it
    // also stops for a chance of 0, below 0 or NaN.
    if (!(chance > 0 && r <= chance * 100)) return;
    int n = static_cast<int>(_roles.size());
    if (n < 2) return;
    // With four roles a draw of 0.5 gives round(1.5) = 2. If the hero is at 2, index 3 is taken;
    // if he is last, the choice wraps round to 0. The check for two roles above ensures that this
    // neighbour is someone else.
    int k = static_cast<int>(std::round(rnd.next() * (n - 1)));
    int heroIndex = -1;
    for (int i = 0; i < n; ++i)
        if (_roles[i] == _role) heroIndex = i;
    if (k == heroIndex) k = (k + 1) % n;
    auto companion = _roles[k];
    if (!companion->ai || cls.empty()) return;
    if (!ClassRegistry::global().has(cls)) {
        qxgame::log("角色类未定义：", cls);
        return;
    }
    std::shared_ptr<BaseRole> monster;
    // A constructor that throws costs only the bonus monster: the error is logged and the visit
    // goes on.
    try {
        Value args[] = {Value(roleId),
                        Value(static_cast<int>(companion->x())),
                        Value(static_cast<int>(companion->y())),
                        Value(std::static_pointer_cast<HostObject>(shared_from_this())),
                        Value(24),
                        Value(1),
                        Value(-1),
                        Value::null()};
        monster = ClassRegistry::global().create<BaseRole>(cls, args);
    } catch (const std::exception& e) {
        qxgame::log("奖励怪无法建立：", roleId, e.what());
        return;
    }
    if (!monster) return;
    monster->platform::display::DisplayObject::setName(roleId);
    monster->setName(roleId);
    addRole(monster);
    // addRole has placed the monster in a layer by now; it is moved to the first position there,
    // below the layer's other children.
    if (auto* layer = monster->parent()) layer->setChildIndex(monster.get(), 0);
}

// ---- commands ----

void GameWorld::addTask(const std::string& id) {
    if (Game::taskData) Game::taskData->add(id);
}

bool GameWorld::isCompleteTask(const std::string& id, bool consume) {
    auto book = taskBook();
    return book && book->isComplete(id, consume);
}

// False stands for missing task data as well as for a refusal by the task data.
bool GameWorld::completeTask(const std::string& id, bool consume, bool force) {
    return Game::taskData && Game::taskData->complete(id, consume, force);
}

bool GameWorld::isCanReceiveBackReward(const std::string& id) {
    auto book = taskBook();
    return book && book->isCanReceiveBackReward(id);
}

bool GameWorld::getTaskBackReward(const std::string& id) {
    auto book = taskBook();
    return book && book->getTaskBackReward(id);
}

void GameWorld::addProp(const std::string& id, int32_t count) {
    if (Game::bagData) Game::bagData->addProp(id, count, false);
}

bool GameWorld::removeProp(const std::string& id, int32_t count) {
    return Game::bagData && Game::bagData->removeProp(id, count, false);
}

void GameWorld::addKillCount(const std::string& id, int32_t count) {
    if (id.empty() || !Game::killData) return;
    Game::killData->add(id, count);
}

// Returns null if the class cannot be built or is no display object, and nothing is pushed then.
// buy relies on this before it adds its listener.
std::shared_ptr<HostObject> GameWorld::openView(const std::string& cls, std::vector<Value> args) {
    auto view = game::view::createByName(cls, std::move(args));
    auto display = std::dynamic_pointer_cast<platform::display::DisplayObject>(view);
    if (!display) return nullptr;
    qxgame::core::SceneCore::pushView(display, false, qxgame::ui::Fade::cls());
    return view;
}

void GameWorld::openCookingView() {
    openView("game.view.CookingView");
}

void GameWorld::openWarehouseView() {
    openView("game.view.WarehouseView");
}

void GameWorld::openProfiteersView(const Value& props) {
    // The profiteers' view is not pushed itself but handed to the store view as its argument, so
    // it has to exist first; if it cannot be built, no store opens.
    auto first = game::view::createByName("game.view.ProfiteersView", {props});
    if (first) openView("game.view.AllStoreView", {Value(first)});
}

void GameWorld::openSetting() {
    openView("game.view.Mynews", {Value::null()});
}

void GameWorld::buy(const std::string& id) {
    auto view =
        openView("game.view.PurchaseView", {Value(id), Value(1), Value::null(), Value(true), Value::null()});
    auto display = std::dynamic_pointer_cast<platform::display::DisplayObject>(view);
    if (!display) return;
    auto self = weakSelf();
    // The story waits for the dialog: its step ends only when the dialog leaves.
    auto fired = std::make_shared<bool>(false);
    // The shared flag lets only the first removal count. If the dialog were shown and removed
    // again, a second messageOver would end a later step of the story.
    display->addEventListener(platform::display::DisplayEvent::REMOVED_FROM_STAGE,
                              [self, fired](platform::runtime::Event&) {
                                  if (*fired) return;
                                  *fired = true;
                                  auto w = self.lock();
                                  if (w && w->poltSystem) w->poltSystem->messageOver();
                              });
}

void GameWorld::openPropStore(const std::string& id, int32_t count, bool canChange) {
    openView("game.view.PurchaseView", {Value(id), Value(count), Value::null(), Value(canChange)});
}

void GameWorld::disableEvents(const std::vector<std::string>& names) {
    // A name without a matching event on the map is passed over, and the remaining names are still
    // handled.
    for (auto& n : names)
        if (auto e = getEventFormName(n)) e->available(false);
}

void GameWorld::disableAllEvents() {
    if (_map)
        for (auto& e : _map->eventDisplays()) e->available(false);
}

void GameWorld::openEvents(const std::vector<std::string>& names) {
    for (auto& n : names)
        if (auto e = getEventFormName(n)) e->available(true);
}

void GameWorld::openAllEvents() {
    if (_map)
        for (auto& e : _map->eventDisplays()) e->available(true);
}

void GameWorld::addEvent(const std::string& flag) {
    PoltCore::addEvent(flag);
}

// Delayed calls are cancelled first because the one from onInit holds a bare this. The hint is
// detached by hand, as onFrame may have moved it into an NPC's layer. FPSWorld::dispose then books
// the play time, and the guard at the top keeps a second call from repeating any of this.
void GameWorld::dispose() {
    if (disposed()) return;
    auto& juggler = platform::anim::Juggler::shared();
    juggler.cancelOwner(static_cast<const HostObject*>(this));
    if (_hint) {
        juggler.removeTweens(_hint.get());
        _hint->removeFromParent(false);
    }
    removeVMessage();
    FPSWorld::dispose();
    _hint = nullptr;
}

// ---- scripts ----

void GameWorld::bind(platform::runtime::Binding<GameWorld>& b) {
    using Fn = std::function<Value(GameWorld&, Args)>;
    using platform::runtime::arg;
    using platform::runtime::toBoolean;
    using platform::runtime::toInt32;
    using platform::runtime::toString;
    // Null and undefined both become the empty string here. orInt and orBool use their default for
    // undefined only, so a script that passes null gets the converted null and not the default.
    auto text = [](Args a, size_t i) { return arg(a, i).isNullish() ? std::string() : toString(arg(a, i)); };
    auto orInt = [](Args a, size_t i, int32_t d) { return arg(a, i).isUndefined() ? d : toInt32(arg(a, i)); };
    auto orBool = [](Args a, size_t i, bool d) { return arg(a, i).isUndefined() ? d : toBoolean(arg(a, i)); };
    auto names = [](Args a) {
        std::vector<std::string> out;
        for (auto& v : a)
            if (!v.isNullish()) out.push_back(toString(v));
        return out;
    };
    // Wraps a command without a result so that the script receives an empty Value.
    auto none = [](auto fn) {
        return Fn([fn](GameWorld& w, Args a) {
            fn(w, a);
            return Value();
        });
    };
    b.inherit<FPSWorld>();
    b.property("canMessage", &GameWorld::canMessage).property("isLimitProp", &GameWorld::isLimitProp);
    b.property("taskTagList", &GameWorld::taskTagList);
    b.property(
        "vmessage", [](GameWorld& w) { return w.vmessage; },
        [](GameWorld& w, Value v) { w.vmessage = v.host<platform::display::DisplayObject>(); });
    b.method("addTask", none([text](GameWorld& w, Args a) { w.addTask(text(a, 0)); }));
    b.method("isCompleteTask", Fn([=](GameWorld& w, Args a) {
                 return Value(w.isCompleteTask(text(a, 0), orBool(a, 1, false)));
             }));
    b.method("completeTask", Fn([=](GameWorld& w, Args a) {
                 // Scripts that leave out the second argument consume by default here, whereas
                 // isCompleteTask defaults to not consuming.
                 return Value(w.completeTask(text(a, 0), orBool(a, 1, true), orBool(a, 2, false)));
             }));
    b.method("isCanReceiveBackReward",
             Fn([text](GameWorld& w, Args a) { return Value(w.isCanReceiveBackReward(text(a, 0))); }));
    b.method("getTaskBackReward",
             Fn([text](GameWorld& w, Args a) { return Value(w.getTaskBackReward(text(a, 0))); }));
    b.method("addProp", none([=](GameWorld& w, Args a) { w.addProp(text(a, 0), orInt(a, 1, 1)); }));
    b.method("removeProp",
             Fn([=](GameWorld& w, Args a) { return Value(w.removeProp(text(a, 0), orInt(a, 1, 1))); }));
    b.method("addKillCount", none([=](GameWorld& w, Args a) { w.addKillCount(text(a, 0), orInt(a, 1, 1)); }));
    b.method("openCookingView", none([](GameWorld& w, Args) { w.openCookingView(); }));
    b.method("openWarehouseView", none([](GameWorld& w, Args) { w.openWarehouseView(); }));
    b.method("openProfiteersView", none([](GameWorld& w, Args a) { w.openProfiteersView(arg(a, 0)); }));
    b.method("openSetting", none([](GameWorld& w, Args) { w.openSetting(); }));
    b.method("buy", none([text](GameWorld& w, Args a) { w.buy(text(a, 0)); }));
    b.method("openPropStore", none([=](GameWorld& w, Args a) {
                 w.openPropStore(text(a, 0), orInt(a, 1, 1), orBool(a, 2, true));
             }));
    b.method("disableEvents", none([names](GameWorld& w, Args a) { w.disableEvents(names(a)); }));
    b.method("disableAllEvents", none([](GameWorld& w, Args) { w.disableAllEvents(); }));
    b.method("openEvents", none([names](GameWorld& w, Args a) { w.openEvents(names(a)); }));
    b.method("openAllEvents", none([](GameWorld& w, Args) { w.openAllEvents(); }));
    b.method("addEvent", none([text](GameWorld& w, Args a) { w.addEvent(text(a, 0)); }));

    b.method("ask", none([](GameWorld& w, Args) { w.ask(); }));
    b.method("initTaskTag", none([](GameWorld& w, Args) { w.initTaskTag(); }));
    b.method("isCanShow", Fn([](GameWorld& w, Args) { return Value(w.isCanShow()); }));
    b.method("pushVMessage", none([text](GameWorld& w, Args a) {
                 // Scripts pass the position as one object with x and y, not as two numbers.
                 Value p = arg(a, 1);
                 w.pushVMessage(text(a, 0), platform::runtime::toNumber(p.get("x")),
                                platform::runtime::toNumber(p.get("y")));
             }));
    b.method("pushVMessageObject", none([text](GameWorld& w, Args a) {
                 w.pushVMessageObject(text(a, 0), arg(a, 1).host<platform::display::DisplayObject>());
             }));
    b.method("clearData", none([](GameWorld& w, Args) { w.clearData(); }));
    b.method("showDurian", none([](GameWorld& w, Args) { w.showDurian(); }));
    b.method("checkDurianShowTime", Fn([](GameWorld& w, Args) { return Value(w.checkDurianShowTime()); }));
    b.method("showMonster", none([text](GameWorld& w, Args a) {
                 double chance = arg(a, 1).isUndefined() ? 20 : platform::runtime::toNumber(arg(a, 1));
                 w.showMonster(text(a, 0), chance, arg(a, 2).isUndefined() ? "未知怪" : text(a, 2));
             }));
    b.method("onChangeEquip", none([](GameWorld& w, Args) { w.onChangeEquip(); }));
    b.method("onBadAdd", none([](GameWorld& w, Args) { w.onBadAdd(); }));
}

// ---- the game data's slots ----

namespace {
std::shared_ptr<GameWorld> current() {
    return std::dynamic_pointer_cast<GameWorld>(GameCore::currentWorld());
}
}  // namespace

// The hooks look up the current world on each call and keep none themselves, so one filling serves
// through map changes. If there is no current world or it is no GameWorld, they do nothing or
// answer false or null.
void fillWorldHooks() {
    auto& h = data::hooks();
    h.initTaskTag = [] {
        if (auto w = current()) w->initTaskTag();
    };
    h.isCanShow = [] {
        auto w = current();
        return w && w->isCanShow();
    };
    h.pushVMessage = [](const std::string& text, double x, double y) {
        if (auto w = current()) w->pushVMessage(text, x, y);
    };
    // This slot takes a finished bubble and goes to showVMessage; the world's method of the same
    // name takes a text and builds the bubble itself.
    h.pushVMessageObject = [](std::shared_ptr<platform::display::DisplayObject> bubble) {
        if (auto w = current()) w->showVMessage(bubble);
    };
    h.vmessage = [] {
        auto w = current();
        return w ? w->vmessage : nullptr;
    };
    h.removeVMessage = [] {
        if (auto w = current()) w->removeVMessage();
    };
    // GameWorld binds no openDoor, so the call goes by name through the table of the actual world;
    // one without that method answers false.
    h.openDoor = [] {
        auto w = current();
        return w && callBound(*w, "openDoor");
    };
    h.openCookingView = [] {
        if (auto w = current()) w->openCookingView();
    };
}

}  // namespace game::world
