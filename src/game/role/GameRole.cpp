/*
 * Puts the game's rules on top of DragonRole, with table rows looked up by map name, role name and
 * target id. The constructor sets the defaults, onInit writes the table's values over them, and
 * onFrame runs the base step before its own counters for invulnerability, quest marker and
 * beat-back. aiFunc, draw and onDraw share isNear, so a role far from the hero gets its keys
 * released and is hidden. Keys, movement and skills all consult the climbing state, the action
 * lock or the death action before passing on to the base. onDie counts the kill and places loot
 * before the base finishes the death.
 */
#include "game/role/GameRole.hpp"

#include <cmath>

#include "game/actor/GameActor.hpp"
#include "game/actor/Ladder.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/other/GameSpoils.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/GameRenderCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::role {

using game::data::Game;
using platform::runtime::Value;
using qxgame::core::GameCore;
using qxgame::display::Body;

namespace {
// Compared with _actionName in onFrame and onMove, so it has to match the name under which the
// death action is played.
const std::string kDie = "死亡";

// A missing world or story system counts as no story running, so callers may pass the raw result
// of a failed lock.
bool storyRuns(const qxgame::display::World* w) {
    return w && w->poltSystem && w->poltSystem->isRuning;
}

std::string mapNameOf(const qxgame::display::World* w) {
    return w ? w->targetName() : std::string();
}
}  // namespace

// rfind with start 0 tests the prefix alone: "gqq1" passes, "xgqq" does not.
bool GameRole::isHeroId(const std::string& id) {
    return id == "ganqiuqiu2" || id.rfind("gqq", 0) == 0;
}

GameRole::GameRole(const std::string& roleTarget, int x, int y,
                   const std::shared_ptr<qxgame::display::World>& w, int fps, double scale, int troop,
                   std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : DragonRole(roleTarget, x, y, w, fps, scale, troop, std::move(attr)) {
    if (!isHeroId(roleTarget)) {
        isFlip = true;
        // A default only: setAttr runs later, from onInit, and replaces the 20 when the table row
        // has its own jump entry.
        if (attribute) attribute->setValue("jump", 20);
        fadeArray.clear();
    }
    setTouchable(false);
    // The base constructor made the body before this class existed.
    if (roleTarget != "gqq1") changebody(0.6, 5);
}

// ---- invulnerability ----

bool GameRole::isGod() const {
    // Either source is enough, so _god reaching 0 does not end an invulnerability the base still
    // reports.
    return _god > 0 || DragonRole::isGod();
}

// ---- set-up ----

void GameRole::onInit() {
    DragonRole::onInit();
    // Has to come before the W press below, because onDown ignores keys at 0 hp and the table may
    // set hp.
    setAttr();
    // Cleared first so that a role without a matching row, or with a gameName that is not text,
    // ends up with no name.
    nickName.clear();
    if (auto table = Game::monsterAttrData) {
        auto w = world.lock();
        Value row = table->matchData(mapNameOf(w.get()), getName(), targetName(), true);
        if (row.isObject() && row.get("gameName").isString()) nickName = row.get("gameName").asString();
    }
    if (_body)
        for (auto& c : _body->contacts()) {
            // The contact pair comes in either order, so the body that isn't this role's own is
            // picked.
            auto& other = c.body1.get() == _body.get() ? c.body2 : c.body1;
            if (other && dynamic_cast<game::actor::Ladder*>(
                             qxgame::display::bodyOwner<qxgame::display::Actor>(*other))) {
                // A role that starts on a ladder gets W pressed for it. One press is enough, so
                // the search stops at the first ladder.
                onDown(87);
                break;
            }
        }
}

void GameRole::setAttr() {
    auto table = Game::monsterAttrData;
    if (!table || !attribute) return;
    auto w = world.lock();
    Value values = table->matchData(mapNameOf(w.get()), getName(), targetName());
    if (!values.isObject()) return;
    for (auto& [key, v] : values.objectRef().entries()) {
        int32_t n = platform::runtime::toInt32(v);
        attribute->setValue(key, n);
        // A row's hp also writes the ceiling: hp 500 sets hpmax to 500 as well. beatBack does the
        // same for maxBeatBack, and recoverBeatBack starts no recovery while that is 0.
        if (key == "hp") attribute->setValue("hpmax", n);
        if (key == "beatBack") attribute->setValue("maxBeatBack", n);
    }
}

// ---- keys ----

void GameRole::onDown(uint32_t key) {
    // W (87) for every game role and J (74) for mirrored ones are handled here; other keys keep
    // the base behaviour.
    if (key != 87 && !(key == 74 && isFlip)) {
        DragonRole::onDown(key);
        return;
    }
    // Guards the two keys handled here; the keys sent to DragonRole above have not passed this
    // check.
    if (!parent() || hp() <= 0) return;
    // Recorded as held only: W starts no talk for a game role, and a mirrored role's J is its attack.
    RefRole::onDown(key);
    if (key == 87)
        _up = true;
    else
        playSkill("攻击");
}

// ---- the step ----

void GameRole::onFrame() {
    DragonRole::onFrame();
    // At 0 hp the leftover push of a hit is cleared and a locked action is broken off. The death
    // action is exempt, since breaking it would cut it short.
    if (attribute && hp() == 0) {
        beHitX = beHitY = 0;
        setStraight(0);
        if (_lock && _actionName != kDie) breakAction();
    }
    if (!parent()) return;
    if (hp() > 0) {
        // Counts steps, not seconds. After enterGod sets 16, the alpha flips on 16 steps at rate
        // 60; at rate 30 it flips when the count is 14, 12 and so on to 0, 8 times. Other rates
        // don't blink.
        if (_god > 0) {
            --_god;
            int rate = qxgame::core::GameRenderCore::nativeFrameRate
                           ? qxgame::core::GameRenderCore::nativeFrameRate()
                           : 60;
            // At 30 a second two steps share one displayed frame: flip once per frame.
            if (rate == 60 || (rate == 30 && _god % 2 == 0)) setAlpha(alpha() == 1 ? 0 : 1);
        } else {
            // An odd number of flips would leave the role transparent, so full alpha is restored
            // on the first step after the count has run out.
            setAlpha(1);
        }
        // Rewritten on each step while alive, so a value put into god directly is lost here; use
        // godNumber or enterGod instead.
        god = _god > 0;
    }
    if (taskTag) bobTag();
    if (attribute) recoverBeatBack();
}

void GameRole::bobTag() {
    auto w = world.lock();
    // A story hides the marker through alpha, which leaves the visible flag to setTaskTag and lets
    // the marker return by itself afterwards.
    taskTag->setAlpha(storyRuns(w.get()) ? 0 : 1);
    if (!taskTag->visible() || taskTag->alpha() == 0) return;
    if (taskTag->scaleX() * scaleX() != 1) faceTag();  // the role has turned since
    taskTag->setY(taskTag->y() + _tagSpeed);
    _tagOffset += _tagSpeed;
    // The marker starts upward at 0.1 a step and turns round when the offset leaves -5 to 0, about
    // fifty steps each way.
    if (_tagOffset < -5 || _tagOffset > 0) _tagSpeed = -_tagSpeed;
}

void GameRole::recoverBeatBack() {
    if (!_beatBackRecover) {
        // Recovery begins once the beat-back is used up, and only for roles that have a maximum to
        // return to.
        if (attribute->beatBack() <= 0 && attribute->getValue("maxBeatBack") > 0) {
            _beatBackRecover = true;
            _beatBackCount = 0;
        }
        return;
    }
    ++_beatBackCount;
    // Whole-number division: 239 / 60 is 3 and 240 / 60 is 4, so the refill comes 240 steps after
    // recovery began.
    if (_beatBackCount / 60 >= 4) {
        _beatBackCount = 0;
        _beatBackRecover = false;
        attribute->replyBeatBack();
    }
}

void GameRole::onMove() {
    DragonRole::onMove();
    // Done after the base has moved, so that the speed it set doesn't carry a dying role along.
    // RefRole's xMove is called directly, past the scaling override.
    if (_actionName == kDie) {
        RefRole::xMove(0);
        yMove(0);
    }
}

void GameRole::xMove(double v) {
    // While an action holds the lock, its movement keeps full speed; slowing applies to ordinary
    // walking.
    DragonRole::xMove(_lock ? v : v * moveSpeedScale);
}

// Translates the requested action into the one shown. play comes first because an earlier idle
// moment on a ladder may have stopped the animation.
void GameRole::action(const std::string& name) {
    play();
    std::string next = name;
    auto climb = [&] {
        next = "爬";
        // Standing still on a ladder freezes the climbing animation instead of letting it run on.
        if (!isMoveing()) stop();
    };
    // The first match wins: pushing, then climbing, then "移动" for armatures without the requested
    // action, then the slow walk. With moveSpeedScale 0.5, "跑步" shows as "行走" if the armature has
    // "跑步", but as "移动" if it doesn't.
    if (name == "跑步" || name == "行走") {
        if (isPushBox)
            next = "推";
        else if (_isClimb)
            climb();
        else if (!hasAction(name))
            next = "移动";
        else if (moveSpeedScale < 0.75)
            next = "行走";
        // Ends an unhittable state as soon as the role moves off a ladder; the branch below does
        // the same for other actions of a living role.
        if (!_isClimb && !isCanHit()) isCanHit(true);
    } else if (hp() > 0) {
        // On a ladder a living role shows climbing whatever was asked for. At 0 hp the name passes
        // unchanged, so the death action still shows there.
        if (_isClimb)
            climb();
        else if (!isCanHit())
            isCanHit(true);
    }
    DragonRole::action(next);
}

// ---- dormancy ----

bool GameRole::isNear() const {
    // Tested before the hero lookup, so a boss counts as near even in a world without a hero.
    if (isBoss) return true;
    auto w = world.lock();
    auto hero = w ? w->role() : nullptr;
    if (!hero) return false;
    auto* stage = platform::display::Stage::current();
    double sw = stage ? stage->stageWidth() : 0, sh = stage ? stage->stageHeight() : 0;
    // The comparison is strict and the limits are 0 without a stage, so then nothing but a boss is
    // near. With a stage 1000 wide, a hero 1999 away is near and one 2000 away is not.
    return std::fabs(std::trunc(hero->x()) - x()) < 2 * sw && std::fabs(std::trunc(hero->y()) - y()) < 2 * sh;
}

void GameRole::aiFunc() {
    if (!ai) return;
    if (isNear()) {
        DragonRole::aiFunc();
        return;
    }
    // Releases A, D, W and S, since keys the AI held when the hero went out of range would
    // otherwise stay down.
    for (uint32_t k : {65u, 68u, 87u, 83u}) onUp(k);
}

void GameRole::draw(bool force) {
    // Only undo our own hiding; the camera's culling decides the rest.
    if (_dormant && isNear()) {
        _dormant = false;
        setVisible(true);
    }
    DragonRole::draw(force);
}

void GameRole::onDraw() {
    if (isNear()) {
        setVisible(true);
        DragonRole::onDraw();
        return;
    }
    // Marks the hiding as caused by distance, so that draw may show the role again without
    // overriding the camera's culling.
    _dormant = true;
    setVisible(false);
}

// ---- fighting ----

void GameRole::hurt(int damage) {
    // Both the damage and the sound are skipped while invulnerable.
    if (isGod()) return;
    hurtNumber(damage, nullptr, {x(), y() - 50});
    playSound("common_hit");
}

void GameRole::playSkill(const std::string& name) {
    // The J attack in onDown passes through here too, so it does nothing on a ladder.
    if (_isClimb) return;
    DragonRole::playSkill(name);
}

// When this is false, onDie gives the reward as loot instead of opening the video view; a missing
// SDK leads there as well.
bool GameRole::isShowVideoAd() {
    auto sdk = Game::zarpsdk;
    if (!sdk || sdk->isReview()) return false;
    std::string channel = sdk->getChannel();
    for (const char* c : {"huawei", "oppo", "play", "vivo", "leshi"})
        if (channel == c) return false;
    return true;
}

void GameRole::playSound(const std::string& name) {
    if (auto* sound = GameCore::soundCore.get()) sound->playEffect(name);
}

void GameRole::playMonsterDieSound() {
    auto other = qxgame::core::DataCore::otherAssets;
    auto doc = other ? other->getXml("monsterSound") : nullptr;
    if (!doc) return;
    std::string id = targetName(), name = getName();
    // The first item matching either the id or the name decides the sound, and later matches are
    // ignored.
    for (auto item : doc->document_element().children("item")) {
        std::string n = item.attribute("name").value();
        if (n == id || n == name) {
            playSound(item.attribute("die_sound").value());
            return;
        }
    }
}

void GameRole::onDie(const qxgame::data::BeHitData* record) {
    std::string id = targetName(), name = getName();
    // Counted under the id and the name so that either can be queried; a role whose name equals
    // its id is counted once.
    if (Game::killData) {
        Game::killData->add(id);
        if (name != id) Game::killData->add(name);
    }
    playMonsterDieSound();
    auto current = GameCore::currentWorld();
    if (name == "durian") {
        if (isShowVideoAd()) {
            data::hooks().openMonsterVideoView();
        } else {
            Game::markVideoCount();
            std::optional<std::string> text;
            // The amount comes from an online setting; without an SDK, or with an absent or empty
            // answer, it is 1.
            if (Game::zarpsdk) text = Game::zarpsdk->getOnlineString("error_video_reward", std::string("1"));
            if (!text || text->empty()) text = "1";
            int32_t count = platform::runtime::toInt32(Value(*text));
            if (current)
                if (auto hero = current->role()) {
                    auto loot = std::make_shared<other::GameSpoils>(
                        current, nullptr, static_cast<int>(hero->x()), static_cast<int>(hero->y() - 50),
                        "1001", true, count);
                    current->addChild(loot);
                }
        }
    }
    auto w = world.lock();
    if (auto table = Game::monsterDropData; table && current) {
        bool skin5 = Game::gqqSkin() == 5;
        auto& flags = data::storyFlags();
        for (auto [prop, count] : table->matchDrops(mapNameOf(current.get()), name, id)) {
            // Spreads the drops up to 25 to either side, so several items don't lie on one spot.
            double off = platform::runtime::Random::global().range(-25, 25);
            // The bonus is cut to a whole number: 7 becomes 8, while 4 stays 4.
            if (prop == "1002" && skin5) count = static_cast<int32_t>(count * 1.2);
            // This prop needs both story events; if the hook isn't set, it counts as not allowed.
            if (prop == "3032" &&
                !(flags.hasEvent && flags.hasEvent("已经吃鸡") && flags.hasEvent("新年活动")))
                continue;
            // Props whose id starts with 3 are left out once checkMenu reports more than 0 for
            // them.
            if (!prop.empty() && prop[0] == '3' && Game::menuData && Game::menuData->checkMenu(prop) > 0)
                continue;
            auto loot = std::make_shared<other::GameSpoils>(current, attribute, static_cast<int>(x() + off),
                                                            static_cast<int>(y() - 50), prop, true, count);
            current->addChild(loot);
        }
    }
    // Comes last, as the loot above still reads this role's position and attribute.
    DragonRole::onDie(record);
}

// ---- the quest marker ----

void GameRole::setTaskTag(const std::string& tag) {
    // Repeating the current state costs nothing and leaves the bobbing undisturbed.
    if (tag == taskState) return;
    taskState = tag;
    auto w = world.lock();
    if (tag.empty() || storyRuns(w.get())) {
        if (taskTag) taskTag->setVisible(false);
        return;
    }
    auto texture = game::actor::taskMarkTexture(tag);
    if (!texture) {
        if (taskTag) taskTag->setVisible(false);
        return;
    }
    if (taskTag) {
        taskTag->setTexture(texture);
        // The image is reused, so its size must be fitted to the new texture.
        taskTag->readjustSize();
    } else {
        taskTag = platform::display::Image::create(texture);
        taskTag->setTouchable(false);
        _tagOffset = 0;
        addChild(taskTag);
    }
    // Must run before the height is computed, because it sets the scaleY read next.
    faceTag();
    double sy = taskTag->scaleY();
    auto* d = display();
    double h = d ? d->height() : 0;
    // Places the marker's foot on the display's top edge. At role scale 0.5, a display 100 high
    // and a texture 40 high give sy 2 and y -180; on screen the marker spans -90 to -50.
    taskTag->setY(-h - taskTag->texture()->height() * sy);
    taskTag->setVisible(visible());
}

void GameRole::faceTag() {
    // Cancels the role's own scale and mirroring so the marker keeps its size and reads unmirrored.
    double sx = scaleX() == 0 ? 1 : 1 / scaleX(), sy = scaleY() == 0 ? 1 : 1 / scaleY();
    taskTag->setScaleX(sx);
    taskTag->setScaleY(sy);
    // Centres the marker even when mirrored: width 40 at role scale -1 gives x 20, and the image
    // then runs from 20 to -20.
    taskTag->setX(-taskTag->texture()->width() / 2 * sx);
}

// ---- bodies ----

void GameRole::createBody(const std::vector<qxgame::display::Vec2>& vertices,
                          std::optional<qxgame::display::BodyType> type) {
    // A newly created body lacks the extra rectangle, so it is added again here.
    DragonRole::createBody(vertices, type);
    if (targetName() != "gqq1") changebody(0.6, 5);
}

void GameRole::changebody(double f, double h) {
    auto* d = display();
    if (!_body || !d) return;
    double w = d->width(), ht = d->height();
    if (w <= 0 || ht <= 0) return;
    // With f 0.6 and h 5, a display of 100 by 200 gives a box from -30 to 30 across and from -125
    // to -5 in height. A display without size adds no shape.
    _body->addShape(platform::physics::Shape::box(-0.5 * f * w, -(f * ht) - h, f * w, f * ht));
}

// ---- buffs ----

std::string GameRole::getBuffIconKey(const std::string& name) {
    static const std::pair<const char*, const char*> table[] = {
        {"golden", "icon_invincible"},
        {"attckUp", "icon_attack_increase"},
        {"hpMaxUp", "icon_life_Increase"},
        {"speedUp", "icon_speed_increase"},
        {"jumpUp", "icon_jump_increase"},
        {"critUp", "icon_critical"},
        {"avoidfire", "icon_immune_fire"},
        {"impetus", "icon_power_increase"},
        {"avoidwater", "icon_diving"},
        {"againstpoison", "icon_immune_poison"},
        {"avoidcactus", "icon_immune_stab"},
        {"speedControl", "icon_immune_speed"},
        {"revive", "icon_reborn"},
        {"Fire", "icon_fire"},
        {"Deceleration", "icon_speed_decrease"},
        {"icon_attack_decrease", "icon_attack_decrease"},
        {"icon_life_decrease", "icon_life_decrease"},
        {"ignoreEnemy", "icon_illusion"},
    };
    // An unlisted buff gives an empty key, which getBuffs takes as a sign to leave it out.
    for (auto& [buff, icon] : table)
        if (name == buff) return icon;
    return "";
}

std::vector<GameRole::BuffIcon> GameRole::getBuffs() const {
    std::vector<BuffIcon> out;
    if (!attribute) return out;
    for (auto& b : attribute->buffs) {
        // Buffs whose time has run out are skipped, but -1 is a special value that stays listed.
        if (!b || (b->currentTime() <= 0 && b->currentTime() != -1)) continue;
        std::string icon = getBuffIconKey(b->targetName());
        if (!icon.empty()) out.push_back({icon, b->targetName(), b});
    }
    return out;
}

void GameRole::bind(platform::runtime::Binding<GameRole>& b) {
    b.inherit<DragonRole>();
    b.property("moveSpeedScale", &GameRole::moveSpeedScale);
    b.property("isBoss", &GameRole::isBoss);
    b.property("nickName", &GameRole::nickName);
    b.property("taskState", &GameRole::taskState);
    b.method("setTaskTag", &GameRole::setTaskTag);
    b.method("enterGod", &GameRole::enterGod);
    b.method("hurt", &GameRole::hurt);
    b.method("setAttr", &GameRole::setAttr);
}

}  // namespace game::role
