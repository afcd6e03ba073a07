// The combat half of BaseRole: its attack body's hits, receiving hits, damage, death and hate.
#include <cmath>
#include <cstdlib>

#include "platform/display/FragmentFilter.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/data/MonsterRefresh.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/FeedbackDisplay.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

using namespace platform;
using runtime::Value;

// Both are compared with the current action name: a locked role counts as defending only in the
// first, and a role in the second cannot be hurt.
static const std::string kDefend = "防御", kGetUp = "起身";

static runtime::Random& rnd() {
    return runtime::Random::global();
}

static DisplayObjectContainer::Point pointIn(const DisplayObjectContainer::Rectangle& r) {
    return {rnd().range(r.x, r.x + r.width), rnd().range(r.y, r.y + r.height)};
}

// Gives null when no shared pointer owns the role, so callers must test the result or pass it on
// as a possibly null owner.
static std::shared_ptr<BaseRole> selfOf(BaseRole& r) {
    return std::static_pointer_cast<BaseRole>(r.weak_from_this().lock());
}

// ---- attacking ----

void BaseRole::onAttack() {
    if (!_roleXmlData) return;
    auto body = _roleXmlData->hitBody();
    // A body whose life ended has left the space: it no longer strikes.
    if (!body || !body->space()) return;
    auto* frame = _roleXmlData->currentRoleFrame;
    // The attack body belongs to one action's frames. Once the role is hurt or its action no
    // longer matches the frame's group, the leftover body is cleared so that it cannot strike for
    // an action that has ended.
    if (isInjured() || !frame || !frame->group || frame->group->name != _actionName) {
        _roleXmlData->clearBody();
        return;
    }
    auto record = _roleXmlData->hitData;
    // Holding self also keeps this role alive through the loop, as a hit's hooks may drop other
    // references to it.
    auto self = selfOf(*this);
    if (!record || !self) return;
    // A kept list, taken out while in use: a hit's hooks may come back here.
    auto found = std::move(_attackScratch);
    body->space()->bodiesInBody(*body, found);
    for (const auto& other : found) {
        auto* actor = bodyOwner<DamageActor>(*other);
        auto* role = actor ? nullptr : bodyOwner<BaseRole>(*other);
        // A role is struck only through its hitBody(), the hurt body if it has one and otherwise
        // the main one, so its other overlapping bodies add no further hits. A DamageActor has no
        // such test.
        if (role == this || !(actor || (role && role->hitBody() == other))) continue;
        auto owner = other->userData.ref.lock();  // the owner lives through its hit
        if (!owner) continue;
        auto victim = role ? std::static_pointer_cast<BaseRole>(owner) : nullptr;
        _roleXmlData->hited();
        record->hitRectOf(*body, *other);
        // With noadd the victim enters this role's hate list, but a value already above zero does
        // not grow. The victim's own hate does grow with each full hit it takes, in receiveHit.
        if (victim) hate(victim, true);
        hitDataBuff(*record);
        if (victim) {
            victim->onBeHit(*record);
        } else {
            actor->onBeHit(DamageHit{self, record->hitEffectName(), record->hitRect});
        }
        if (!_roleXmlData) return;  // the hit ended this role's world
    }
    // Emptied before it is handed back, so the kept list holds no bodies alive between passes but
    // keeps its capacity.
    found.clear();
    _attackScratch = std::move(found);
}

// ---- receiving ----

void BaseRole::onBeHit(data::BeHitData& record) {
    // Every victim of one attack gets the attack as it was made: the rules below write into
    // the record (golden zeroes the push), which the next victim must not inherit.
    data::BeHitData h = record;
    receiveHit(h);
    record.lastIsHit = h.lastIsHit;
    record.isCrit = h.isCrit;
}

// The tests run from cheapest refusal to full hit: the run model may take the hit over, then a
// detached role, one's own troop and a god state drop it, and then the miss roll. A hit without an
// attacker skips the troop and miss tests. A block ends the method early; what follows is only for
// hits that land in full.
void BaseRole::receiveHit(data::BeHitData& h) {
    auto w = world.lock();
    if (w && w->runModel && w->runModel->onKillRole(*this)) return;
    if (!parent() || !attribute) return;
    auto attacker = h.role();
    if (attacker && attacker->troopid == troopid) return;
    if (isGod()) return;
    if (attacker && !h.isHit(*attribute)) {
        onMiss(h);
        return;
    }
    auto self = selfOf(*this);
    if (attacker) attacker->cardFrame = h.cardFrame;
    if (w && h.hitVibrationSize > 6) w->vibrationSize(h.hitVibrationSize);
    int goldenStop = 0;
    // A golden role takes damage but no stiffness or push, and freezes four frames longer. The
    // addition to cardFrame here serves the blocked path, which returns early; the full path
    // overwrites it with the hit's own value plus goldenStop, so a hit of 3 gives 7.
    if (_golden > 0) {
        h.straight = h.moveX = h.moveY = 0;
        goldenStop = 4;
        cardFrame += goldenStop;
    }
    if (attacker) ++attacker->hit;
    ++beHitCount;
    // Rolled once and shared by the spark, the hit effect and the damage number, so all three
    // appear at the same spot.
    Point at = pointIn(h.hitRect);
    beHitX = h.moveX;

    // A block needs the attacker in front, unless the hit has none. It costs half the damage,
    // rounded down (25 becomes 12), and returns before stiffness, hate and the attacker's
    // onHitEnemy.
    if (!h.isBreakDam && isDefense() && (!attacker || isRightInFront(*attacker))) {
        hurtNumber(h.getHurt(*attribute) / 2, &h, at);
        onDefenseEffect();
        return;
    }

    if (w) {
        if (auto spark = makeEffect(h.hitEffectName(), self, 1, 1)) {
            spark->setX(at.x);
            spark->setY(at.y);
            spark->setRotation(rnd().range(0, 3.14));
            w->addChild(spark);
        }
    }
    hitPause = 6;
    onHitEffect(h, at);
    // A strong sideways push starts a flight only with some lift or in the air: moveX 12 with
    // moveY 0 leaves a standing role on the ground.
    if (std::abs(h.moveX) > 10 && (h.moveY != 0 || isJump())) blow = true;
    // Golden's extra hit-stop stays on top of the hit's own.
    cardFrame = h.cardFrame + goldenStop;
    // Rolled before the shake so that the shake follows this hit's critical draw.
    int hurt = h.getHurt(*attribute);
    if (w && (h.isCrit || h.cardFrame > 0)) w->vibration(w->panAt(x(), y()));
    // blow may still be set from an earlier hit, and blow2 then keeps the role aloft. For example,
    // in the air with beHitY at 4, a hit of moveX 12 and moveY 0 sets both flags and raises beHitY
    // to 15; a gravity of 50 then halves it to 7.5.
    if (blow) blow2 = true;
    if (h.moveY != 0) {
        blow = true;
        if (h.moveY > beHitY) beHitY = h.moveY;
        // Turns the victim opposite to the attacker's facing, not towards its position: an
        // attacker facing right makes the victim face left.
        if (attacker) face(attacker->scaleX() >= 0);
        // blowTime is tested before it is raised, so a first lift does not count itself; a further
        // one while it is above zero sets blow2.
        if (h.blow || blowTime > 0) blow2 = true;
        ++blowTime;
        jumpBoolean(true);
    } else if (blow2 && beHitY < 15) {
        beHitY = 15;
    }
    jumpMath = 1;
    setStraight(h.straight);
    hate(attacker);
    // Gravity acts as a percentage of the push: 100 leaves it as it is, 50 halves it.
    double weight = attribute->gravity() / 100.0;
    beHitX *= weight;
    beHitY *= weight;
    onAttributeChange();
    if (attacker) attacker->onHitEnemy(h, *this);
    // Damage comes last, so onAttributeChange and onHitEnemy run before this hit's hp is taken.
    // The attribute set is tested again because those hooks may have removed it.
    if (attribute) hurtNumber(hurt, &h, at);
}

// The feedback kinds as values made once: a text value is an allocation.
static const Value& kindValue(std::string_view kind) {
    static const Value self("self"), enemy("enemy"), none("");
    return kind == "self" ? self : kind == "enemy" ? enemy : none;
}

// The run model can cancel the loss by returning true. Otherwise hp is taken even without a world
// or a registered number class; only the picture is skipped. The kind is "enemy" without a record,
// empty for a record without an attacker, and "self" when the attacker is the world's own role.
void BaseRole::hurtNumber(int hurt, const data::BeHitData* record, const Point& at) {
    if (isGod() || !attribute) return;
    auto w = world.lock();
    if (w && w->runModel && w->runModel->onHurt(*this, hurt)) return;
    bool crit = false;
    const char* kind = "enemy";
    if (record) {
        crit = record->isCrit;
        auto attacker = record->role();
        kind = !attacker ? "" : (w && attacker == w->role()) ? "self" : "enemy";
    }
    attribute->hp(attribute->hp() - hurt);
    auto& reg = runtime::ClassRegistry::global();
    if (!w || !reg.has(feedbackType)) return;
    Value args[] = {Value(hurt), kindValue(kind), Value(crit)};
    if (auto number = w->feedbackPool().make(feedbackType, args)) {
        number->setX(at.x);
        number->setY(at.y);
        w->addChild(number);
    }
}

// The run model is told of the miss even when no feedback class is registered, but not when the
// role has no world.
void BaseRole::onMiss(data::BeHitData& record) {
    auto w = world.lock();
    if (!w) return;
    auto attacker = record.role();
    auto& reg = runtime::ClassRegistry::global();
    if (reg.has(missFeedbackType)) {
        Value args[] = {kindValue(attacker && attacker == w->role() ? "self" : "enemy")};
        if (auto miss = w->feedbackPool().make(missFeedbackType, args)) {
            Point at = pointIn(record.hitRect);
            miss->setX(at.x);
            miss->setY(at.y);
            w->addChild(miss);
        }
    }
    if (w->runModel) w->runModel->onMiss(*this);
}

std::shared_ptr<EffectDisplay> BaseRole::onHitEffect(const data::BeHitData& record, const Point& at) {
    auto name = beHitEffectName();
    if (!name) return nullptr;
    return createHitEffect(*name, record, at);
}

std::shared_ptr<EffectDisplay> BaseRole::createHitEffect(const std::string& name,
                                                         const data::BeHitData& record, const Point& at) {
    double scale = rnd().range(0.5, 1);
    auto attacker = record.role();
    // Both axes share one random size, and the x axis also takes the attacker's facing and content
    // scale: a size of 0.8 from a left-facing attacker of scale 1 gives -0.8 by 0.8, a mirrored
    // effect.
    auto fx = makeEffect(name, selfOf(*this), scale * (attacker ? attacker->roleScaleX() : 1), scale);
    auto w = world.lock();
    if (!fx || !w) return nullptr;
    fx->setX(at.x);
    fx->setY(at.y);
    w->addChild(fx);
    return fx;
}

void BaseRole::onDefenseEffect() {
    auto w = world.lock();
    if (!w) return;
    if (auto fx = makeEffect("defense", selfOf(*this), 1.5, 1.5)) {
        fx->setX(x());
        fx->setY(y() - 100 * rnd().next());
        w->addChild(fx);
    }
}

std::shared_ptr<EffectDisplay> BaseRole::makeEffect(const std::string& name,
                                                    const std::shared_ptr<BaseRole>& owner, double scaleX,
                                                    double scaleY) {
    if (name.empty()) return nullptr;
    // An effect cannot start without its atlas; a missing one is an optional asset.
    if (!core::DataCore::getXml(name)) {
        runtime::trace("特效资源缺失，跳过：", name);
        return nullptr;
    }
    auto fx = std::make_shared<EffectDisplay>(name, Value(), owner.get(), scaleX, scaleY);
    fx->unhit(true);
    return fx;
}

// ---- state tests ----

bool BaseRole::isDefense() const {
    // A role in the air cannot defend. On the ground a locked role defends by its action, whatever
    // keys are held, while a free one defends by holding down unless it is injured.
    if (isJump()) return false;
    if (_lock) return _actionName == kDefend;
    return !isInjured() && _down;
}

bool BaseRole::isRightInFront(const BaseRole& other) const {
    bool left = scaleX() < 0;
    // Both comparisons are strict, so an attacker at exactly the same x is not in front and its
    // hit is not blocked.
    return left ? other.x() < x() : other.x() > x();
}

bool BaseRole::isGod() const {
    // hp() is 0 without an attribute set, so such a role counts as god too. The same test keeps a
    // role at zero hp from taking further hits.
    return hp() <= 0 || god || _actionName == kGetUp;
}

void BaseRole::setStraight(int steps) {
    // A hit that finds armour points left spends one and leaves straight untouched. Only a hit
    // that finds none sets the stiffness, and then calls replyBeatBack.
    if (attribute && attribute->beatBack() > 0) {
        attribute->weakenBeatBack();
        return;
    }
    straight = steps;
    if (attribute) attribute->replyBeatBack();
}

void BaseRole::goldenTime(double seconds) {
    // Seconds become steps at 60 a second, so 0.5 gives 30. Zero or less ends the golden state and
    // takes the filter off the picture at once.
    _golden = runtime::doubleToInt32(seconds * 60);
    if (_golden <= 0)
        if (auto* d = display()) d->setFilter(nullptr);
}

std::string BaseRole::hitEffectName() const {
    return _roleXmlData ? _roleXmlData->hitEffectName() : std::string("fistHit");
}

std::optional<std::string> BaseRole::beHitEffectName() const {
    return _roleXmlData ? _roleXmlData->beHitEffect : std::nullopt;
}

void BaseRole::beHitEffectName(std::optional<std::string> name) {
    if (_roleXmlData) _roleXmlData->beHitEffect = std::move(name);
}

// ---- hate ----

void BaseRole::hate(const std::shared_ptr<BaseRole>& role, bool noadd) {
    if (!role) return;
    // A tenth of desire, cut to a whole number: 25 gives 2, and anything from 0 to 9 gives 0.
    int amount = attribute ? static_cast<int>(attribute->desire() * 0.1) : 0;
    for (auto& e : _hateDict) {
        // Compares ownership without locking, so an entry whose role is gone is passed over and
        // cannot be mistaken for a new one.
        if (e.role.owner_before(role) || role.owner_before(e.role)) continue;
        // An entry at zero is set even under noadd, which only stops a value from growing.
        if (e.value == 0)
            e.value = amount;
        else if (!noadd)
            e.value += amount;
        return;
    }
    _hateDict.push_back({role, amount});
}

// Also tidies the list: roles that are gone or off the stage are erased, and their hate is
// forgotten. The index moves on only when nothing was erased.
std::shared_ptr<BaseRole> BaseRole::getHateRole() {
    std::shared_ptr<BaseRole> best;
    int most = 0;
    for (size_t i = 0; i < _hateDict.size();) {
        auto r = _hateDict[i].role.lock();
        if (!r || !r->stage()) {
            _hateDict.erase(_hateDict.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Strictly greater, so entries at zero are not chosen and a tie goes to the one listed
        // first.
        if (_hateDict[i].value > most) {
            most = _hateDict[i].value;
            best = std::move(r);
        }
        ++i;
    }
    return best;
}

int BaseRole::getHateValue(const BaseRole& role) const {
    for (auto& e : _hateDict)
        if (e.role.lock().get() == &role) return e.value;
    return 0;
}

// ---- death ----

void BaseRole::onFrameAfter() {
    // Death is noticed here and not where damage is dealt, so hp that reaches zero by any route
    // counts. _isDie lets the spoils and the sound happen once, while dieEffect runs again each
    // step to carry on the fade.
    if (_roleXmlData && attribute && attribute->hp() == 0) {
        if (!_isDie) {
            _isDie = true;
            onDie(nullptr);
            playDieSound();
        }
        dieEffect();
    }
    RefRole::onFrameAfter();
}

void BaseRole::onDie(const data::BeHitData* record) {
    if (!attribute) return;
    // Recorded before the drop table is looked up, so the resurrection time is noted even when
    // there are no spoils.
    data::MonsterRefresh::singleton().add(identification(), attribute->resurrectionTime());
    auto& table = core::DataCore::fightData;
    if (!table) return;
    auto killer = record ? record->role() : nullptr;
    auto names = table->getProps(*attribute, killer && killer->attribute ? killer->attribute.get() : nullptr);
    if (names) buildSpoils(*names);
}

void BaseRole::buildSpoils(const std::vector<std::string>& names) {
    auto current = core::GameCore::currentWorld();
    auto mine = world.lock();
    for (auto& name : names) {
        auto loot = Spoils::createDefault(mine, attribute, static_cast<int>(x() + rnd().range(-5, 5)),
                                          static_cast<int>(y()), name, true);
        // A name that yields no object is left out of the statistics as well.
        if (!loot) continue;
        if (current) current->addChild(loot);
        core::DataCore::statisticalProps(name);
    }
}

void BaseRole::dieEffect() {
    // The filter is made on the first step of the fade only; later steps just lower the alpha.
    if (!_dieFilter) {
        auto white = std::make_shared<platform::display::ColorMatrixFilter>();
        white->adjustBrightness(1);
        _dieFilter = white;
        setFilter(_dieFilter);
    }
    double a = alpha() - 0.1;
    // In doubles, taking 0.1 from 1 ten times leaves about 1.4e-16, which would fail the test for
    // zero below.
    setAlpha(a < 1e-9 ? 0 : a);  // ten steps, not eleven for the rounding of tenths
    if (alpha() <= 0) discarded();
}

void BaseRole::playDieSound() {
    if (_roleXmlData) _roleXmlData->playDieSound();
}

void BaseRole::clearFight() {
    if (_dieFilter) {
        // The filter's textures are released before the last reference held here is dropped.
        _dieFilter->releaseTextures();
        setFilter(nullptr);
        _dieFilter = nullptr;
    }
    _hateDict.clear();
}

// ---- what scripts, buffs and the AI reach ----

void BaseRole::bindFight(runtime::Binding<BaseRole>& b) {
    using runtime::arg;
    using runtime::Args;
    b.property("hit", &BaseRole::hit);
    b.readonly("isGod", [](BaseRole& r) { return r.isGod(); });
    b.method("hurtNumber", std::function<Value(BaseRole&, Args)>([](BaseRole& r, Args a) {
                 // Scripts pass the point as the third argument, and the second is not read. With
                 // no record the number shows as a plain "enemy" one, never critical.
                 Value p = arg(a, 2);
                 Point at{runtime::toNumber(p.get("x")), runtime::toNumber(p.get("y"))};
                 r.hurtNumber(runtime::toInt32(arg(a, 0)), nullptr, at);
                 return Value();
             }));
    b.method("getHateRole", std::function<Value(BaseRole&, Args)>([](BaseRole& r, Args) {
                 auto h = r.getHateRole();
                 return h ? Value(h) : Value::null();
             }));
    b.method("getHateValue", std::function<Value(BaseRole&, Args)>([](BaseRole& r, Args a) {
                 auto h = arg(a, 0).host<BaseRole>();
                 return Value(h ? r.getHateValue(*h) : 0);
             }));
    b.method("hate", std::function<Value(BaseRole&, Args)>([](BaseRole& r, Args a) {
                 r.hate(arg(a, 0).host<BaseRole>(), runtime::toBoolean(arg(a, 1)));
                 return Value();
             }));
    b.method("clearHate", &BaseRole::clearHate);
    b.method("goldenTime", std::function<Value(BaseRole&, Args)>([](BaseRole& r, Args a) {
                 r.goldenTime(runtime::toNumber(arg(a, 0)));
                 return Value();
             }));
}

void BaseRole::installFightHooks() {
    // Role victims raise the attacker's count in receiveHit; this gives DamageActor a way to raise
    // the same counter.
    DamageActor::countHit = [](BaseRole& r) { ++r.hit; };
}

}  // namespace qxgame::display
