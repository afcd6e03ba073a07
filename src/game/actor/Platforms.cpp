/*
 * Moves and switches the solid and decorative objects of a map, from toppling bridges, rotors and
 * crumbling steps to levers, gates, breakable walls, bounce flowers and the notice board. They set
 * themselves up in onInit, and the moving ones advance in onFrame, several of them by reading role
 * contacts from their bodies. Bridge and rotor align body and picture by hand. A lever passes its
 * current state to its target's onSwitch on each frame. Bridges, levers and rotors store their
 * state under save keys and walls use a story flag, which onInit reads back.
 */
#include "game/actor/Platforms.hpp"

#include <cmath>

#include "game/actor/ObjectHelpers.hpp"
#include "game/data/Game.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/ActorPolt.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/style/Styles.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::actor {

using namespace objects;
using platform::anim::Juggler;
using platform::runtime::numberToString;
using platform::runtime::Value;
namespace keys = data::keys;

namespace {
constexpr double kDeg = M_PI / 180;

std::string atPosition(const Actor& a) {
    // The position is part of the key, so an object placed elsewhere finds no earlier record, and
    // the key must be built from the same coordinates when saving and loading.
    return a.getPointLockName() + "_" + numberToString(a.x()) + "_" + numberToString(a.y());
}

// The normal of a contact seen from the body toward the other one.
Vec2 normalFrom(const Body& body, const platform::physics::Contact& c) {
    return c.body1.get() == &body ? c.normal : Vec2{-c.normal.x, -c.normal.y};
}

}  // namespace

// ---- Bridge ----

void Bridge::onInit() {
    Actor::onInit();
    platform::display::DisplayObject::setName("bridge");
    isTouch(true);
    // A bridge already toppled in the save lies down at once, without the tween.
    if (checkIsChange()) setRotation(_dir != "right", false);
}

void Bridge::onTouchBegin(const platform::display::Touch& t) {
    _start = {t.globalX, t.globalY};
    _move = _start;
}

void Bridge::onTouchMove(const platform::display::Touch& t) {
    _move = {t.previousGlobalX, t.previousGlobalY};
}

void Bridge::onTouchEnd(const platform::display::Touch&) {
    // Any value but "right" means left.
    if (_dir != "right") {
        // The swipe must go the bridge's own way by more than 50: from 200 to 140 topples it left,
        // from 200 to 150 does nothing.
        if (_start.x - _move.x > 50) setRotation(true, true);
    } else if (_move.x - _start.x > 50) {
        setRotation(false, true);
    }
}

void Bridge::setRotation(bool isLeft, bool isTween) {
    // A bridge falls once. The flag is set before the tween starts, so a later swipe cannot begin
    // a second fall.
    if (_toppled) return;
    _toppled = true;
    isCanHit(true);
    isThrough(true);
    markPoint();
    double to = (isLeft ? -92 : 92) * kDeg;
    if (!isTween) {
        Actor::setRotation(to);
        if (_body) _body->setRotation(to);
        return;
    }
    auto t = Juggler::shared().tween(sharedOf(this), 1, "easeInOut");
    t->animate("rotation", to);
    t->onUpdate = [this] {
        // The tween turns only the display, so the body has to be given the angle at each update.
        if (_body) _body->setRotation(rotation());
    };
}

void Bridge::onFrame() {
    Actor::onFrame();
    if (!_toppled || _mushrooms || !_body) return;
    bool touched = false;
    forRoleContacts(*_body, [&](BaseRole&, const auto&) { touched = true; });
    if (touched) showMushroom();
}

void Bridge::showMushroom() {
    // Set before the atlas test, so a missing atlas is not tried again on every contact.
    _mushrooms = true;
    if (!_atlas) return;
    bool left = _dir != "right";
    const char* names[] = {"forest_mushroom02.png", "forest_mushroom01.png"};
    const double grow[] = {1.5, 1.1};
    for (int i = 0; i < 2; ++i) {
        auto texture = _atlas->getTexture(names[i]);
        if (!texture) continue;
        auto m = platform::display::Image::create(texture);
        m->setPivotX(m->width() / 2);
        m->setPivotY(m->height());
        m->setScaleX(0.01);
        m->setScaleY(0.01);
        // Undoes the bridge's tilt: -92 plus 90 leaves -2 degrees, nearly upright.
        m->setRotation((left ? 90 : -90) * kDeg);
        m->setX(left ? 30 : 10);
        m->setY(i == 0 ? 150 : (left ? 120 : 175));
        addChild(m);
        Juggler::shared().tween(m, grow[i], "easeIn")->animate("scaleX", 0.5).animate("scaleY", 0.5);
    }
}

std::string Bridge::curTargetName() const {
    return atPosition(*this);
}

bool Bridge::checkIsChange() const {
    Value list = keys::changeBridgeList.get();
    if (!list.isArray()) return false;
    std::string name = curTargetName();
    for (auto& v : list.arrayRef())
        if (v.isString() && v.asString() == name) return true;
    return false;
}

void Bridge::markPoint() {
    // Keeps each name in the list once, also when a saved bridge is laid down again by onInit.
    if (checkIsChange()) return;
    Value list = keys::changeBridgeList.ensure();
    list.arrayRef().push_back(Value(curTargetName()));
    keys::changeBridgeList.set(list);
}

void Bridge::bind(platform::runtime::Binding<Bridge>& b) {
    b.inherit<Actor>();
    b.property(
        "dir", [](Bridge& a) { return a.dir(); }, [](Bridge& a, std::string v) { a.dir(v); });
    b.readonly("checkIsChange", [](Bridge& a) { return a.checkIsChange(); });
    b.readonly("curTargetName", [](Bridge& a) { return a.curTargetName(); });
    b.method("showMushroom", &Bridge::showMushroom).method("markPoint", &Bridge::markPoint);
}

// ---- Rotor ----

void RotateActore::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type) {
    SwitchDisplay::createBody(vertices, type);
    // A rebuilt body brings a new blade; the old one must leave first or both would stay in the
    // space.
    if (_blade) removeBody(_blade.get());
    _blade = Body::create(BodyType::Kinematic);
    for (double deg : {-30.0, -150.0, -270.0}) {
        // Turns a bar lying 60 to 180 from the hub into each of three directions 120 degrees
        // apart. The corner (60, -10) at -30 degrees lands near (47, -38.7).
        double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
        std::vector<Vec2> bar;
        for (Vec2 p : {Vec2{60, -10}, Vec2{180, -10}, Vec2{180, 6}, Vec2{60, 6}})
            bar.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
        _blade->addShape(platform::physics::Shape::polygon(bar));
    }
    _blade->setPosition({x(), y()});
    _blade->setRotation(rotation());
    ownBody(*_blade);
    if (auto* space = ownSpace()) space->add(_blade);
}

void RotateActore::onInit() {
    SwitchDisplay::onInit();
    requireBody(*this);
    isCanHit(true);
    isThrough(false);
    std::string key = getPointLockName();
    if (keys::rotationRunning(key).get()) isRuning = true;
    double r = keys::rotation(key).get();
    // A stored 0 leaves the body at the angle it was placed with.
    if (r != 0 && _body) _body->setRotation(r);
}

void RotateActore::onFrame() {
    if (!_body) return;
    if (isRuning) {
        _body->setAngularVelocity(_speed);
        double r = _body->rotation();
        // The sign of the speed picks the side on which the target counts as passed. With a NaN
        // target both comparisons are false, so the rotor keeps turning. The velocity set above
        // lasts until the next frame sets it to 0.
        if (_speed > 0 ? r > _target : r < _target) isRuning = false;
    } else {
        _body->setAngularVelocity(0);
    }
    double r = _body->rotation();
    Actor::setRotation(r);
    if (!_blade) return;
    // The world turns the owner to each of its live bodies after the step: both turn alike.
    _blade->setRotation(r);
    _blade->setAngularVelocity(_body->angularVelocity());
    auto h = hero(*this);
    if (!h) return;
    bool hit = false;
    forRoleContacts(*_blade, [&](BaseRole& role, const platform::physics::Contact& c) {
        // The hero may touch several bars in one frame, and hit limits that to one dose of damage.
        if (&role != h.get() || hit) return;
        hit = true;
        // A negative x means the hero is left of the blade, so it is turned right, toward it.
        face(role, normalFrom(*_blade, c).x < 0);
        hurt(role, share(role, 0.05));
        sound("20_bushes_hurt");
    });
}

void RotateActore::onSwitch(bool open) {
    // Moves the target on by one switch angle in the direction of turning, from the previous
    // target rather than the present angle, so an overshoot does not build up.
    _target += _speed < 0 ? -_switchAng : _switchAng;
    isRuning = open;
}

void RotateActore::isAutoRuning(bool on) {
    isRuning = on;
    // NaN stands for no end; switching off makes the present angle the target.
    _target = on ? std::nan("") : rotation();
}

void RotateActore::saveState() {
    std::string key = getPointLockName();
    keys::rotation(key).set(_body ? _body->rotation() : rotation());
    keys::rotationRunning(key).set(isRuning);
}

void RotateActore::dispose() {
    if (disposed()) return;
    if (_blade) removeBody(_blade.get());
    _blade = nullptr;
    SwitchDisplay::dispose();
}

void RotateActore::bind(platform::runtime::Binding<RotateActore>& b) {
    b.inherit<SwitchDisplay>();
    b.property("isRuning", &RotateActore::isRuning);
    b.property(
        "isAutoRuning", [](RotateActore& a) { return a.isRuning; },
        [](RotateActore& a, bool v) { a.isAutoRuning(v); });
    b.property(
        "speed", [](RotateActore& a) { return a.speed(); }, [](RotateActore& a, double v) { a.speed(v); });
    b.property(
        "switchAng", [](RotateActore& a) { return a.switchAngle() / kDeg; },
        [](RotateActore& a, double v) { a.switchAng(v); });
    b.method("saveState", &RotateActore::saveState);
}

// ---- Crumbling step ----

void DisappearStep::onFrame() {
    MoveSteps::onFrame();
    if (!_body) return;
    auto* space = ownSpace();
    // A hidden step's body is out of the space but kept in _body, so the missing space marks the
    // hidden phase.
    bool inWorld = _body->space() != nullptr;
    if (inWorld && _hiddenTime != 0) {
        if (!_counting) {
            forRoleContacts(*_body, [&](BaseRole& r, const platform::physics::Contact& c) {
                // Starts only under a role that stands on top: the normal must point up within
                // about 26 degrees, and a jumping role does not count.
                if (!_counting && normalFrom(*_body, c).y < -0.9 && !r.isJump()) {
                    _counting = true;
                    // A hiddenTime of 2 gives 120; the step vanishes when the count falls below
                    // zero, on the 121st frame after this one.
                    _count = _hiddenTime * 60;
                }
            });
        } else if (--_count < 0) {
            _body->space()->remove(*_body);
            _visible = false;
            // With showTime 0 no return is counted, and the step stays gone.
            _counting = _showTime != 0;
            if (_counting) _count = _showTime * 60;
        }
    } else if (!inWorld && _showTime != 0 && _counting) {
        if (--_count < 0) {
            if (space) space->add(_body);
            _visible = true;
            _counting = false;
        }
    }
    double goal = _visible ? 1 : 0;
    // The body leaves or returns at once, while the picture follows by a tenth of the gap per
    // frame: 1, 0.9, 0.81.
    setAlpha(alpha() + (goal - alpha()) / 10);
}

void DisappearStep::bind(platform::runtime::Binding<DisappearStep>& b) {
    b.inherit<MoveSteps>();
    b.property(
        "hiddenTime", [](DisappearStep& s) { return s.hiddenTime(); },
        [](DisappearStep& s, int v) { s.hiddenTime(v); });
    b.property(
        "showTime", [](DisappearStep& s) { return s.showTime(); },
        [](DisappearStep& s, int v) { s.showTime(v); });
}

// ---- Lever ----

void OneSwitchDisplay::onInit() {
    BaseSwitch::onInit();
    double placedX = x();
    // The saved state is keyed by position, so this shift has to come before curState reads it.
    // placedX lets the handle still be placed from the original x.
    setX(x() + width() / 2);
    if (auto* layer = parent() ? parent()->asContainer() : nullptr; layer && !targetName().empty()) {
        _handle = std::make_shared<Actor>(targetName(), 24);
        _handle->world = world;
        _handle->setX(placedX + 20);
        _handle->setY(y() + 6);
        layer->addChild(_handle);
        _handle->gotoAndStop(26);
    }
    _isOpen = curState();
    setHandle(_isOpen);
}

void OneSwitchDisplay::onFrame() {
    BaseSwitch::onFrame();
    // Repeats the state each frame, so a target found late or still moving gets it too.
    if (auto target = getSwitchDisplay()) target->onSwitch(_isOpen);
}

void OneSwitchDisplay::onPoltEvent() {
    _isOpen = !_isOpen;
    setHandle(_isOpen);
    setState(_isOpen);
}

void OneSwitchDisplay::setHandle(bool open) {
    if (_handle) _handle->setRotation((open ? -20 : 20) * kDeg);
    sound("event_switch");
}

std::string OneSwitchDisplay::curTagName() const {
    return atPosition(*this);
}

bool OneSwitchDisplay::curState() const {
    Value list = keys::switchStateList.get();
    // No saved list, or no entry for this lever, reads as closed.
    return list.isObject() && platform::runtime::toBoolean(list.get(curTagName()));
}

void OneSwitchDisplay::setState(bool open) {
    Value list = keys::switchStateList.ensure();
    list.set(curTagName(), Value(open));
    keys::switchStateList.set(list);
}

void OneSwitchDisplay::dispose() {
    if (disposed()) return;
    if (_handle) {
        _handle->removeFromParent(false);
        _handle->dispose();
        _handle = nullptr;
    }
    BaseSwitch::dispose();
}

void OneSwitchDisplay::bind(platform::runtime::Binding<OneSwitchDisplay>& b) {
    b.inherit<BaseSwitch>();
    b.readonly("curState", [](OneSwitchDisplay& s) { return s.curState(); });
    b.readonly("curTagName", [](OneSwitchDisplay& s) { return s.curTagName(); });
    b.method("setHandle", &OneSwitchDisplay::setHandle).method("setState", &OneSwitchDisplay::setState);
}

// ---- Pressure plate and gate ----

void ScaleYSwitch::onInit() {
    MoveSwitch::onInit();
    if (auto& picture = display()) {
        picture->setPivotX(0);
        // With the pivot at the bottom edge, and y lowered by the same height to keep the picture
        // in place, the plate flattens onto its base.
        picture->setPivotY(picture->height());
        picture->setY(picture->y() + picture->height());
    }
}

void ScaleYSwitch::onFrame() {
    MoveSwitch::onFrame();
    if (auto& picture = display()) {
        double goal = _isOpen ? 0.1 : 0.4;
        picture->setScaleY(picture->scaleY() + (goal - picture->scaleY()) / 5);
    }
}

void Fence::onInit() {
    SwitchDisplay::onInit();
    requireBody(*this);
    // Zero means not set and is replaced by the placed height.
    if (on_y == 0) on_y = y();
    if (off_y == 0) off_y = y();
    isCanHit(true);
}

void Fence::onSwitch(bool open) {
    double goal = open ? on_y : off_y;
    double at = _body ? _body->position().y : y();
    // At the goal the gate stops; otherwise yMove gets half the remaining way, so from 300 to 100
    // it is -100 and shrinks as the gate nears.
    if (at == goal) {
        yMove(0);
        return;
    }
    yMove((goal - at) / 2);
}

void Fence::bind(platform::runtime::Binding<Fence>& b) {
    b.inherit<SwitchDisplay>();
    b.property("on_y", &Fence::on_y).property("off_y", &Fence::off_y);
}

// ---- Breakable wall ----

void Wood::onInit() {
    MoveSteps::onInit();
    requireBody(*this);
    isThrough(false);
    auto& flags = data::storyFlags();
    setShow(!(flags.hasEvent && flags.hasEvent(getSaveName())));
}

std::string Wood::getSaveName() const {
    return qxgame::display::poltMapName(world.lock().get()) + "_" + getName() + "已炸";
}

void Wood::boom() {
    auto& flags = data::storyFlags();
    // Records the flag that onInit reads; the picture and body are not changed here.
    if (flags.addEvent) flags.addEvent(getSaveName());
}

void Wood::bind(platform::runtime::Binding<Wood>& b) {
    b.inherit<MoveSteps>();
    b.method("boom", &Wood::boom).method("getSaveName", &Wood::getSaveName);
}

// ---- Bounce flower and decorations ----

void LuminousActor::onInit() {
    Actor::onInit();
    if (auto& picture = display()) picture->setStyle(std::make_shared<qxgame::style::AlphaStyle>());
}

void JumpSpriteHead::onInit() {
    LuminousActor::onInit();
    requireBody(*this);
    isCanHit(true);
    isThrough(true);
    if (auto& picture = display()) {
        // Centres the pivot so that squash works about the middle, and moves the picture by the
        // same half size so that it stays in place.
        picture->setPivotX(picture->width() / 2);
        picture->setPivotY(picture->height() / 2);
        picture->setX(picture->x() + picture->width() / 2);
        picture->setY(picture->y() + picture->height() / 2);
        // Kept because squash returns to these values; reading the scale during a squash would
        // give a squeezed one.
        _scaleX = picture->scaleX();
        _scaleY = picture->scaleY();
    }
}

void JumpSpriteHead::onFrame() {
    LuminousActor::onFrame();
    if (!_body) return;
    forRoleContacts(*_body, [&](BaseRole& r, const platform::physics::Contact& c) {
        if (c.ignored) return;
        if (r.isLock()) r.breakAction();
        // The flower's vertical scale sets the jump: 0.75 gives 22.5, cut to 22.
        r.jump(static_cast<int>(30 * scaleY()), true);
        sound("event_flower");
        squash(display(), _scaleX, _scaleY);
    });
}

LightSprite::LightSprite(const std::string& target, int fps) : Actor(target, fps) {
    if (auto& picture = display()) picture->setStyle(std::make_shared<qxgame::style::AlphaStyle>());
}

void LightSprite::onInit() {
    Actor::onInit();
    auto& rnd = platform::runtime::Random::global();
    _spotX = x();
    _spotY = y();
    _r1 = static_cast<int>(10 + 50 * rnd.next());
    _r2 = static_cast<int>(10 + 50 * rnd.next());
}

void LightSprite::onFrame() {
    double gx = _spotX + std::cos(_a) * _r1, gy = _spotY + std::sin(_a) * _r2;
    setX(std::trunc(x() + (gx - x()) / 5));
    setY(std::trunc(y() + (gy - y()) / 5));
    // A full circle takes about 251 frames, as 2 pi divided by 0.025 is 251.3.
    _a += 0.025;
}

// ---- Notice board ----

void Board::onInit() {
    Actor::onInit();
    auto& sdk = data::Game::zarpsdk;
    bool review = sdk && sdk->isReview();
    platform::display::TextFormat format;
    format.size = 15;
    format.bold = true;
    _text = platform::display::TextField::create(
        width(), height() * 2 / 3, review || !sdk ? "" : sdk->getOnlineString("brand", "").value_or(""),
        format);
    _text->setX(3);
    _text->setY(5);
    addChild(_text);
    isTouch(true);  // the news opens also when the red point's picture is missing
    auto texture = qxgame::core::DataCore::getTexture("noticePoint");
    if (!texture) return;
    _point = platform::display::Image::create(texture);
    _point->setScaleX(0.7);
    _point->setScaleY(0.7);
    // Pivot at the lower right corner, so the pulse grows up and to the left.
    _point->setPivotX(_point->width());
    _point->setPivotY(_point->height());
    _point->setX(width());
    _point->setY(10);
    _point->setVisible(!review && data::Game::isShowNoticePoint);
    addChild(_point);
    auto pulse = Juggler::shared().tween(_point, 0.5);
    pulse->animate("scaleX", 0.85).animate("scaleY", 0.85);
    pulse->repeatCount = 0;
}

void Board::onTouchEnd(const platform::display::Touch& t) {
    auto& sdk = data::Game::zarpsdk;
    if (!sdk || sdk->isReview() || !hitTest(t.getLocation(this))) return;
    if (_point) _point->setVisible(false);
    sdk->openAnnouncement();
    sdk->log("openAnnouncement()");
    // Static, so boards built later also start without the red point.
    data::Game::isShowNoticePoint = false;
}

}  // namespace game::actor
