// Index of this file:
//   construction      the constructors, attributes, buffs, onInit
//   actions           action, runLockAction, breakAction, go, inFrame
//   the step          bindRefs, onFrame, aiFunc, mandatoryAction, onChange, draw, onSUpdate
//   movement          isHitMap (the ground test), xMove, onMove, jump, unJump, jumpOff, onMoved
//   keys and skills   onDown, onUp, move, playSkill, cheakCanPlay, getCD
//   bodies            createBody, createBodyVec, setX, setY
//   teardown          discarded, dispose
//   script binding    bind, registerRoleClasses
// The fight rules (hits, damage, death, hate) are in BaseRoleFight.cpp.
#include "qxgame/display/BaseRole.hpp"

#include <cmath>
#include <limits>

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/CollisionGroup.hpp"
#include "qxgame/data/GameEXPData.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/FogSprite.hpp"
#include "qxgame/display/SpriteRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

namespace qxgame::display {

using namespace platform;
using event::GameMapHitType;
using physics::Shape;

// The jump counter falls by one a step; a counter a script or a save set to the lowest whole
// number stays there instead of overflowing.
static void countDown(int& counter) {
    if (counter > std::numeric_limits<int>::min()) --counter;
}

// These are lookup keys for action names in the role data as well as values to compare, so a
// changed character makes hasAction miss the action.
static const std::string kIdle = "待机", kWalk = "行走", kRun = "跑步", kJump = "跳跃", kFall = "降落",
                         kLand = "落地", kHurt = "受伤", kFly = "打飞", kDown = "倒落", kGetUp = "起身",
                         kDefend = "防御", kAttack = "普通攻击", kAirAttack = "空中攻击";
static const std::string kLandGroup = "land";  // a group type, compared by length first

// A role made this way has no role data: _roleXmlData stays null, and the step, key and body
// methods fall back to RefRole or return at once.
BaseRole::BaseRole() {
    setTargetName("");
}

BaseRole::BaseRole(KindKey, const std::string& roleTarget, int x, int y, const std::shared_ptr<World>& w,
                   int fps, double scale, int troop, std::shared_ptr<data::RoleAttributeData> attr)
    : _fps(fps) {
    // Room for what a role usually touches, so that its first slope or crowd allocates nothing.
    _contactScratch.reserve(8);
    _probeScratch.reserve(4);
    _attackScratch.reserve(16);
    abody.reserve(8);
    setTargetName(roleTarget);
    troopid = troop;
    contentScale = std::fabs(scale);
    // Size and facing are kept apart. A scale of -0.8 gives contentScale 0.8 and scaleX -1.
    setScaleX(scale > 0 ? 1 : -1);
    world = w;
    applyAttridute(attr ? std::move(attr) : std::make_shared<data::RoleAttributeData>(roleTarget));
    std::shared_ptr<pugi::xml_document> doc;
    if (core::DataCore::assetsMap && core::DataCore::assetsMap->roles)
        doc = core::DataCore::assetsMap->roles->getXmlData(roleTarget);
    if (!doc) throw debug::QXError("角色描述不存在：" + roleTarget);
    auto root = doc->document_element();
    // The file's fps wins over the argument, and a rate that is not positive becomes 24 below.
    if (root.attribute("fps")) fps = data::RoleFrame::intAttr(root, "fps");
    _roleXmlData = std::make_unique<data::RoleXMLData>(*this, doc);
    isGravMode(true);
    _fps.setRate(fps > 0 ? fps : 24);
    // The file's scale replaces the size from the argument and has to be in place before the
    // attack bodies are prepared.
    if (auto s = root.attribute("scale")) contentScale = runtime::stringToNumber(s.value());
    _roleXmlData->prepareAttackBodies(roleScaleX(), roleScaleY());
    setX(x);
    setY(y);
    if (debug::Debug::UNAI) ai = false;
}

BaseRole::~BaseRole() = default;

void BaseRole::applyAttridute(std::shared_ptr<data::RoleAttributeData> attr) {
    // The listener below captures this, and the attribute is shared and may live on elsewhere, so
    // the old one is detached before the swap.
    if (attribute) attribute->onChange(nullptr);
    attribute = std::move(attr);
    if (!attribute) return;
    if (troopid == 1) attribute->onChange([this] { onAttributeChange(); });
    attribute->updateRole(weak_from_this());
    onAttributeChange();
}

void BaseRole::onAttributeChange() {
    auto w = world.lock();
    // Only the world's own main role reports to the state display; other roles of the same troop
    // pass through without effect.
    if (w && w->role().get() == this && w->state() && attribute) w->state()->onRoleStateUpdate(*attribute);
}

void BaseRole::restoreHP(double share) {
    if (!attribute) return;
    // The share is of the maximum and is rounded down. With hpmax 330 and share 0.25 that is 82,
    // so 200 becomes 282, while 300 would reach 382 and is held at 330.
    double v = attribute->hp() + std::trunc(attribute->hpmax() * share);
    attribute->hp(v < attribute->hpmax() ? runtime::doubleToInt32(v) : attribute->hpmax());
}

int BaseRole::exp() const {
    if (!attribute) return 0;
    int lv = attribute->lv(), base = attribute->expRewards();
    // The reward is the step between the table values of this level and the one below.
    return data::GameEXPData::exp(lv, base) - data::GameEXPData::exp(lv - 1, base);
}

bool BaseRole::isTop(const Body& other) const {
    if (!_body) return false;
    for (auto& c : platform::physics::ContactsOf(*_body)) {
        bool mineFirst = c.body1.get() == _body.get();
        if ((mineFirst ? c.body2 : c.body1).get() != &other) continue;
        // Turned to point from the role toward the other body: downward means the role is on top.
        if ((mineFirst ? c.normal.y : -c.normal.y) > 0) return true;
    }
    return false;
}

void BaseRole::addBuff(std::shared_ptr<buff::BuffRef> b, int maxCount, bool clear) {
    if (attribute && b) attribute->pushBuff(std::move(b), maxCount, clear);
}

std::shared_ptr<buff::BuffRef> BaseRole::hasBuff(const std::string& className) const {
    if (!attribute) return nullptr;
    auto& reg = runtime::ClassRegistry::global();
    for (auto& b : attribute->buffs) {
        std::string own = b->className();
        if (own == className || reg.isA(own, className)) return b;
    }
    return nullptr;
}

void BaseRole::liveRectEvent(const std::string& name) {
    auto w = world.lock();
    if (!w) return;
    // The rectangle itself: an event has no picture, so its display bounds would be a point.
    if (auto e = w->getEventFormName(name)) liveRect = Rectangle{e->x(), e->y(), e->rectWidth, e->rectHeight};
}

std::string BaseRole::identification() const {
    auto w = world.lock();
    // A role "hero" with id 3 outside any world gives "hero__3"; the middle part is simply empty.
    return targetName() + "_" + (w ? w->targetName() : std::string()) + "_" + std::to_string(id);
}

void BaseRole::onInit() {
    RefRole::onInit();
    bindRefs();
    if (attribute) {
        // The role owns the attribute and the attribute keeps this callback, so a strong pointer
        // here would hold both alive for good.
        std::weak_ptr<runtime::HostObject> weak = weak_from_this();
        attribute->onUpdateLevel = [weak] {
            if (auto r = std::dynamic_pointer_cast<BaseRole>(weak.lock()))
                r->dispatchEventWith("update_level", true);
        };
    }
    lockBounds();
}

void BaseRole::setFogSprite(std::shared_ptr<FogSprite> fog) {
    RefRole::setFogSprite(fog);
    if (fog) fog->setPXY(0, -50);
}

// ---- actions ----

bool BaseRole::isInjured() const {
    return _injuredAction || straight > 0;
}

void BaseRole::setActionName(const std::string& name) {
    _actionName = name;
    // The result is stored once per name change, so that isInjured, which is asked many times a
    // step, compares no strings.
    _injuredAction = name == kHurt || name == kFly || name == kDown;
}

bool BaseRole::hasAction(const std::string& name) const {
    return _roleXmlData && _roleXmlData->hasAction(name);
}

data::RoleFrameGroup* BaseRole::currentGroup() const {
    if (!_roleXmlData || !_roleXmlData->currentRoleFrame) return nullptr;
    return _roleXmlData->currentRoleFrame->group;
}

bool BaseRole::isStopEvent() const {
    return _roleXmlData && _roleXmlData->ifStopTag(_actionName, _frame);
}

int BaseRole::currentActionLegnth() const {
    // The index of the last frame, not the count: twelve frames give 11, and a role without data
    // gives -1.
    return _roleXmlData ? _roleXmlData->getActionLength(_actionName) - 1 : -1;
}

// Ignored while locked and for the action already running, so asking for the same action never
// restarts it. _actionChange makes the next drawn frame take over the new action's rate.
void BaseRole::action(const std::string& name) {
    if (name == _actionName || _lock) return;
    setActionName(name);
    _frame = 0;
    _actionChange = true;
}

void BaseRole::runLockAction(const std::string& name, bool canBreak) {
    if (!hasAction(name)) return;
    if (name == kAirAttack) {
        // One air attack per jump; unJump clears the mark on landing.
        if (_jumpHit) return;
        _jumpHit = true;
    }
    // Has to run before _lock is set, since action refuses while locked. For the same reason a
    // lock already held keeps the old action running, and callers that must switch release the
    // lock first.
    action(name);
    _lock = true;
    _canBreak = canBreak;
}

void BaseRole::breakAction() {
    // The hook runs while the name and lock still stand. The name itself stays afterwards;
    // onChange chooses the next action once the lock is gone.
    onBreakAction(_actionName);
    _lock = false;
    isAllowUnJumpAction.clear();
}

void BaseRole::tryBreakLock() {
    if (_lock && _canBreak) breakAction();
}

void BaseRole::go(int frame) {
    currentFrame(frame);
}

void BaseRole::currentFrame(int i) {
    // The previous frame is remembered so that inFrame can tell a frame just reached from one that
    // is being held.
    _lastFrame = _frame;
    _frame = i;
}

bool BaseRole::inFrame(const std::string& name, int frame) {
    if (_actionName != name || _frame != frame || _frame == _lastFrame) return false;
    // Marks the frame as handled, so the test is true once per arrival. A second call in the same
    // frame gets false, even from another caller.
    _lastFrame = _frame;
    return true;
}

// ---- the step ----

void BaseRole::bindRefs() {
    // weak_from_this is still empty inside a constructor, so bodies, hit data and attribute made
    // there have no owner yet. This fills the owner in once a shared pointer holds the role, and
    // it can be repeated: bodies that already have a live owner are left alone.
    auto self = weak_from_this();
    if (_body && _body->userData.ref.expired()) {
        ownBody(*_body);
        _body->userData.role = self;
    }
    if (_hurtBody && _hurtBody->userData.ref.expired()) ownBody(*_hurtBody);
    if (_roleXmlData && _roleXmlData->hitData) _roleXmlData->hitData->source = self;
    if (attribute) attribute->updateRole(self);
    if (_aiDoc && !_ai && aiFactory) setAi(aiFactory(*this, _aiDoc));
}

void BaseRole::onFrame() {
    if (!_roleXmlData) {
        RefRole::onFrame();
        return;
    }
    // A run model that returns true takes over the whole step, including timers and movement.
    if (auto w = world.lock(); w && w->runModel && w->runModel->onRoleFrame(*this)) return;
    if (_body && _body->userData.ref.expired()) bindRefs();
    // In the air the jump counter shapes the arc, so physics gravity is switched off until the
    // role stands.
    if (_body && isGravMode()) _body->setGravityScale(isJump() ? 0 : 1);
    if (_golden > 0) --_golden;
    if (cardFrame > 0) --cardFrame;
    _roleXmlData->onFrame();
    if (minihp) minihp->onFrame();
    if (attribute) attribute->updateAllCD();
    // The order matters: AI input comes first, then forced hurt and guard actions that may
    // override it. The landing check and the attack follow the base step, so they see its result.
    aiFunc();
    mandatoryAction();
    RefRole::onFrame();
    onMoved();
    onAttack();
    if (_dbody && _body) _dbody->setPosition(_body->position());
    // Leaves a grace period after the ground is lost: the count runs out after ten airborne steps,
    // and until then jump still accepts a role that is not rising.
    if (!isJump())
        jumpTolerance = 10;
    else if (jumpTolerance > 0)
        --jumpTolerance;
    // onMoved compares against this position in the next step to tell whether the role moves.
    _oldX = x();
    _oldY = y();
    // The number of skill cancels is refilled once the role is free, so a chain of cancels is
    // limited until its lock ends.
    if (!_lock) mandatorySkill = maxMandatorySkill;
}

void BaseRole::aiFunc() {
    auto w = world.lock();
    if (_ai && ai && w && w->autoOn() && !(w->poltSystem && w->poltSystem->isRuning)) _ai->onUpdate();
}

void BaseRole::mandatoryAction() {
    if (straight > 0) {
        // Drops the lock so that kHurt can be set. In a plain stun the action is already running,
        // and action ignores the same name, so its frames go on.
        breakAction();
        runLockAction(kHurt);
        if (!blow2) {
            --straight;
        } else {
            // With a flying or falling action available, straight is not counted down here; the
            // stun then lasts until jumpOff handles the landing.
            _lock = false;
            // A positive beHitY still carries the role up; from zero on it is falling.
            const std::string& fly = beHitY > 0 ? kFly : kDown;
            if (hasAction(fly))
                runLockAction(fly);
            else
                --straight;
        }
        if (straight <= 0) {
            blow = blow2 = false;
            _lock = false;
            // Hands what is left of the knock to the normal jump counter: a beHitY of 9 becomes 4.
            jumpMath = runtime::doubleToInt32(beHitY * 0.5);
        }
    } else if (_actionName == kHurt) {
        // The stun may also end outside this method, as clearDebuffMove does; a hurt action left
        // behind is then released here.
        breakAction();
    }
    if (!isInjured()) {
        if (!isJump()) beHitCount = 0;
        // Holding down renews the guard every step on the ground. Letting go only removes the
        // lock, and onChange then picks another action.
        if (_down && !isJump())
            runLockAction(kDefend);
        else if (isDefense())
            _lock = false;
    }
    if (!hasAction(_actionName)) action(kIdle);
}

void BaseRole::onChange() {
    if (!_roleXmlData) return;
    if (_lock) {
        // playSkill sets this to 18 on every press. While it is above zero a stop frame does not
        // end the action, so a press carries a combo through the stop frames of the next 17 calls.
        if (_keyHitMath > 0) --_keyHitMath;
        bool stop = isStopEvent();
        // A locked action can turn only at its stop frames.
        if (stop && (_left || _right)) face(_left);
        if (_keyHitMath <= 0 && stop)
            breakAction();
        else if (_left || _right)
            tryBreakLock();
        return;
    }
    if (isJump()) {
        // The sign of the jump counter tells rising from falling; the top, at 0, still counts as
        // rising.
        action(jumpMath >= 0 ? kJump : kFall);
    } else if (_left || _right) {
        action(hasAction(kRun) ? kRun : kWalk);
        face(_left);
    } else {
        action(kIdle);
    }
}

void BaseRole::draw(bool force) {
    if (!_roleXmlData) return;
    if (!force && !_fps.due()) return;
    // Hit-stop freezes the picture even for a forced draw, so a pending action change also waits.
    if (cardFrame > 0) return;
    if (!visible()) return;
    onShapeChange();
    mirrorDisplay();
}

void BaseRole::onShapeChange() {
    // The mark stays set until the role data has a frame, so the change of rate is not lost.
    if (_actionChange && _roleXmlData && _roleXmlData->currentRoleFrame) onActionChange();
}

void BaseRole::onActionChange() {
    _actionChange = false;
    if (auto* g = currentGroup()) _fps.setRate(g->fps > 0 ? g->fps : 24);
}

void BaseRole::onSUpdate() {
    if (attribute) attribute->onBuffFrame();
}

// ---- movement ----

bool BaseRole::isJump() const {
    // An action named in isAllowUnJumpAction moves up and down by itself, so only the ground test
    // decides for it. Otherwise the role is airborne from jump until unJump, or whenever no ground
    // was found.
    if (!isAllowUnJumpAction.empty() && _actionName == isAllowUnJumpAction)
        return mapHitType != GameMapHitType::HIT;
    return _jumpBoolean || mapHitType == GameMapHitType::OUT;
}

platform::physics::Vec2 BaseRole::getCurrentMoveSpeedPoint() const {
    if (!_roleXmlData) return {};
    auto p = _roleXmlData->getMoveSpeed(_actionName, _frame, fps());
    if (!p) return {};
    if (isFlip) p->x = -p->x;
    return *p;
}

bool BaseRole::isHitMapGoOn() const {
    return _roleXmlData && _roleXmlData->currentRoleFrame && _roleXmlData->currentRoleFrame->isHitMapGoOn;
}

static BaseRole* roleOf(const Body& b) {
    return bodyOwner<BaseRole>(b);
}

bool BaseRole::isHitMap() {
    if (!_body) return false;
    physics::Vec2 at{std::trunc(x()), std::trunc(y())};
    // A hit at the same whole position is reused without asking the physics again. A miss is not
    // reused, because ground may arrive under a role that stands still.
    if (at == hitMapPoint && mapHitType == GameMapHitType::HIT) return true;
    hitMapPoint = at;
    // A rising role still touches the ground it leaves; without this it would land again in the
    // first steps of the jump.
    if (!isInjured() && jumpMath > 0) {
        mapHitType = GameMapHitType::OUT;
        return false;
    }
    bool was = mapHitType == GameMapHitType::HIT;
    bool yes = false;
    abody.clear();
    _body->contacts(_contactScratch);
    for (auto& c : _contactScratch) {
        if (c.ignored || c.kind != physics::Interaction::Collision) continue;
        bool mineFirst = c.body1.get() == _body.get();
        auto& other = mineFirst ? c.body2 : c.body1;
        if (!other) continue;
        // Every touched body is listed, even after ground was found, because the probe below must
        // leave out the bodies already judged here.
        abody.push_back(other);
        if (yes) continue;
        physics::Vec2 n = mineFirst ? -c.normal : c.normal;  // from the other body toward the role
        int angle = static_cast<int>(std::atan2(n.y, n.x) * 180 / M_PI);
        // y grows downward, so flat ground has a normal of (0, -1) and an angle of -90. Slopes of
        // 45 degrees give -45 or -135 and pass, while a wall gives 0 or 180 and a ceiling 90,
        // which do not.
        if (angle < -159 || angle > -21) continue;
        // Nobody stands on bodies without collision or on other roles.
        if (other->userData.noHit || roleOf(*other)) continue;
        // A platform that can be passed does not carry a role overlapping it by 1 or more, so a
        // jump from below goes on through it.
        if (other->userData.isThrough && physics::distance(*_body, *other).distance <= -1) continue;
        yes = true;
    }
    if (!yes && was && _dbody) {
        // Keep to slopes and small steps down: the ground just under the feet still counts.
        auto p = _body->position();
        // The probe is a box 10 high that ends at the feet; set 10 lower, it covers the strip just
        // beneath them.
        _dbody->setPosition({p.x, p.y + 10});
        double d = 999;
        hitTestAtMap(*_dbody, _probeScratch);
        for (auto& b : _probeScratch) {
            if (std::find(abody.begin(), abody.end(), b) != abody.end()) continue;
            d = std::min(d, physics::distance(*_body, *b).distance);
        }
        // A gap below 5 is closed by moving the body down: 3 units under the feet move it by 3,
        // while 8 leave it airborne. An overlap of 1 or more counts as ground without moving
        // anything.
        if (d > -1 && d < 5) {
            _body->setPosition({p.x, p.y + d});
            yes = true;
        } else if (d <= -1) {
            yes = true;
        }
    }
    // The scratch lists must not keep bodies alive past the test.
    _contactScratch.clear();
    _probeScratch.clear();
    mapHitType = yes ? GameMapHitType::HIT : GameMapHitType::OUT;
    return yes;
}

void BaseRole::xMove(double v) {
    if (!isJump() && !_lock) {
        // The speed of a free role on the ground is kept as momentum for the next jump, with its
        // whole part as the limit in the air. A run at -6.5 gives a limit of 6, and standing still
        // gives 3, so a jump on the spot can still be steered a little.
        lastTimeX = v;
        int cap = runtime::doubleToInt32(std::fabs(v));
        maxTimeX = cap != 0 ? cap : 3;
    }
    RefRole::xMove(v);
}

void BaseRole::onMove() {
    if (!_roleXmlData) return;
    if (cardFrame > 0) {
        xMove(0);
        yMove(0);
        return;
    }
    auto p = getCurrentMoveSpeedPoint();
    _actionPoint = p;
    if (p.x != 0 || p.y != 0 || _lock) {
        // Offsets come from the role's files: whole numbers wrap, as the data's integers do.
        int dy = runtime::doubleToInt32(p.y * contentScale);
        // Positive dy is upward. A downward offset is applied only while there is no ground below,
        // so it does not press the role into the floor.
        if (dy > 0 || (dy < 0 && !isHitMap())) {
            // An action that lifts the role off by itself is noted by name, which makes isJump
            // trust the ground test alone while it runs.
            if (dy > 0 && isHitMap()) isAllowUnJumpAction = _actionName;
            if (isHitMapGoOn()) {
                // The falling counter is added to the action's own offset, so its rise weakens
                // from step to step and turns into a fall.
                dy = runtime::doubleToInt32(static_cast<double>(dy) + jumpMath);
                countDown(jumpMath);
            }
            yMove(-dy);
        } else {
            yMove(0);
        }
        xMove(-p.x * roleScaleX());
    }
    if (isDefense() || isInjured()) {
        // A guarding or struck role is moved by the knock alone; steering and the jump counter
        // below are skipped.
        debuffMove();
        return;
    }
    if (_lock && _roleXmlData->currentRoleFrame) {
        auto* g = currentGroup();
        if (g && (g->type == kLandGroup || g->name == kAttack) && _body && _body->velocity().y == 0 &&
            !isJump())
            yMove(10);
        if (_actionName != kAirAttack) return;
        // The air attack's own movement is stored as jump counter and momentum, so the flight goes
        // on from it when the lock ends.
        if (p.x != 0 || p.y != 0) {
            jumpMath = runtime::doubleToInt32(p.y);
            lastTimeX = -p.x * roleScaleX();
            maxTimeX = runtime::doubleToInt32(std::fabs(lastTimeX));
        }
        return;
    }
    bool air = isJump();
    if (air && (!_lock || _actionName == kAirAttack)) {
        // The counter is the arc: 15 gives a speed of -12, the next step -11.2, then 0 at the top
        // and a growing fall. At 0 a jump with a pause hangs for that many steps.
        yMove(-0.8 * jumpMath);
        if (jumpMath == 0 && _jumpPause > 0)
            --_jumpPause;
        else
            countDown(jumpMath);
    }
    if (air) {
        // Momentum is applied before steering, which adds 0.5 a step up to the limit. From a
        // standing jump, with limit 3, full sideways speed is reached after six steps.
        RefRole::xMove(lastTimeX);
        if (_left)
            lastTimeX -= 0.5;
        else if (_right)
            lastTimeX += 0.5;
        if (std::fabs(lastTimeX) > maxTimeX) lastTimeX = lastTimeX < 0 ? -maxTimeX : maxTimeX;
    } else if (_left) {
        xMove(attribute ? -attribute->speed() : 0);
    } else if (_right) {
        xMove(attribute ? attribute->speed() : 0);
    } else {
        lastTimeX = 0;
    }
    // Walking gets the same downward push, so the role follows a floor that drops away instead of
    // leaving it.
    if (_body && _body->velocity().x != 0 && _body->velocity().y == 0 && !isJump()) yMove(10);
}

void BaseRole::debuffMove() {
    if (cardFrame > 0) {
        xMove(0);
        yMove(0);
        return;
    }
    if (blow && (beHitY > 0 || !isHitMap())) {
        // The upward knock loses 1 a step and moves the role at half its value: from 10 it becomes
        // 9 and the speed is -4.5. Below zero it turns into the fall.
        beHitY -= 1;
        yMove(-0.5 * beHitY);
    }
    if (hitPause > 0) {
        --hitPause;
        // During the pause the role creeps by 1 in the direction of the knock, and the full speed
        // waits.
        if (beHitX != 0) addX(beHitX > 0 ? 1 : -1);
        return;
    }
    xMove(beHitX);
    // A plain knock slides out by a tenth a step, 10 to 9 to 8.1, and stops once its whole part is
    // 0. A blow keeps its speed until it lands.
    if (!blow) {
        if (std::trunc(beHitX) != 0)
            beHitX -= beHitX * 0.1;
        else
            beHitX = 0;
    }
}

void BaseRole::clearDebuffMove() {
    beHitX = beHitY = 0;
    straight = 0;
    blow = blow2 = false;
    blowTime = hitPause = 0;
}

// A height of -1 takes the attribute's jump strength and may break off a ground attack, 0 does
// nothing during one, and a positive height is used as given with a pause of six steps at the top.
void BaseRole::jump(int height, bool force, bool effect) {
    if (hp() <= 0) return;
    bool grounded = !isJump();
    if (_actionName == kAttack && grounded) {
        if (isAllowUnJumpAction != kAttack) yMove(10);
        if (height == 0) return;
        if (height == -1) breakAction();
    }
    // force helps only an unlocked role. Without it a role in the air or locked is refused, with
    // two exceptions: an idle lock on the ground is dropped, and a role that has just lost the
    // ground may still jump while jumpTolerance lasts.
    if (!(force && !_lock) && (!grounded || _lock)) {
        if (grounded && _actionName == kIdle) {
            _lock = false;
        } else if (jumpTolerance <= 0 || jumpMath > 0 || _lock) {
            return;
        }
    }
    _jumpPause = height > 0 ? 6 : 0;
    if (effect) onJumpEffect();
    _jumpBoolean = true;
    jumpMath = height == -1 ? (attribute ? attribute->jump() : 0) : height;
    // With a direction held, the air limit is the full walking speed rather than the one
    // remembered from the ground.
    if ((_left || _right) && attribute) maxTimeX = attribute->speed();
    jumped();
}

void BaseRole::unJump(bool unlock) {
    if (!isJump()) return;
    // The world's landing contact comes from inside the physics step; it is taken after the
    // role's own ground test of the next step, so that a landing still sees its fall.
    if (!unlock && _body && _body->space() && _body->space()->stepping()) {
        _landRequest = true;
        return;
    }
    // jumpOff may call back into unJump, but only after it has cleared blow, so the two do not
    // loop.
    if (blow) jumpOff();
    if (_actionName == kAirAttack) breakAction();
    _jumpBoolean = false;
    jumpMath = 0;
    _jumpHit = false;
    if (unlock) {
        _lock = false;
        isAllowUnJumpAction.clear();
    }
}

void BaseRole::jumpOff() {
    if (blow2) {
        // A hard fall bounces: -40 becomes 12 upward, and the role stays in its flight with blow2
        // set. It gets up only after landing with -30 or a weaker fall.
        if (beHitY < -30) {
            beHitY = -0.3 * beHitY;
            onFallGroundEffect();
            return;
        }
        blow = blow2 = false;
        // The flight action holds the lock, and kGetUp could not replace it without this.
        _lock = false;
        jumpMath = 0;
        runLockAction(kGetUp);
        clearDebuffMove();
        return;
    }
    if (blow) {
        // A struck role that is still moving up has not landed yet.
        if (beHitY > 0 && isInjured()) return;
        blow = false;
        blowTime = 0;
    }
    bool vertical = _actionPoint && _actionPoint->y != 0;
    // A short drop goes straight back to idle without a lock. With a jump behind it, a counter of
    // -15 or lower brings the landing action and its dust.
    if ((!_jumpBoolean || jumpMath > -15) && !vertical) {
        runLockAction(kIdle, true);
        unJump(true);
        return;
    }
    // Comes before the landing action, because unJump can break an air attack and so free the
    // lock. kLand is breakable, so walking off ends it through onChange.
    unJump();
    jumpMath = 0;
    runLockAction(kLand, true);
    onHitGroundEffect();
}

void BaseRole::onMoved() {
    if (!_body) return;
    auto pos = _body->position();
    if (pos.x == _oldX && pos.y == _oldY) {
        // One still step is tolerated; _isMoveing turns false at the second in a row.
        if (_testCount < 1)
            ++_testCount;
        else
            _isMoveing = false;
    } else {
        _testCount = 0;
        _isMoveing = true;
    }
    // Airborne as the previous ground test left it: a role that just touched down lands.
    bool air = isJump();
    if (isHitMap()) {
        if (air) lastTimeX = 0;
        // In the first step of a jump the stored ground result can still be a hit; a rising
        // counter keeps that from being taken as a landing, unless the role is struck and no
        // longer carried up.
        if (!air || jumpMath <= 0 || (beHitY <= 0 && isInjured())) {
            // An action with vertical movement of its own is not ended by touching ground. It
            // keeps running, with jump counter and momentum back at 0.
            if (_actionPoint && _actionPoint->y != 0) {
                isAllowUnJumpAction = _actionName;
                _jumpBoolean = true;
                jumpMath = 0;
                lastTimeX = 0;
                return;
            }
            if ((!_lock && air) || isInjured()) jumpOff();
        }
    }
    if (_landRequest) {
        _landRequest = false;
        unJump();
    }
    // The hurt body has no joint to the main body, so it follows by copying the position after the
    // step.
    if (_hurtBody) _hurtBody->setPosition(pos);
    bool steering = _left || _right;
    if (!isJump() && (_lock || steering))
        _body->setSurfaceVelocity({_body->velocity().x, 0});
    else
        _body->setSurfaceVelocity({0, 0});
}

// The dust of jumps and landings: an effect with default frame data at the role's feet, shown
// only when its atlas is loaded.
static void moveEffect(BaseRole& r, const std::string& name, double scale) {
    auto w = r.world.lock();
    if (!w || !core::DataCore::getXml(name)) return;
    auto fx = std::make_shared<EffectDisplay>(name, runtime::Value(), &r, scale * r.roleScaleX(),
                                              scale * r.contentScale);
    fx->setX(r.x());
    fx->setY(r.y());
    w->addChild(fx);
}

void BaseRole::onJumpEffect() {
    moveEffect(*this, "jump", 0.5);
}
void BaseRole::onHitGroundEffect() {
    moveEffect(*this, "ground", 1);
}
void BaseRole::onFallGroundEffect() {
    moveEffect(*this, "daodichen", 1);
}

// ---- keys and skills ----

void BaseRole::onDown(uint32_t key) {
    if (!_roleXmlData) {
        RefRole::onDown(key);
        return;
    }
    // A dead role, or one without a parent, takes no keys.
    if (!parent() || hp() <= 0) return;
    RefRole::onDown(key);
    // The codes are those of capital letters: A and D steer, S guards, W talks, K jumps, J
    // attacks, and U, I, O and P play the skills bound to them.
    switch (key) {
        case 65:
            _left = true;
            break;
        case 68:
            _right = true;
            break;
        case 83:
            _down = true;
            break;
        case 87: {
            _up = true;
            auto w = world.lock();
            if (w && w->poltSystem)
                if (auto npc = w->getCanMessageNpc()) w->poltSystem->polt(*npc);
            break;
        }
        case 75:
            jump(-1, false, true);
            break;
        case 74:
            playSkill(isJump() ? kAirAttack : kAttack);
            break;
        case 85:
            playSkillFormKey("U");
            break;
        case 73:
            playSkillFormKey("I");
            break;
        case 79:
            playSkillFormKey("O");
            break;
        case 80:
            playSkillFormKey("P");
            break;
        default:
            break;
    }
}

void BaseRole::onUp(uint32_t key) {
    if (!_roleXmlData) {
        RefRole::onUp(key);
        return;
    }
    if (!parent() || hp() <= 0 || !attribute) return;
    RefRole::onUp(key);
    switch (key) {
        case 65:
            _left = false;
            break;
        case 68:
            _right = false;
            break;
        case 83:
            _down = false;
            break;
        case 87:
            _up = false;
            break;
        default:
            break;
    }
}

void BaseRole::move(const std::string& dir) {
    onUp(65);
    onUp(68);
    // onUp returns early for a dead or parentless role and then leaves the flags alone, so they
    // are cleared here directly. The same holds for the two set below.
    _left = _right = false;
    if (dir == LEFT) {
        onDown(65);
        _left = true;
    } else if (dir == RIGHT) {
        onDown(68);
        _right = true;
    }
}

void BaseRole::overDown() {
    _left = _right = _up = _down = false;
}

void BaseRole::playSkill(const std::string& requested) {
    // Set before any refusal: repeating the running skill changes nothing else early on, but it
    // still carries the action past its stop frames.
    _keyHitMath = 18;
    std::string name = requested;
    auto* g = _roleXmlData ? _roleXmlData->getGroupAt(name) : nullptr;
    if (!g) return;
    // Guarding does not block a skill, so its lock goes before the locked case is examined.
    if (_actionName == kDefend) _lock = false;
    if (!hasAction(name) || (isInjured() && g->type != "injured") || _actionName == kGetUp) return;
    // The normal attack does not interrupt another locked action; other skills can, within the
    // limits below.
    if (_lock && _actionName != name && name == kAttack) return;
    if (attribute && attribute->getCD(name) > 0) return;
    // A skill of this type is the way out of a stun: it clears the knock and the hurt action
    // before it starts.
    if (g->type == "injured") {
        clearDebuffMove();
        breakAction();
    }
    // A normal attack that lifted the role off by itself goes on when pressed in the air, instead
    // of becoming an air attack.
    if (name == kAirAttack && isAllowUnJumpAction == kAttack) name = kAttack;
    if (_lock) {
        // Breaking into a locked action needs a cancel left and more than three frames played;
        // frame 3 is refused, frame 4 passes.
        if (mandatorySkill <= 0 || _frame <= 3) return;
        if (name != _actionName) {
            breakAction();
            _lock = false;
            --mandatorySkill;
            if (_left || _right) face(_left);
        }
    }
    // Skills other than the air attack drop jump and momentum, so their own offsets alone move the
    // role.
    if (name != kAirAttack) {
        jumpMath = 0;
        lastTimeX = 0;
    }
    // The cooldown is entered before the run model is told, so the model can read the new value.
    if (attribute) attribute->updateCD(name, g->cd);
    if (auto w = world.lock(); w && w->runModel) w->runModel->onCDChange(*this, name);
    runLockAction(name);
}

void BaseRole::playSkillFormKey(const std::string& key) {
    auto* g = _roleXmlData ? _roleXmlData->getFrameGroupFromKey(key) : nullptr;
    if (g && cheakCanPlay(key)) playSkill(g->name);
}

bool BaseRole::cheakCanPlay(const std::string& key) const {
    auto* g = _roleXmlData ? _roleXmlData->getFrameGroupFromKey(key) : nullptr;
    if (!g) return false;
    // This answers whether a key may be used now. "land" needs ground, the "air" type needs the
    // opposite, "injured" also works during a stun, and other types work in both places.
    if (isInjured() && g->type != "injured") return false;
    bool air = isJump();
    if (air && g->type == kLandGroup) return false;
    if (!air && g->type == "air") return false;
    return true;
}

double BaseRole::getCD(const std::string& name) const {
    auto* g = _roleXmlData ? _roleXmlData->getGroupAt(name) : nullptr;
    return g ? g->cd : 0;
}

std::optional<std::string> BaseRole::getActionNameFromKey(const std::string& key) const {
    auto* g = _roleXmlData ? _roleXmlData->getFrameGroupFromKey(key) : nullptr;
    if (!g) return std::nullopt;
    return g->name;
}

// ---- bodies ----

void BaseRole::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type) {
    if (!_roleXmlData) {
        RefRole::createBody(vertices, type);
        return;
    }
    removeBody();
    auto b = Body::create(BodyType::Dynamic);
    // The trunk spans y -105 to -5, and the round foot of radius 6 around -6 reaches down to 0,
    // the role's origin. The given vertices are not used for a role with data, so its ground
    // contact does not change with the frames.
    Shape trunk = Shape::box(-7, -105, 14, 100);
    trunk.material = {0, 0, 0, 1};
    trunk.filter.group = data::CollisionGroup::ROLE;
    b->addShape(std::move(trunk));
    Shape foot = Shape::circle(6, {0, -6});
    foot.material = createMaterial();
    b->addShape(std::move(foot));
    b->setFixedRotation(true);
    // A long fall grows without limit; continuous collision, while it is fast, keeps it out of
    // thin terrain.
    b->setBulletWhenFast(true);
    // onFrame turns gravity on once the role stands.
    b->setGravityScale(0);
    b->scaleShapes(roleScaleX(), roleScaleY());
    b->setPosition({x(), y()});
    ownBody(*b);
    // Empty when the body is made during construction; bindRefs finds the expired reference and
    // repairs it.
    b->userData.role = weak_from_this();
    b->userData.rolebase = true;
    b->setContactFilter(data::ContactGroup::ROLE);
    _body = b;
    if (auto* space = ownSpace()) space->add(b);
    // The probe is not added to a space. isHitMap moves it and asks for overlaps with it.
    _dbody = Body::create(BodyType::Dynamic);
    Shape probe = Shape::box(-5, -10, 10, 10);
    probe.material = createMaterial();
    _dbody->addShape(std::move(probe));
    _dbody->setFixedRotation(true);
    _dbody->userData.noHit = true;
    _dbody->setPosition({x(), y()});
}

void BaseRole::createBodyVec(const std::vector<Vec2>& vertices) {
    if (_hurtBody && _hurtBody->space()) _hurtBody->space()->remove(*_hurtBody);
    _hurtBody = nullptr;
    // Physics polygons must be convex, so the outline is split first. An outline that cannot be
    // split leaves the role without a hurt body, as the old one is already gone.
    auto pieces = physics::decomposeConvex(vertices);
    if (!pieces.ok()) return;
    auto b = Body::create(BodyType::Dynamic);
    bool first = true;
    for (auto& piece : pieces.pieces) {
        Shape s = Shape::polygon(piece);
        s.material = {0, 1, 2, 1};
        if (first) s.filter.group = data::DisplayType::ROLE;
        first = false;
        b->addShape(std::move(s));
    }
    b->setFixedRotation(true);
    b->setGravityScale(0);
    b->scaleShapes(roleScaleX(), roleScaleY());
    b->setPosition({x(), y()});
    ownBody(*b);
    // Keeps the hurt body from serving as ground in the test of isHitMap.
    b->userData.noHit = true;
    b->setContactFilter(data::ContactGroup::HURT);
    _hurtBody = b;
    if (auto w = core::GameCore::currentWorld())
        if (auto* space = w->physicsSpace()) space->add(b);
}

void BaseRole::setX(double v) {
    RefRole::setX(v);
    // Only the changed axis is written, because setX and setY are called separately.
    if (_hurtBody) _hurtBody->setPosition({v, _hurtBody->position().y});
}

void BaseRole::setY(double v) {
    RefRole::setY(v);
    if (_hurtBody) _hurtBody->setPosition({_hurtBody->position().x, v});
}

// ---- teardown ----

void BaseRole::discarded() {
    RefRole::discarded();
}

void BaseRole::dispose() {
    if (disposed()) return;
    if (_ai) _ai->clear();
    _ai = nullptr;
    _aiDoc = nullptr;
    if (_roleXmlData) _roleXmlData->clearBody();
    // removeRole may drop the last pointer to the role, so this one keeps it alive to the end of
    // the method. shared_from_this also requires that a shared pointer owns the role when dispose
    // is called.
    auto keep = std::static_pointer_cast<BaseRole>(shared_from_this());
    if (auto w = world.lock()) w->removeRole(*this);
    for (auto* b : {_body.get(), _hurtBody.get()}) {
        if (!b) continue;
        // The owner data goes first, so a body still held elsewhere no longer leads back to this
        // role.
        b->userData.clear();
        if (b->space()) b->space()->remove(*b);
    }
    if (_roleXmlData) _roleXmlData->clear();
    _roleXmlData = nullptr;
    _hurtBody = nullptr;
    _dbody = nullptr;
    if (attribute) {
        // Both callbacks would otherwise stay on an attribute that may outlive the role.
        attribute->onChange(nullptr);
        attribute->onUpdateLevel = nullptr;
    }
    attribute = nullptr;
    _actionPoint.reset();
    clearFight();
    RefRole::dispose();
    world.reset();
}

void BaseRole::bind(runtime::Binding<BaseRole>& b) {
    b.inherit<RefRole>();
    b.property("troopid", &BaseRole::troopid).property("pid", &BaseRole::pid).property("id", &BaseRole::id);
    b.property("ai", &BaseRole::ai).property("jumpMath", &BaseRole::jumpMath);
    b.property("god", &BaseRole::god).property("mandatorySkill", &BaseRole::mandatorySkill);
    b.property("maxMandatorySkill", &BaseRole::maxMandatorySkill);
    b.readonly("attribute", [](BaseRole& r) { return r.attribute; });
    b.property(
        "actionName", [](BaseRole& r) { return r.actionName(); },
        [](BaseRole& r, std::string n) { r.actionName(n); });
    // Write-only in use: reading gives the current action.
    b.property(
        "action", [](BaseRole& r) { return r.actionName(); },
        [](BaseRole& r, std::string n) { r.action(n); });
    b.property(
        "currentFrame", [](BaseRole& r) { return r.currentFrame(); },
        [](BaseRole& r, int i) { r.currentFrame(i); });
    b.property(
        "canBreakAction", [](BaseRole&) { return runtime::Value(); },
        [](BaseRole& r, bool v) { r.canBreakAction(v); });
    b.readonly("isLock", [](BaseRole& r) { return r.isLock(); });
    b.readonly("isPlay", [](BaseRole& r) { return r.isPlay(); });
    b.readonly("isInjured", [](BaseRole& r) { return r.isInjured(); });
    b.readonly("isDefense", [](BaseRole& r) { return r.isDefense(); });
    b.readonly("isStopEvent", [](BaseRole& r) { return r.isStopEvent(); });
    b.readonly("isMoveing", [](BaseRole& r) { return r.isMoveing(); });
    b.readonly("identification", [](BaseRole& r) { return r.identification(); });
    b.readonly("currentActionLegnth", [](BaseRole& r) { return r.currentActionLegnth(); });
    b.readonly("fps", [](BaseRole& r) { return r.fps(); });
    b.readonly("hp", [](BaseRole& r) { return r.hp(); });
    b.readonly("display", [](BaseRole& r) { return r.display(); });
    b.readonly("currentGroup", [](BaseRole& r) {
        auto* g = r.currentGroup();
        return g ? runtime::Value(g->name) : runtime::Value::null();
    });
    b.method("go", &BaseRole::go).method("play", &BaseRole::play).method("stop", &BaseRole::stop);
    b.method("tryBreakLock", &BaseRole::tryBreakLock).method("hasAction", &BaseRole::hasAction);
    b.method("inFrame", &BaseRole::inFrame).method("restoreHP", &BaseRole::restoreHP);
    b.method("onDown", &BaseRole::onDown).method("onUp", &BaseRole::onUp);
    b.method("applyAttridute",
             std::function<runtime::Value(BaseRole&, runtime::Args)>([](BaseRole& r, runtime::Args a) {
                 if (auto attr = runtime::arg(a, 0).host<data::RoleAttributeData>()) r.applyAttridute(attr);
                 return runtime::Value();
             }));
    b.method("move", &BaseRole::move).method("playSkill", &BaseRole::playSkill);
    b.method("runLockAction",
             std::function<runtime::Value(BaseRole&, runtime::Args)>([](BaseRole& r, runtime::Args a) {
                 r.runLockAction(runtime::toString(runtime::arg(a, 0)),
                                 runtime::toBoolean(runtime::arg(a, 1)));
                 return runtime::Value();
             }));
    b.method("breakAction", &BaseRole::breakAction).method("overDown", &BaseRole::overDown);
    bindFight(b);
    b.property(
        "isFlip", [](BaseRole& r) { return r.isFlip; }, [](BaseRole& r, bool v) { r.flip(v); });
    b.property(
        "liveRect",
        [](BaseRole& r) {
            if (!r.liveRect) return runtime::Value::null();
            auto& l = *r.liveRect;
            return runtime::Value::object({{"x", runtime::Value(l.x)},
                                           {"y", runtime::Value(l.y)},
                                           {"width", runtime::Value(l.width)},
                                           {"height", runtime::Value(l.height)}});
        },
        [](BaseRole& r, runtime::Value v) {
            // Assigning null takes the limits away; an object sets all four values.
            if (v.isNullish()) {
                r.liveRect.reset();
                return;
            }
            r.liveRect = platform::display::Rectangle{
                runtime::toNumber(v.get("x")), runtime::toNumber(v.get("y")),
                runtime::toNumber(v.get("width")), runtime::toNumber(v.get("height"))};
        });
    // Assigning an event's name copies that event's rectangle into liveRect; reading gives nothing
    // back.
    b.property(
        "liveRectEvent", [](BaseRole&) { return runtime::Value(); },
        [](BaseRole& r, std::string name) { r.liveRectEvent(name); });
    b.property(
        "minihp", [](BaseRole& r) { return r.minihp; },
        [](BaseRole& r, runtime::Value v) { r.minihp = v.host<DisplayObjectContainer>(); });
    b.readonly("exp", [](BaseRole& r) { return r.exp(); });
    b.readonly("beHitCount", [](BaseRole& r) { return r.beHitCount; });
    b.method(
        "copyState", std::function<runtime::Value(BaseRole&, runtime::Args)>([](BaseRole& r, runtime::Args) {
            auto s = r.copyState();
            return runtime::Value::object(
                {{"actionName", runtime::Value(s.actionName)}, {"beHitCount", runtime::Value(s.beHitCount)}});
        }));
    b.method(
        "addBuff", std::function<runtime::Value(BaseRole&, runtime::Args)>([](BaseRole& r, runtime::Args a) {
            auto max = runtime::arg(a, 1);
            // A missing count means 1, and a missing third argument means false.
            r.addBuff(runtime::arg(a, 0).host<buff::BuffRef>(), max.isNullish() ? 1 : runtime::toInt32(max),
                      runtime::toBoolean(runtime::arg(a, 2)));
            return runtime::Value();
        }));
    // A class by its registered name; the buff found, or null.
    b.method("hasBuff",
             std::function<runtime::Value(BaseRole&, runtime::Args)>([](BaseRole& r, runtime::Args a) {
                 auto found = r.hasBuff(runtime::toString(runtime::arg(a, 0)));
                 return found ? runtime::Value(std::static_pointer_cast<runtime::HostObject>(found))
                              : runtime::Value::null();
             }));
}

}  // namespace qxgame::display

namespace qxgame::display {

template <class Kind>
static std::shared_ptr<runtime::HostObject> buildRole(runtime::Args a) {
    using runtime::arg;
    // Missing arguments get defaults, so a name, x and y are enough: fps becomes 24, scale 1 and
    // troop -1.
    auto num = [&](size_t i, double d) { return arg(a, i).isNullish() ? d : runtime::toNumber(arg(a, i)); };
    auto whole = [&](size_t i, double d) { return runtime::doubleToInt32(num(i, d)); };
    auto r = std::make_shared<Kind>(runtime::toString(arg(a, 0)), whole(1, 0), whole(2, 0),
                                    arg(a, 3).template host<World>(), whole(4, 24), num(5, 1), whole(6, -1),
                                    arg(a, 7).template host<data::RoleAttributeData>());
    // The owner references can be filled only now that make_shared has returned.
    r->bindRefs();
    return r;
}

void registerRoleClasses() {
    auto& reg = runtime::ClassRegistry::global();
    reg.add("qxgame.display.DragonRole", buildRole<DragonRole>, "qxgame.display.BaseRole");
    reg.add("qxgame.display.SpriteRole", buildRole<SpriteRole>, "qxgame.display.BaseRole");
    // The asset manager gets its own copy of the class names here, so a later change in BaseRole
    // does not reach it.
    utils::RoleAssestManage::defalutDragonRoleClass = BaseRole::defalutDragonRoleClass;
    utils::RoleAssestManage::defalutSpriteRoleClass = BaseRole::defalutSpriteRoleClass;
    BaseRole::installFightHooks();
}

}  // namespace qxgame::display
