/*
 * Adds ladders, boxes, looks and weapon skills to the base role. onMove gathers the body's
 * contacts once, and the ladder state and the climbing both work from that result; onFrame applies
 * its own rule for ending a climb, chains strikes and uses up thrown props. The equipped item
 * decides the armature, the bonus and which skills may play, so updateRoleState() has to run after
 * the equipment changes. Delayed calls hold weak pointers, as the hero may be gone when they fire.
 */
#include "game/role/GQQRole.hpp"

#include <cmath>

#include "game/actor/Box.hpp"
#include "game/actor/Ladder.hpp"
#include "game/buff/IgnoreEnemy.hpp"
#include "game/buff/SkinAttrData.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/buff/AttributeChangeBuff.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/display/MoveSteps.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

namespace game::role {

using game::data::Game;
using platform::runtime::Value;
using qxgame::display::Actor;
using qxgame::display::bodyOwner;

namespace {
const std::string kClimb = "爬", kThrow = "丢", kDie = "死亡", kWater = "掉水里";
const std::string kAttack = "普通攻击", kAirAttack = "空中攻击", kLift = "提砍", kThird = "三砍";

game::actor::Ladder* ladderOf(const qxgame::display::Body& b) {
    return dynamic_cast<game::actor::Ladder*>(bodyOwner<Actor>(b));
}
}  // namespace

GQQRole::GQQRole(const std::string& roleTarget, int x, int y,
                 const std::shared_ptr<qxgame::display::World>& w, int fps, double scale, int troop,
                 std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : GameRole(roleTarget, x, y, w, fps, scale, troop, attr) {
    if (attr) {
        // Attribute data that already carries the skin buff keeps it, so a hero built again on the
        // same data does not stack a second one.
        skinBuff = attr->hasBuff<buff::SkinAttrData>();
        if (!skinBuff) {
            skinBuff = std::make_shared<buff::SkinAttrData>(std::weak_ptr<platform::runtime::HostObject>());
            attr->pushBuff(skinBuff, 1, true);
            // The new bonus may have cut the hit points to a maximum not yet raised by it.
            int32_t hp = attr->hp();
            std::weak_ptr<qxgame::data::RoleAttributeData> weak = attr;
            platform::anim::Juggler::shared().delayedCall(
                [weak, hp] {
                    if (auto a = weak.lock()) a->hp(hp);
                },
                1.0 / 60);
        }
    }
    fadeArray = {"受伤", "降落", "待机", "跳跃"};
    if (roleXmlData()) _baseArmature = _look = roleXmlData()->targetName;
}

// ---- the look ----

std::string GQQRole::armatureOf(const std::string& id) {
    // The numbers do not run in step: 2004 gives gqq4 and 2005 gives gqq3. Other ids, the empty
    // one included, give gqq1.
    if (id == "2003") return "gqq2";
    if (id == "2004") return "gqq4";
    if (id == "2005") return "gqq3";
    return "gqq1";
}

void GQQRole::updateRoleState() {
    canFadeIn = false;
    curEquipId = Game::equipData ? Game::equipData->curEquipId() : "";
    std::string armature = armatureOf(curEquipId);
    int skin = Game::gqqSkin();
    // Item 2003 with skin 2 gives "gqq2_2"; skin 0 gives plain "gqq2". Actions are looked up under
    // the plain name, so skins share them.
    std::string look = skin > 0 ? armature + "_" + std::to_string(skin) : armature;
    // A look that cannot be built keeps the one shown.
    auto& factory = qxgame::core::DataCore::_factory;
    if (!factory || !factory->hasArmature(look)) {
        qxgame::log("主角外观缺失，保留当前外观", look);
    } else if (!hasActionsFor(armature)) {
        qxgame::log("主角动作缺失，保留当前外观", armature);
    } else if (look != _look) {
        createRole(armature, look);
        // Recorded only after the rebuild, so _look names what is shown, and a look refused above
        // is tried again on the next call.
        _look = look;
    }
    // Runs even when the old look was kept, because the bonus follows the equipped item and not
    // the picture.
    updateAttackUp();
    auto w = world.lock();
    if (w && w->state()) data::hooks().updateHead();
}

// Tries the armature the role was built with, then an action node in the role's own XML, then the
// loaded role assets. A missing pugixml child yields an empty node that tests false, so the
// chained lookups need no checks between them.
bool GQQRole::hasActionsFor(const std::string& armature) const {
    if (armature == _baseArmature) return true;
    auto* x = roleXmlData().get();
    if (x && x->xml() && x->xml()->document_element().child(armature.c_str()).child("action")) return true;
    auto roles = qxgame::core::DataCore::assetsMap ? qxgame::core::DataCore::assetsMap->roles : nullptr;
    return roles && roles->getXmlData(armature);
}

void GQQRole::updateAttackUp() {
    if (!attribute) return;
    auto change = std::make_shared<qxgame::data::RoleAttributeData>();
    double power = 0;
    if (Game::equipData) power += Game::equipData->getEquipAttr(curEquipId).attackOrZero();
    if (Game::bagData) power += platform::runtime::toNumber(Game::bagData->getRoleTitle().get("attack"));
    // Set before the menu bonuses, which add to what is already there. Each menu value is cut to a
    // whole number on its own: power 12 and a menu power of 3.9 make 15.
    change->setValue("power", static_cast<int32_t>(power));
    if (Game::menuData) {
        Value menus = Game::menuData->getCurMenuAttr();
        if (menus.isObject())
            for (auto& [key, v] : menus.objectRef().entries())
                change->setValue(
                    key, change->getValue(key) + static_cast<int32_t>(platform::runtime::toNumber(v)));
    }
    auto b = std::make_shared<qxgame::buff::AttributeChangeBuff>("gqqBuff", weak_from_this(), -1, change);
    attribute->pushBuff(b, 1, true);
}

// ---- set-up ----

void GQQRole::onInit() {
    GameRole::onInit();
    updateRoleState();
    auto w = world.lock();
    std::string map = w ? w->targetName() : "";
    // On these maps isKeyDown() reports W as held, so a hero who arrives on a ladder goes on
    // climbing unaided. The callback below ends this 0.05 seconds after it finds a ladder.
    virtualW = map == "crab" || map == "volcano3" || map == "noodles3";
    std::weak_ptr<platform::runtime::HostObject> weak = weak_from_this();
    platform::anim::Juggler::shared().delayedCall(
        [weak] {
            auto self = std::dynamic_pointer_cast<GQQRole>(weak.lock());
            if (!self || self->disposed() || !self->_body) return;
            for (auto& c : self->_body->contacts()) {
                auto& other = c.body1.get() == self->_body.get() ? c.body2 : c.body1;
                auto* ladder = other ? ladderOf(*other) : nullptr;
                if (!ladder) continue;
                self->_isClimb = self->_climbFresh = true;
                auto b = ladder->bounds();
                self->setX(b.x + b.width / 2);
                self->runLockAction(kClimb);
                platform::anim::Juggler::shared().delayedCall(
                    [weak] {
                        if (auto s = std::dynamic_pointer_cast<GQQRole>(weak.lock())) s->virtualW = false;
                    },
                    0.05, self.get());
                auto world = self->world.lock();
                // y grows downward, so this is the upper half: on a map 600 high, a hero at y 100
                // is put at 150, while one at 400 stays.
                if (world && world->map() && self->y() < world->map()->getHeight() / 2.0)
                    self->setY(self->y() + 50);
            }
        },
        1.0 / 60, this);
}

bool GQQRole::isKeyDown(uint32_t key) const {
    if (key == 87 && virtualW) return true;
    return GameRole::isKeyDown(key);
}

// ---- moving: boxes and ladders ----

void GQQRole::readContacts() {
    // Everything read from contacts is reset first, so a ladder or box left behind in the last
    // step cannot linger.
    _ladders.clear();
    _curLadder = nullptr;
    _onTerrain = false;
    isPushBox = false;
    if (!_body) return;
    _body->contacts(_contacts);
    for (auto& c : _contacts) {
        bool mineFirst = c.body1.get() == _body.get();
        auto& other = mineFirst ? c.body2 : c.body1;
        if (!other) continue;
        if (auto* ladder = ladderOf(*other)) {
            auto l = std::static_pointer_cast<actor::Ladder>(ladder->shared_from_this());
            bool seen = false;
            for (auto& t : _ladders) seen = seen || t.lock() == l;
            // One ladder can appear in several contacts but is listed once. _curLadder ends up as
            // the ladder of the last ladder contact.
            if (!seen) _ladders.push_back(l);
            _curLadder = l;
            continue;
        }
        if (other->userData.kind & qxgame::display::BodyOwner::Level ||
            dynamic_cast<qxgame::display::MoveSteps*>(bodyOwner<Actor>(*other)))
            _onTerrain = true;
        // A mostly sideways normal means the hero is against the box's side: (0.9, 0.4) counts as
        // pushing, (0, 1), standing on it, does not.
        if (dynamic_cast<actor::Box*>(bodyOwner<Actor>(*other)) &&
            std::fabs(c.normal.x) > std::fabs(c.normal.y))
            isPushBox = true;
    }
    _contacts.clear();  // keeps no body alive past the step
}

void GQQRole::onMove() {
    GameRole::onMove();
    if (_actionName == kDie && isJump()) {  // drops straight down, faster each step
        // getCurrentMoveSpeedPoint() returns jumpMath as its y during this fall, so from 0 the
        // hero drops 0.8 px, then 1.6, then 2.4.
        --jumpMath;
        yMove(-0.8 * getCurrentMoveSpeedPoint().y);
    }
    if (_isClimb) {
        // Repeated on each climbing step, so neither a leftover jump nor gravity pulls the hero
        // off the ladder.
        jumpMath = 0;
        lastTimeX = 0;
        if (_body) _body->setGravityScale(0);
    }
    readContacts();
    bool touched = !_ladders.empty();
    // Touching a ladder moves NO to YES, and losing it moves YES to OUT. OUT returns to NO only
    // once the hero is no longer in a jump, so a ladder brushed in the same jump is not caught.
    if (_ladderState == LADDER_NO)
        _ladderState = touched ? LADDER_YES : LADDER_NO;
    else if (_ladderState == LADDER_YES)
        _ladderState = touched ? LADDER_YES : LADDER_OUT;
    else if (!isJump())
        _ladderState = LADDER_NO;
    if (_ladderState == LADDER_YES && _actionName != kAirAttack) climbLadder();
    // Climbed past a ladder's end the body touches nothing and would hang there for good.
    if (_isClimb && !touched && !_climbFresh) _isClimb = false;
}

void GQQRole::climbLadder() {
    if (!isCanHit() && _onTerrain) isCanHit(true);
    bool w = isKeyDown(87), s = isKeyDown(83);
    auto centre = [](const actor::Ladder& l) {
        auto b = const_cast<actor::Ladder&>(l).bounds();
        return b.x + b.width / 2;
    };
    // Needs the hero within 20 px of the ladder's middle: a ladder at x 100, 40 wide, accepts x
    // from 100 to 140. A running descent goes on without a key, while a fresh grab waits until the
    // jump no longer rises.
    if ((_descent > 0 || ((w || s) && jumpMath <= 0)) && _curLadder &&
        std::fabs(x() - centre(*_curLadder)) <= 20) {
        if (w) {
            // Not null here: _curLadder keeps one of the listed ladders alive, so getCurLadder()
            // has at least its fallback.
            auto l = getCurLadder(87);
            auto b = l->bounds();
            double feet = y();
            // For a ladder from y 200 to 500, W works with the feet between 170 and 510, but a
            // climb starts only below 230. That keeps a hero standing at the top from being caught
            // again.
            if (feet >= b.y - 30 && feet <= b.y + b.height + 10) {
                if (!_isClimb) {
                    if (feet > b.y + 30) {
                        _isClimb = _climbFresh = true;
                        setX(centre(*l));
                        yMove(-10);
                        RefRole::xMove(0);
                    }
                } else {
                    yMove(-3);
                    RefRole::xMove(0);
                }
            } else {
                _isClimb = false;
            }
        } else if (s && _descent <= 0 && !_isClimb) {
            auto l = getCurLadder(83);
            auto b = l->bounds();
            double feet = y();
            if (_onTerrain && isCanHit() && feet >= b.y - 10 && feet <= b.y + b.height - 30) isCanHit(false);
            _isClimb = _climbFresh = true;
            if (!isCanHit()) {
                setX(centre(*l));
                setY(y() - 3);
                if (_dbody) _dbody->setPosition({x(), y()});
                jump(0);
                RefRole::xMove(0);
                // The next three steps sink 3 px each even if S is let go, which carries the hero
                // past the floor at the ladder's top; holding W interrupts this.
                _descent = 3;
            }
        } else {
            if (_descent > 0) {
                // Needed on each of these steps, since the start of this method sets the flag back
                // to true while terrain is touched.
                isCanHit(false);
                _isClimb = true;
                --_descent;
            }
            yMove(3);
            RefRole::xMove(0);
        }
    } else if (_isClimb) {
        // With no usable key or ladder, a climbing hero hangs still.
        RefRole::xMove(0);
        yMove(0);
    }
}

// For S, takes the ladder with the lowest top among those starting below the feet. Otherwise it
// wants one that spans the feet and reaches more than 10 px below them, and takes the highest top:
// with feet at 300, a ladder from 100 to 350 beats one from 200 to 350. If none fits, the newest
// live contact is returned.
std::shared_ptr<actor::Ladder> GQQRole::getCurLadder(uint32_t key) const {
    std::shared_ptr<actor::Ladder> best, last;
    double feet = y();
    for (auto it = _ladders.rbegin(); it != _ladders.rend(); ++it) {
        auto l = it->lock();
        if (!l) continue;
        if (!last) last = l;
        auto b = l->bounds();
        if (key == 83) {
            if (b.y > feet && (!best || b.y > best->bounds().y)) best = l;
        } else if (b.y < feet && b.y + b.height > feet + 10 && (!best || b.y < best->bounds().y)) {
            best = l;
        }
    }
    return best ? best : last;
}

// ---- the step ----

void GQQRole::turnToHeldKey() {
    if (isKeyDown(65))
        face(true);
    else if (isKeyDown(68))
        face(false);
}

void GQQRole::onFrame() {
    GameRole::onFrame();
    if (skinBuff) skinBuff->update();
    // A climb that began in this step still stands where it began: the rule waits one step.
    if (_body && parent() && !_climbFresh) {
        _body->contacts(_contacts);
        // An empty list decides nothing here; onMove has its own rule for a climber who touches
        // nothing.
        if (!_contacts.empty()) {
            bool ladder = false;
            for (auto& c : _contacts) {
                auto& other = c.body1.get() == _body.get() ? c.body2 : c.body1;
                ladder = ladder || (other && ladderOf(*other));
            }
            if (!ladder || !isJump()) _isClimb = false;
        }
        _contacts.clear();
    }
    if (_look.find("gqq2") != std::string::npos) {
        // The chain runs from the normal attack to the lift to the third strike, each link needing
        // the hit key at frame 10. Turning first lets the player aim each strike anew.
        if (_actionName == kAttack && inFrame(kAttack, 10) && isHitKey()) {
            turnToHeldKey();
            playSkill(kLift);
        } else if (_actionName == kLift && inFrame(kLift, 10) && isHitKey()) {
            turnToHeldKey();
            breakAction();
            playSkill(kThird);
        }
    }
    // The prop is used up at the throw's fourth frame and not at the key press, so a throw broken
    // off earlier costs none here.
    if (_look.find("gqq1") != std::string::npos && inFrame(kThrow, 4) && Game::bagData)
        Game::bagData->useProp(curEquipId);
    // Puts the hero back in troop 1 on every step without the buff, so a troop change made
    // elsewhere lasts only while the buff does.
    if (!hasBuff<buff::IgnoreEnemy>()) troopid = 1;
    // Cleared last, because the checks above and in onMove spare a climb that has just begun.
    _climbFresh = false;
}

void GQQRole::onDown(uint32_t key) {
    GameRole::onDown(key);
    if (key == 75 && _isClimb) {
        // State and climb are dropped before the jump; otherwise the next onMove would zero
        // jumpMath and cancel it.
        _ladderState = LADDER_NO;
        _isClimb = false;
        jump(attribute ? attribute->jump() : -1, true);
    }
}

// ---- fighting ----

void GQQRole::hurt(int damage) {
    if (isGod()) return;
    setStraight(16);
    // Pushes against the sign of scaleX: 1 gives -5, a mirrored -1 gives 5.
    beHitX = -5 * scaleX();
    if (isJump()) {
        beHitY = 10;
        blow = true;
        lastTimeX = 0;
    }
    GameRole::hurt(damage);
    // Follows the base call, so this hit is dealt with before the hero becomes immune to the next.
    enterGod();
}

void GQQRole::dieEffect() {
    if (!hasAction(kDie)) {
        GameRole::dieEffect();
        return;
    }
    // The action's name changes only below, so the sound plays on entering the death and not on
    // each step.
    if (_actionName != kDie) playSound("14_die");
    runLockAction(kDie);
    // Loops the tail of the animation: with 40 frames, reaching 39 jumps back to 24.
    if (_actionName == kDie && currentFrame() > currentActionLegnth() - 2) go(24);
    // Held still once down: a hero that died in the air still has its fall to finish.
    if (!isJump()) isCanMove(false);
}

platform::physics::Vec2 GQQRole::getCurrentMoveSpeedPoint() const {
    if (_actionName == kDie && isJump()) return {0, static_cast<double>(jumpMath)};
    return GameRole::getCurrentMoveSpeedPoint();
}

void GQQRole::onHitEnemy(qxgame::data::BeHitData& hit, qxgame::display::BaseRole& enemy) {
    GameRole::onHitEnemy(hit, enemy);
    data::hooks().hitRole(enemy.shared_from_this());
}

void GQQRole::playSkill(const std::string& name) {
    if (_actionName == kWater || _actionName == kDie || !dragonDisplay()) return;
    // Looks with gqq1 in their name are ruled by the item: no item does nothing, 2001 plays the
    // asked skill, 2002 swings on the ground unless its effect is still out, and the rest throw,
    // also only on the ground.
    if (_look.find("gqq1") != std::string::npos) {
        if (curEquipId.empty()) return;
        bool air = isJump();
        if (curEquipId == "2002") {
            auto w = world.lock();
            if (air || (w && w->getEffectFormName("turner_effect", nullptr))) return;
            GameRole::playSkill("普通攻击_锅铲");
            return;
        }
        if (curEquipId != "2001") {
            if (!air) GameRole::playSkill(kThrow);
            return;
        }
    }
    GameRole::playSkill(name);
}

void GQQRole::bind(platform::runtime::Binding<GQQRole>& b) {
    b.inherit<GameRole>();
    b.property("curEquipId", &GQQRole::curEquipId);
    b.method("updateRoleState", &GQQRole::updateRoleState);
    b.method("updateAttackUp", &GQQRole::updateAttackUp);
}

}  // namespace game::role
