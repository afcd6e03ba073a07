/*
 * Shows a skill effect: a picture stepped through frame data that can carry a physics body and
 * strike roles and damage actors. The constructor reads the data object and takes place, facing
 * and frame rate from the owner; onInit then loads the frames and runs the first step. Each
 * onFrame moves and draws through the base class, follows the body, refreshes the picture and
 * looks for targets in onFight. updateBody opens a strike window for a polygon, and _targets stops
 * a second hit on the same body until the window is opened again.
 */
#include "qxgame/display/EffectDisplay.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/render/BlendMode.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/IRunModel.hpp"
#include "qxgame/data/CollisionGroup.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/data/SkillXMLData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/style/Styles.hpp"

namespace qxgame::display {

using namespace platform;
using data::CollisionGroup;
using runtime::Value;

namespace {

// Absent or non-numeric keys count as 0.
double num(const Value& data, std::string_view key) {
    double v = runtime::toNumber(data.get(key));
    return std::isnan(v) ? 0 : v;
}

// Zero counts as positive, so a product with this factor is not cancelled by a zero scale.
double sign(double v) {
    return v < 0 ? -1 : 1;
}

// The shader looks an effect's data may name.
bool applyStyleLook(platform::display::Image& image, const std::string& look, uint32_t addColor,
                    std::optional<int> intensity) {
    if (look == "changeColor2" || look == "changeColor") {
        std::shared_ptr<platform::display::MeshStyle> s;
        if (look == "changeColor2")
            s = std::make_shared<style::Color2Style>(addColor, intensity.value_or(1));
        else
            s = std::make_shared<style::ColorStyle>(addColor, intensity.value_or(1));
        image.setStyle(std::move(s));
    } else if (look == "white") {
        image.setStyle(std::make_shared<style::WhiteStyle>());
    } else if (look == "black") {
        image.setStyle(std::make_shared<style::BlackStyle>());
    } else {
        return false;
    }
    return true;
}

std::shared_ptr<BaseRole> roleOf(BaseRole& r) {
    // Gives null when no shared_ptr owns the role, as while its constructor is still running.
    return std::dynamic_pointer_cast<BaseRole>(r.weak_from_this().lock());
}

}  // namespace

EffectDisplay::EffectDisplay(const std::string& target, const Value& data, BaseRole* owner, double scaleX,
                             double scaleY)
    : _target(target) {
    setTargetName(target);
    // Anything but an object, such as the empty Value of a spark, is replaced by the defaults, so
    // the later get and set calls have an object to work on.
    _data = data.isObject() ? data : getBaseObject();
    if (owner) role = roleOf(*owner);
    _offsetX = num(_data, "x");
    _offsetY = num(_data, "y");
    if (owner) {
        // The offset is mirrored with the owner: an x of 40 on an owner at 100 whose currentScaleX
        // is -1 gives 60.
        setX(owner->x() + _offsetX * owner->currentScaleX());
        setY(owner->y() + _offsetY * owner->scaleY());
    }
    _image = platform::display::Image::create(core::DataCore::getTexture(target));
    addChild(_image);
    if (runtime::toBoolean(_data.get("canHit"))) isCanHit(true);
    _through = runtime::toBoolean(_data.get("through"));
    _hitMap = runtime::toBoolean(_data.get("hitMap"));
    blendModeData(_data);
    setScaleX(owner && owner->isFlip ? -scaleX : scaleX);
    setScaleY(scaleY);
    // The rate must be set before gox, goy and continuousTime are called below, since each
    // converts its argument with it.
    _fps.setRate(owner ? owner->fps() : 24);
    _lockCardFrame = runtime::toInt32(_data.get("cardFrame"));
    isABlow = runtime::toBoolean(_data.get("isABlow"));
    isLockAction = runtime::toBoolean(_data.get("isLockAction"));
    // Remembers the action running now; onFrame ends the effect once the owner leaves it or is
    // injured.
    if (owner && runtime::toBoolean(_data.get("isLockActionShow"))) _lockActionName = owner->actionName();
    if (owner) {
        gox(runtime::doubleToInt32(num(_data, "gox") * owner->contentScale));
        goy(runtime::doubleToInt32(num(_data, "goy") * owner->contentScale));
    }
    _dataFlipX = num(_data, "scaleX") < 0;
    _beHitData = std::make_shared<data::BeHitData>();
    // scaleX() already carries the facing, and the two tests take it out again. With hitX 10,
    // scale 1 and a flipped owner the product is -10 and moveX ends as 10, so moveX does not
    // depend on the facing.
    int moveX = runtime::doubleToInt32(num(_data, "hitX") * this->scaleX());
    if (_dataFlipX) moveX = -moveX;
    if (owner && owner->isFlip) moveX = -moveX;
    _beHitData->moveX = moveX;
    _beHitData->moveY = runtime::toInt32(_data.get("hitY"));
    _beHitData->straight = runtime::toInt32(_data.get("stiff"));
    _beHitData->blow = runtime::toBoolean(_data.get("blow"));
    _unhit = runtime::toBoolean(_data.get("unhit"));
    continuousTime(num(_data, "time"));
    double rot = num(_data, "rotation");
    if (owner && rot != 0) {
        // Degrees become radians, reversed for a mirrored effect: 90 gives about 1.57, or -1.57 at
        // a negative scale. In the next test scaleX is the parameter, while this->scaleX() is the
        // signed scale already applied.
        double r = rot * sign(this->scaleX()) * std::numbers::pi / 180;
        if (_dataFlipX || (owner->isFlip && sign(scaleX) == sign(owner->currentScaleX()))) r = -r;
        setRotation(r);
    }
    _launch = runtime::toBoolean(_data.get("isLaunch"));
    if (runtime::toBoolean(_data.get("fadeIn"))) {
        // The fade-in works on the picture's alpha and the fade-out in draw on the effect's own,
        // so the two do not overwrite each other.
        _image->setAlpha(0);
        anim::Juggler::shared().tween(_image, 0.25)->fadeTo(1);
    }
}

EffectDisplay::~EffectDisplay() = default;

Value EffectDisplay::getBaseObject() {
    return Value::object({{"scaleX", Value(1)},
                          {"scaleY", Value(1)},
                          {"gox", Value(0)},
                          {"goy", Value(0)},
                          {"wFight", Value(0)},
                          {"mFight", Value(0)}});
}

// One key serves two purposes. The four style looks change the picture's mesh style and leave the
// blend mode alone; a name the renderer knows is set as blend mode; an absent or unknown name
// gives "screen".
void EffectDisplay::blendModeData(const Value& data) {
    Value bm = data.get("blendMode");
    std::optional<std::string> mode;
    if (!bm.isNullish()) mode = runtime::toString(bm);
    if (mode == _blendModeString) {
        if (!mode) setBlendMode("screen");
        return;
    }
    _blendModeString = mode;
    const std::string look = mode.value_or("");
    if (look == "changeColor2" || look == "changeColor") {
        std::optional<int> intensity;
        Value iv = data.get("intensityValue");
        if (!iv.isNullish()) intensity = runtime::toInt32(iv);
        applyStyleLook(*_image, look, runtime::toUint32(data.get("addColor")), intensity);
    } else if (!look.empty() && render::blendModeIndex(look) >= 0) {
        setBlendMode(look);
    } else if (look == "white" || look == "black") {
        applyStyleLook(*_image, look, 0, std::nullopt);
    } else {
        setBlendMode("screen");
    }
}

// Unlike in the constructor, the value is taken as final: neither scale nor facing is applied to
// it.
void EffectDisplay::hitX(int v) {
    _data.set("hitX", Value(v));
    _beHitData->moveX = v;
}

void EffectDisplay::hitY(int v) {
    _data.set("hitY", Value(v));
    _beHitData->moveY = v;
}

void EffectDisplay::gox(int v) {
    // Turns a speed per tick into one per 1/60 s step: at a rate of 24, a v of 10 becomes 4.
    _dqgox = v * _fps.rate() / 60;
    _data.set("dqgox", Value(_dqgox));
}

void EffectDisplay::goy(int v) {
    _dqgoy = v * _fps.rate() / 60;
    _data.set("dqgoy", Value(_dqgoy));
}

void EffectDisplay::continuousTime(double steps) {
    // A duration in 1/60 s steps becomes a count of the effect's own ticks, cut to a whole number,
    // because draw counts it down once a tick.
    _continuousTime = runtime::doubleToInt32(steps * (_fps.rate() / 60));
}

void EffectDisplay::onInit() {
    BodyDisplayObject::onInit();
    // Set here because weak_from_this is still empty while the constructor runs.
    _beHitData->source = weak_from_this();
    _skillData = std::make_unique<data::SkillXMLData>(_target, *this);
    // The first picture is frame 0: the limiter's first grant is spent here.
    _fps.due();
    if (_launch) {
        // launch divides by the picture's width, so the first frame's texture has to be in place
        // before it.
        updateActionTexture();
        launch();
    }
    onFrame();
    // The first step can already hit something and end the effect; dispose then resets _skillData,
    // which is dereferenced below.
    if (disposed()) return;
    updateBody();
    if (_skillData->hitEffect) _beHitData->hitEffect = *_skillData->hitEffect;
    lockBounds();
}

void EffectDisplay::onFrame() {
    // Null before onInit and after dispose, so a step in either state does nothing.
    if (!_skillData) return;
    auto o = owner();
    auto w = o ? o->world.lock() : world.lock();
    // A run model that returns true takes over the whole step, the hit stop countdown included.
    if (w && w->runModel && w->runModel->onEffectFrame(*this)) return;
    // Hit stop: a cardFrame of 3 makes the next three steps only count down, and the fourth moves
    // and strikes again.
    if (cardFrame > 0) {
        --cardFrame;
        return;
    }
    BodyDisplayObject::onFrame();
    if (disposed()) return;
    if (_body) {
        Vec2 p = _body->position();
        // These qualified calls skip any nearer override of the setters: here the body leads and
        // the picture follows it.
        KeyDisplayObject::setX(p.x);
        KeyDisplayObject::setY(p.y);
    }
    updateActionTexture();
    onFight();
    if (disposed() || !_lockActionName) return;
    // The body goes at once, while alpha drops by 0.5 a step, so an opaque effect is discarded on
    // the second such step. An owner that no longer exists counts as having left the action.
    if (!o || o->actionName() != *_lockActionName || o->isInjured()) {
        live = 0;
        removeBody();
        if (alpha() > 0) setAlpha(std::max(0.0, alpha() - 0.5));
        if (alpha() <= 0) discarded();
    }
}

void EffectDisplay::updateActionTexture() {
    if (_skillData) _skillData->updateActionTexture(_frame, *_image);
}

void EffectDisplay::onMove() {
    // A locked effect ignores gox and goy and is put back beside its owner each step; once the
    // owner is gone it stays where it is.
    if (isLockAction) {
        if (auto o = owner()) {
            setX(o->x() + _offsetX * sign(scaleX()));
            setY(o->y() + _offsetY);
        }
        return;
    }
    xMove(_dqgox * sign(scaleX()));
    yMove(_dqgoy);
}

void EffectDisplay::draw(bool force) {
    if (!_skillData || cardFrame > 0) return;
    // A forced draw does not ask the limiter, so it spends none of its grants.
    if (!force && !_fps.due()) return;
    // Opens the strike window again, so that bodies already hit can be hit once more. Ticks count
    // only after something was listed or striking was switched off: with an interval of 5 and
    // _tick at 0, the fifth such tick clears the list. An interval of 0 allows no repeat.
    if ((!_canStrike || !_targets.empty()) && _interval > 0 && ++_tick >= _interval) {
        _tick = 0;
        _canStrike = true;
        _targets.clear();
    }
    // Arriving on the last frame shows it once at full alpha before the fade starts.
    bool onLast = _frame >= _skillData->length - 1;
    if (!onLast) {
        ++_frame;
        updateBody();
    }
    // Once the extra time is used up, the effect plays on to its last frame and then loses 0.5
    // alpha a tick, so an opaque one is discarded on the second fading tick.
    if (_continuousTime <= 0) {
        if (!onLast) return;
        if (alpha() > 0) setAlpha(std::max(0.0, alpha() - 0.5));
        if (alpha() <= 0) {
            live = 0;
            removeBody();
            discarded();
        }
        return;
    }
    --_continuousTime;
    auto& sd = *_skillData;
    // The loop runs while time is left. With start 2 and end 5, reaching 5 sets the counter back
    // to 2 in the same tick, so the picture goes 2, 3, 4, 2.
    if (sd.start && sd.end && _frame >= *sd.end) _frame = *sd.start;
}

// Ends the effect at once instead of leaving it for onFrameAfter, so a caller must test disposed()
// before touching members again. The local reference keeps the object alive when the parent held
// the last one.
void EffectDisplay::discarded() {
    BodyDisplayObject::discarded();
    auto keep = weak_from_this().lock();
    removeFromParent(false);
    dispose();
}

void EffectDisplay::updateBody() {
    const data::SkillFrame* el = _skillData ? _skillData->currentXml : nullptr;
    // Comparing with _bodyXml makes an entry that covers several frames build its polygon once.
    // Without a living owner no polygon is built.
    if (!_unhit && el && el != _bodyXml && el->hasHitPoint && !role.expired()) {
        live = el->hitEffect;
        _interval = el->hurtInterval;
        _data.set("interval", Value(_interval));
        _canStrike = true;
        _targets.clear();
        _bodyXml = el;
        createBody(el->hitPoint);
        // A cardFrame in the effect's data wins over the frame's own, but a frame value of -1
        // leaves the hit stop as it was, whatever the data says.
        if (el->cardFrame != -1) _beHitData->cardFrame = _lockCardFrame > 0 ? _lockCardFrame : el->cardFrame;
        _beHitData->hitVibrationSize = runtime::toInt32(_data.get("hitVibrationSize"));
    } else if (_body && --live <= 0) {
        removeBody();
    }
}

void EffectDisplay::s9rect(const platform::display::Rectangle& grid) {
    _image->setScale9Grid(grid);
}

void EffectDisplay::launch() {
    double rot = rotation();
    Vec2 dir{std::cos(rot), std::sin(rot)};
    // A negative x scale mirrors the picture, so the beam points the opposite way to its rotation.
    if (scaleX() < 0) dir = {-dir.x, -dir.y};
    int distance = 8096;
    if (_body && _body->space()) {
        distance = ray(dir);
    } else if (auto* space = ownSpace()) {
        // No polygon yet: cast from the effect's place in its world.
        auto hit = space->rayCast({x(), y()}, dir, {CollisionGroup::ROLE, CollisionGroup::MASK_HIT_MAP});
        if (hit) distance = static_cast<int>(hit->distance);
    }
    // The beam reaches 64 past the point where the cast ended.
    distance += 64;
    // The picture's own width: the beam's length along its direction, whatever its rotation.
    double w = _image->width();
    // A distance of 500 over a width of 100 gives a scale of 5, or -5 when mirrored. A picture
    // without width gives 0, which becomes 0.1 so that the effect keeps some extent.
    double s = w > 0 ? sign(scaleX()) * distance / w : 0;
    setScaleX(s == 0 ? 0.1 : s);
    s9rect({30, 5, 47, 20});
}

void EffectDisplay::onBodyFilter(platform::physics::InteractionFilter& filter) {
    // onFight recognises other effects by this group and passes over them.
    filter.group = CollisionGroup::SKILL;
    filter.mask = _hitMap ? CollisionGroup::MASK_HIT_ROLE_AND_MAP : CollisionGroup::MASK_HIT_ROLE;
}

// The type asked for is ignored: an effect's body is always Dynamic.
void EffectDisplay::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType>) {
    BodyDisplayObject::createBody(vertices, BodyType::Dynamic);
    // Every polygon's body is tagged, not just one present when the data was read: a rebuilt or
    // reused body comes back with its tags cleared.
    if (_body) _body->userData.isThrough = _through;
}

void EffectDisplay::onFight() {
    if (!_canStrike || cardFrame > 0 || !_body) return;
    auto o = owner();
    if (!o) return;
    auto w = o->world.lock();
    if (!w || !w->physicsSpace()) return;
    // Shapes only of effects or only of terrain are never targets: the query passes over them
    // before its exact test, which near a crowd of effects is most of the work.
    constexpr physics::InteractionFilter kTargets{-1, ~(CollisionGroup::SKILL | CollisionGroup::MAP)};
    w->physicsSpace()->bodiesInBody(*_body, _found, kTargets);
    // By index: a hook may end the effect, which empties the list.
    for (size_t i = 0; i < _found.size(); ++i) {
        // A copy of the pointer, because a hit that disposes the effect clears _found while b is
        // still in use.
        std::shared_ptr<Body> b = _found[i];
        // Effects are never targets, whatever shape of theirs overlaps.
        if (auto& shapes = b->shapes();
            !shapes.empty() && shapes.front().filter.group == CollisionGroup::SKILL)
            continue;
        auto* victim = bodyOwner<BaseRole>(*b);
        auto* actor = victim ? nullptr : bodyOwner<DamageActor>(*b);
        // A role can be struck only through its hitBody, and the owner not at all; a body without
        // a role counts only if it belongs to a DamageActor.
        if (victim == o.get() || (victim ? victim->hitBody() != b : !actor)) continue;
        auto keep = b->userData.ref.lock();  // the owner lives through its hit
        if (!keep) continue;
        if (std::find(_targets.begin(), _targets.end(), b) != _targets.end()) continue;
        _targets.push_back(b);
        auto& hit = *_beHitData;
        hit.hitRectOf(*_body, *b);
        // One hit object serves each target in turn, so these values are written again for each.
        // They are percentages: a wFight of 150 gives 1.5.
        hit.armorScale = runtime::toNumber(_data.get("wFight")) / 100;
        hit.magicScale = runtime::toNumber(_data.get("mFight")) / 100;
        if (Value spark = _data.get("hitEffectName"); !spark.isNullish())
            hit.hitEffect = runtime::toString(spark);
        if (victim) {
            // Invulnerable roles and the owner's side stay listed: this polygon leaves them be.
            if (victim->isGod() || victim->troopid == o->troopid) continue;
            o->hitDataBuff(hit);
            victim->onBeHit(hit);
            // A hit that did not land starts no hit stop and does not use up a one-blow effect,
            // but the victim stays in _targets.
            if (!hit.lastIsHit) continue;
            // The effect and its owner freeze for the same number of steps. cardFrame is tested on
            // entry, so the other bodies found in this step can still be hit.
            cardFrame = o->cardFrame = hit.cardFrame;
            if (isABlow) _canStrike = false;
            onHitRole(*victim);
        } else {
            o->hitDataBuff(hit);
            if (isABlow) _canStrike = false;
            actor->onBeHit(DamageHit{o, hit.hitEffectName(), hit.hitRect});
        }
        // After a dispose _body is null, and the next round would dereference it.
        if (disposed() || !_canStrike) break;
    }
    _found.clear();
    // A one-blow effect is spent by the first hit that lands.
    if (isABlow && !_canStrike && !disposed()) discarded();
}

void EffectDisplay::dispose() {
    if (disposed()) return;
    role.reset();
    _targets.clear();
    // Emptying this list and clearing _canStrike also ends an onFight loop that is still running
    // when a hit leads here.
    _found.clear();
    _canStrike = false;
    removeBody();
    if (_beHitData) _beHitData->source.reset();
    if (_skillData) _skillData->discarded();
    _skillData.reset();
    _bodyXml = nullptr;
    _data = Value();
    // The shared juggler holds the fade-in tween and would go on changing the picture after this
    // effect is gone.
    if (_image) anim::Juggler::shared().removeTweens(_image.get());
    BodyDisplayObject::dispose();
}

void EffectDisplay::bind(runtime::Binding<EffectDisplay>& b) {
    b.inherit<BodyDisplayObject>();
    b.property("cardFrame", &EffectDisplay::cardFrame).property("pid", &EffectDisplay::pid);
    b.property("live", &EffectDisplay::live);
    // Bound through the setters, so a value written from outside is converted by the frame rate as
    // in the constructor.
    b.property(
        "gox", [](EffectDisplay& e) { return e.gox(); }, [](EffectDisplay& e, int v) { e.gox(v); });
    b.property(
        "goy", [](EffectDisplay& e) { return e.goy(); }, [](EffectDisplay& e, int v) { e.goy(v); });
    b.property(
        "continuousTime", [](EffectDisplay& e) { return e.continuousTime(); },
        [](EffectDisplay& e, double v) { e.continuousTime(v); });
    b.property(
        "unhit", [](EffectDisplay& e) { return e.unhit(); }, [](EffectDisplay& e, bool v) { e.unhit(v); });
    b.readonly("currentFrame", [](EffectDisplay& e) { return e.currentFrame(); });
    b.method("launch", &EffectDisplay::launch);
}

// Gives null, after a trace, when the name is empty or has no xml, so callers must test the
// result.
std::shared_ptr<EffectDisplay> EffectDisplay::makeSpark(const std::string& name, BaseRole* owner) {
    if (name.empty() || !core::DataCore::getXml(name)) {
        runtime::trace("特效资源缺失，跳过：", name);
        return nullptr;
    }
    auto fx = std::make_shared<EffectDisplay>(name, Value(), owner);
    // Set before the spark joins a world, so updateBody builds no polygon for it.
    fx->unhit(true);
    return fx;
}

// A plain object of the same fields: effects of one frame do not share their working values.
static Value copyObject(const Value& v) {
    if (!v.isObject()) return v;
    Value out = Value::object();
    for (auto& [k, val] : v.objectRef().entries()) out.set(k, val);
    return out;
}

static std::shared_ptr<EffectDisplay> makeEffect(const std::string& cls, const std::string& name,
                                                 const Value& data, BaseRole& owner, double sx, double sy) {
    auto self = roleOf(owner);
    auto& reg = runtime::ClassRegistry::global();
    // A registered class gets the arguments in the order of this class's constructor. An unknown
    // class, a failed creation or an owner without a shared_ptr falls through to a plain
    // EffectDisplay.
    if (self && cls != "qxgame.display.EffectDisplay" && reg.has(cls)) {
        Value args[] = {Value(name), data, Value(self), Value(sx), Value(sy)};
        if (auto fx = reg.create<EffectDisplay>(cls, runtime::Args(args, 5))) return fx;
        runtime::trace("特效类无法建立：" + cls);
    }
    return std::make_shared<EffectDisplay>(name, data, &owner, sx, sy);
}

// A buff's tick: its effect on the owner, somewhere on the upper half of its body, turned at
// random and as wide as the owner, following it and striking nothing.
static void showBuffEffect(buff::BuffRef& b) {
    auto owner = std::dynamic_pointer_cast<BaseRole>(b.currentRole());
    auto w = core::GameCore::currentWorld();
    if (!owner || !w || !b.effectActionName()) return;
    const std::string& name = *b.effectActionName();
    if (!core::DataCore::getXml(name)) {
        runtime::trace("特效资源缺失，跳过：", name);
        return;
    }
    int width = static_cast<int>(owner->width()), height = static_cast<int>(owner->height());
    auto& rnd = runtime::Random::global();
    Value data = EffectDisplay::getBaseObject();
    data.set("x", Value(rnd.range(-15, 15)));
    data.set("y", Value(-rnd.next() * height / 2));
    data.set("isLockAction", Value(true));
    // Passed in the data because addChild can already run onInit, whose first step would otherwise
    // be free to build a polygon.
    data.set("unhit", Value(true));
    auto fx = std::make_shared<EffectDisplay>(name, data, owner.get());
    fx->setRotation(rnd.range(0, 2 * std::numbers::pi));
    w->addChild(fx);
    fx->unhit(true);
    // Measured once started: its first frame, not the whole atlas picture, has the size.
    double shown = std::fabs(fx->width());
    if (shown > 0 && width > 0) {
        // Both axes get the same factor, which keeps the proportions: an owner 90 wide and a frame
        // 60 wide give 1.5. The width is read once, before the first scaling changes it.
        fx->setScaleX(fx->scaleX() * width / shown);
        fx->setScaleY(fx->scaleY() * width / shown);
    }
}

void registerEffectClasses() {
    runtime::ClassRegistry::global().add("qxgame.display.EffectDisplay", buildEffect<EffectDisplay>,
                                         "qxgame.display.BodyDisplayObject");
    buff::BuffRef::showEffect = showBuffEffect;
    data::RoleXMLData::spawnEffect = [](const std::string& cls, const std::string& name, const Value& fx,
                                        BaseRole& role, double sx, double sy) {
        auto w = role.world.lock();
        if (!w) return;
        auto effect = makeEffect(cls, name, copyObject(fx), role, sx, sy);
        w->addChild(effect);
        // Adding can run onInit and its first step, in which a one-blow effect may already hit and
        // end.
        if (effect->disposed()) return;
        Value findName = fx.get("findName");
        if (!findName.isNullish())
            effect->platform::display::DisplayObject::setName(runtime::toString(findName));
        // Index 0 puts the effect behind its siblings in the layer it landed in.
        if (runtime::toBoolean(fx.get("atbottom")))
            if (auto* layer = effect->parent()) layer->setChildIndex(effect.get(), 0);
        // This step comes on top of the one made in onInit; sparks and buff effects do not get it
        // here.
        effect->onFrame();
    };
    // The owner may be null: the spark then keeps its default place and runs at 24 fps.
    DamageActor::createSpark = [](const std::string& name, const std::shared_ptr<BaseRole>& owner) {
        return EffectDisplay::makeSpark(name, owner.get());
    };
}

}  // namespace qxgame::display
