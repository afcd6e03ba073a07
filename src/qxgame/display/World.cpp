// Index of this file:
//   set-up          onInit, createRoles, onRoleCreate, the state and background layers, loot
//   keys            onDown, onUp, removeKeyDisplay
//   the step        onFrameUpdate and its phases (stepTalkTip ... stepAfter), validateStep
//   members         update list, roles, effects, addChild, lookups by name and pid
//   teardown        discarded, dispose
//   camera          render, updateDrawRect, centre, pan, vibration, moveMap
//   physics         refreshPhysics, preContact, beginContact
//   script binding  bind, registerDisplayClasses
#include "qxgame/display/World.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/runtime/Validate.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "qxgame/data/MonsterRefresh.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BackgroundSprite.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/FeedbackDisplay.hpp"
#include "qxgame/display/HitNumer.hpp"
#include "qxgame/display/PhysicsDebugDraw.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/TextureUIText.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/SoundUtils.hpp"

namespace qxgame::display {

using namespace platform;
using physics::PreContactOutcome;
using runtime::Value;

// Gravity is a positive 5000, so y grows downwards, and the contact tests further down rely on
// that. The map and the roles are handed a shared pointer to the world, which exists only once a
// shared_ptr owns it, so they wait for onInit.
World::World(std::string mapName, std::optional<std::string> targetName)
    : _physicsSpace(std::make_unique<physics::Space>(physics::Vec2{0, 5000})),
      _mapTarget(std::move(mapName)),
      _mapTargetNpcName(std::move(targetName)),
      _feedbackPool(std::make_unique<FeedbackPool>()) {
    setTargetName(_mapTarget);
    // Made with the world, so that a label added before the start is kept.
    _tipsLayer = std::make_shared<platform::display::Sprite>();
    // The story system holds a plain pointer to the world; dispose calls its clearWorld before the
    // world goes.
    poltSystem = core::PoltSystem::factory ? core::PoltSystem::factory(this)
                                           : std::make_unique<core::PoltSystem>(this);
    // The listeners capture this without owning it. dispose drops the frame listener through
    // removeEventListeners, and the two physics listeners go with the space.
    addEventListener(platform::display::DisplayEvent::ENTER_FRAME,
                     [this](runtime::Event& e) { onFrameUpdate(&e); });
    _physicsSpace->setPreContactListener(
        {[this](const physics::PreContact& c) { return preContact(c); }, nullptr});
    _physicsSpace->setBeginContactListener(
        [this](const std::vector<physics::Contact>& c) { beginContact(c); });
}

// Defaulted here and not in the class, since destroying the unique_ptr members needs the full
// types, which are included here.
World::~World() = default;

static platform::display::Stage* theStage() {
    return platform::display::Stage::current();
}

// The order matters. The world type must be read before createRoles tests it, and the map must
// stand before the roles, which take their start point from it and are added to it. Without a map
// document the type keeps its earlier value and no backdrop is made.
void World::onInit() {
    auto* stage = theStage();
    double sw = stage ? stage->stageWidth() : 0, sh = stage ? stage->stageHeight() : 0;
    _drawRect = {0, 0, sw, sh};
    platform::display::DisplayObject::setName("map" + std::to_string(runtime::Random::global().nextInt(2)));
    auto doc = core::DataCore::getXml(_mapTarget);
    if (doc) {
        auto type = doc->document_element().attribute("type");
        if (type) _worldType = type.value();
    }
    _map = std::make_shared<tmx::Map>(doc, std::static_pointer_cast<World>(shared_from_this()));
    platform::display::DisplayObjectContainer::addChildAt(_map, 0);
    createRoles();
    openKey();
    if (core::DataCore::otherAssets && core::DataCore::otherAssets->getTextureAtlas("message")) {
        // The talk marker is a luxury: if its actor can't be built, the world starts without it,
        // and stepTalkTip copes with the null.
        try {
            _messageTips = std::make_shared<Actor>("message", 6);
            _messageTips->setVisible(false);
            _map->addChild(_messageTips);
        } catch (const std::exception& e) {
            runtime::trace(std::string("message ") + e.what());
            _messageTips = nullptr;
        }
    }
    // Named through the base class, since World::addChild would report the layer to the run model
    // first.
    platform::display::DisplayObjectContainer::addChild(_tipsLayer);
    _hit = std::make_shared<HitNumer>();
    _hit->role = _role;
    // The hit counter and the black cover hang on the world's parent. The camera moves and scales
    // the world itself, so there they keep their place on the screen. Without a parent they are
    // made but not shown.
    if (auto* p = parent()) p->addChild(_hit);
    _q = platform::display::Quad::create(sw, sh, 0x000000);
    if (auto* p = parent()) p->addChild(_q);
    onInitSpoils();
    if (auto bg = doc ? BackgroundSprite::forMap(*doc) : nullptr) addBackgroundContent(bg);
    if (core::GameCore::testRunderType && core::GameCore::currentCore)
        core::GameCore::currentCore->runderType(*core::GameCore::testRunderType);
    if (debug::Debug::IS_DRAW_DEBUG_PHYSICS)
        _debugDraw = std::make_shared<PhysicsDebugDraw>(_map->getWidth(), _map->getHeight());
    if (core::GameCore::keyCore) core::GameCore::keyCore->resetPort();
}

// Takes the ids in order, so the first becomes index 0, the hero. A world of type PEACE stops
// after it: with three ids listed, only the first is created.
void World::createRoles() {
    for (size_t i = 0; i < _roleAssets.size(); ++i) {
        onRoleCreate(static_cast<int>(i), _roleAssets[i]);
        if (_worldType == WorldType::PEACE) break;
    }
}

// Turns an id into a live role: class lookup, construction through the registry, attributes, start
// point, then addRole. An id without a class, or a construction that fails, is logged and skipped,
// and the ids after it still get their turn.
void World::onRoleCreate(int index, const std::string& id) {
    runtime::trace("创建：" + std::to_string(index) + " " + id);
    std::optional<std::string> cls;
    if (core::DataCore::assetsMap) cls = core::DataCore::assetsMap->roles->getClass(id);
    if (!cls || cls->empty()) {
        log(id, "未加载角色资源");
        return;
    }
    auto* stage = theStage();
    // The party's set goes in with the role, so what its class adds at construction lands on it.
    auto attr = core::DataCore::getRoleConfig(id);
    // Passed by position, in the order SpriteRole's constructor takes them: id, x, y, world, 24
    // frames a second, scale 1, troop 1, attributes. On a stage 800 wide the role starts at (400,
    // 400).
    Value args[] = {Value(id),  Value(stage ? stage->stageWidth() / 2 : 0),
                    Value(400), Value(shared_from_this()),
                    Value(24),  Value(1),
                    Value(1),   Value(std::static_pointer_cast<runtime::HostObject>(attr))};
    std::shared_ptr<BaseRole> r;
    try {
        r = runtime::ClassRegistry::global().create<BaseRole>(*cls, args);
    } catch (const std::exception& e) {
        // Broken files of one role (its skeleton, its sheet) cost that role, not the world.
        log(id, "未加载角色资源", e.what());
    }
    if (!r) {
        log(id, "未加载角色资源");
        return;
    }
    r->world = std::static_pointer_cast<World>(shared_from_this());
    r->troopid = 1;
    r->applyAttridute(attr);
    r->platform::display::DisplayObject::setName("role" + std::to_string(index));
    if (index == 0) {
        // Must run before changeXYFormNpc, whose closing moveMap needs founcDisplay. The start
        // point is settled by the last rule that applies: the constructor's, then the map's
        // targetPoint, then the NPC or event named by _mapTargetNpcName.
        role(r);
        r->ai = false;
        if (_map && _map->extendData().isObject()) {
            Value tp = _map->extendData().get("targetPoint");
            if (tp.isObject() && !tmx::Map::outOfReach(tp, "targetPoint")) {
                r->setX(runtime::toNumber(tp.get("x")));
                r->setY(runtime::toNumber(tp.get("y")));
            }
        }
        changeXYFormNpc(*r, _mapTargetNpcName);
    } else {
        r->ai = !debug::Debug::UNAI;
        // Companions start on top of the hero. If the hero failed to load, they keep the
        // constructor's place.
        if (_role) {
            r->setX(_role->x());
            r->setY(_role->y());
        }
    }
    r->troopid = 1;
    addRole(r);
}

// Swaps the HUD. The old one is taken out but not disposed, and null only removes it. The hero's
// attributes are pushed at once, so the new HUD needn't wait for the next change. Like the hit
// counter it belongs to the parent, out of the camera's reach.
void World::addStateContent(const std::shared_ptr<WorldState>& s) {
    if (_state) _state->removeFromParent(false);
    _state = s;
    if (!s) return;
    s->world = std::static_pointer_cast<World>(shared_from_this());
    if (_role && _role->attribute) s->onRoleStateUpdate(*_role->attribute);
    if (auto* p = parent()) p->addChild(s);
}

void World::addBackgroundContent(const std::shared_ptr<BackgroundSprite>& bg) {
    if (_gameBG) _gameBG->removeFromParent(false);
    _gameBG = bg;
    if (!bg) return;
    bg->setTouchable(false);
    bg->world = std::static_pointer_cast<World>(shared_from_this());
    // Index 0 of the parent puts the backdrop behind the world.
    if (auto* p = parent()) p->addChildAt(bg, 0);
}

// True only while the lock is set and some role belongs to a troop other than the hero's, or other
// than 1 without a hero. With the hero in troop 1 and roles of troops 1, 1 and 2 it holds; once
// the role of troop 2 leaves the list it no longer does, though _lockAsk is still set.
bool World::isLockAsk() const {
    if (!_lockAsk) return false;
    int troop = _role ? _role->troopid : 1;
    return std::any_of(_roles.begin(), _roles.end(), [&](auto& r) { return r->troopid != troop; });
}

void World::onInitSpoils() {
    // Loot left here on an earlier visit comes back; its class is the loot slot's.
    auto self = std::static_pointer_cast<World>(shared_from_this());
    // dispose is the other half of this: it stores the loot that was not picked up. addChild gives
    // each returning piece a new name.
    for (auto& rec : data::SpoilsRefresh::singleton().getMapSpoils(true)) {
        Value role = rec.get("roleTarget");
        auto attributes =
            role.isNullish() ? nullptr : std::make_shared<data::RoleAttributeData>(runtime::toString(role));
        // The count comes back too: a stack left lying must not shrink to one piece.
        Value count = rec.get("count");
        addChild(Spoils::createDefault(
            self, attributes, runtime::toInt32(rec.get("x")), runtime::toInt32(rec.get("y")),
            runtime::toString(rec.get("targetName")), false, count.isNullish() ? 1 : runtime::toInt32(count),
            rec.get("extendData")));
    }
}

// Puts a role at a named NPC or, failing that, at a named event. Body and display are moved
// together, because refreshPhysics copies the body's position over the display and would undo a
// move of the display alone. With no name or no match the role stays where it was, but the camera
// is still set.
void World::changeXYFormNpc(BaseRole& r, const std::optional<std::string>& name) {
    if (name && _map) {
        double mapW = _map->getWidth(), mapH = _map->getHeight();
        bool placed = false;
        for (auto& a : _map->getNpcs()) {
            if (a->getName() != *name) continue;
            if (r.body()) r.body()->setPosition({a->x(), a->y()});
            r.setX(a->x());
            r.setY(a->y());
            // Positive scale in the left half of the map, negative in the right. fabs comes first,
            // so a role that is already mirrored is not flipped by accident.
            r.setScaleX(r.x() < mapW / 2 ? std::fabs(r.scaleX()) : -std::fabs(r.scaleX()));
            placed = true;
            break;
        }
        if (!placed) {
            auto& events = _map->eventDisplays();
            // Runs from the last event to the first without stopping at a match, so among events
            // that share a name the earliest in the list decides the final place.
            for (size_t i = events.size(); i-- > 0;) {
                auto& e = events[i];
                if (e->getName() != *name) continue;
                double ex = e->x(), ey = e->y(), ew = e->width(), eh = e->height();
                double bx, by;
                // A taller than wide event is left sideways, 16 beyond the edge that faces the
                // map's middle. On a map 2000 wide, an event at x 0 and 32 wide gives 48, and one
                // at x 1968 gives 1952. Other events are left vertically: 16 below them in the
                // upper half of the map, 16 above them in the lower.
                if (eh > ew) {
                    bx = ex > mapW / 2 ? ex - 16 : ex + ew + 16;
                    by = ey + eh * core::DataCore::getNumber("warp_y");
                } else {
                    if (ey < mapH / 2) {
                        by = ey + eh + 16;
                    } else {
                        by = ey - 16;
                        if (r.attribute) {
                            // Above an event in the lower half gravity would drop the role
                            // straight back onto it, so it is thrown up with three quarters of its
                            // jump value: 100 becomes 75.
                            r.jump(static_cast<int>(r.attribute->jump() * 0.75), false);
                            r.maxTimeX = r.attribute->speed();
                        }
                    }
                    bx = ex + ew * core::DataCore::getNumber("warp_x");
                }
                if (r.body()) r.body()->setPosition({bx, by});
                r.setX(bx);
                r.setY(by);
                double mag = std::fabs(r.scaleX());
                r.setScaleX(r.x() < mapW / 2 ? mag : -mag);
                // When not 0 this overrules the facing chosen by map half; only its sign counts,
                // the size of the role stays.
                int sx = core::DataCore::getInt("warp_scaleX");
                if (sx != 0) r.setScaleX(sx > 0 ? mag : -mag);
                // Here the role arrives in motion: jump and sideways run are taken from the
                // configuration, and xMove starts the run at once.
                if (core::DataCore::getBoolean("warp_isJump")) {
                    r.jumpMath = core::DataCore::getInt("warp_jumpMath");
                    r.jumpTolerance = 0;
                    r.lastTimeX = core::DataCore::getInt("warp_lastX");
                    r.xMove(r.lastTimeX);
                    r.mapHitType = event::GameMapHitType::OUT;
                }
            }
        }
    }
    // A factor of 1 covers the whole way in one call, so the camera is on the role at once instead
    // of travelling to it.
    moveMap(1);
}

// The key passes along a chain: base class, listening displays, run model, story, key roles. With
// _isAuto off it ends at the base class. The run model can claim it, and a running story keeps it
// from the roles and reacts to 74 alone.
void World::onDown(uint32_t key) {
    KeyDisplayObject::onDown(key);
    if (!_isAuto) return;
    // A copy, because a handler may add or remove key displays during the loop. The entries are
    // weak, so a display that is already gone is skipped.
    auto displays = _keyDict;
    for (auto& w : displays)
        if (auto d = w.lock()) d->onDown(key);
    if (runModel && runModel->onDown(key)) return;
    if (poltSystem && poltSystem->isRuning) {
        if (key == 74) poltSystem->quick();
        return;
    }
    auto keyRoles = _keyRole;
    for (auto& r : keyRoles) r->onDown(key);
}

void World::onUp(uint32_t key) {
    KeyDisplayObject::onUp(key);
    if (!_isAuto) return;
    auto displays = _keyDict;
    for (auto& w : displays)
        if (auto d = w.lock()) d->onUp(key);
    // The story is asked before the run model, the reverse of onDown, so releases during a story
    // reach neither the run model nor the roles.
    if (poltSystem && poltSystem->isRuning) return;
    if (runModel && runModel->onUp(key)) return;
    auto keyRoles = _keyRole;
    for (auto& r : keyRoles) r->onUp(key);
}

void World::removeKeyDisplay(const KeyDisplayObject* d) {
    auto it = std::find_if(_keyDict.begin(), _keyDict.end(), [d](auto& w) { return w.lock().get() == d; });
    if (it != _keyDict.end()) _keyDict.erase(it);
}

// Tells whether a role of another troop stands in the box around the hero. The limits are
// exclusive: with 240 by 240, an enemy 239 away on both axes counts, while one 240 away on either
// axis does not.
static bool enemyNear(World& w, BaseRole& hero, double xr, double yr) {
    for (auto& r : w.getRoleList())
        if (r.get() != &hero && r->troopid != hero.troopid && std::fabs(r->x() - hero.x()) < xr &&
            std::fabs(r->y() - hero.y()) < yr)
            return true;
    return false;
}

// The logic step, phase by phase. The HUD and the run model go first; a run model that claims
// the step ends it there, and a paused world stops after the fade. Objects leave only in the
// after-step phase, and a discarded world is torn down once the whole step has unwound.
void World::onFrameUpdate(runtime::Event* e) {
    if (core::GameCore::soundCore) core::GameCore::soundCore->updateSound();
    // Sound has been updated by now, but a world without a parent is not stepped.
    if (!parent()) return;
    auto keep = shared_from_this();  // the step runs to its end even if someone drops the world
    runtime::StepMarks marks;
    if (e) MUDRIK_VALIDATE(marks = runtime::markStep());
    inFrame = true;
    if (_state) _state->onFrame();
    // Leaving here, or at the pause below, also skips stepAfter and the teardown. A world
    // discarded in the meantime stays until a step runs through to the end.
    if (runModel && runModel->onFrame()) {
        inFrame = false;
        return;
    }
    stepTalkTip();
    stepUpdateList();
    stepFadeCover();
    if (_isPause) {
        inFrame = false;
        return;
    }
    stepChildren();
    if (_sfps.due()) stepOncePerSecond();
    refreshPhysics();
    stepStoryAndCamera();
    // At 30 frames a second each frame runs two steps.
    if (e && core::GameRenderCore::nativeFrameRate && core::GameRenderCore::nativeFrameRate() == 30)
        onFrameUpdate(nullptr);
    inFrame = false;
    stepAfter();
    // Only a step with an event tears the world down. The extra step at 30 frames a second passes
    // null, so it can neither repeat itself nor dispose the world under its caller. inFrame has to
    // be false by now, or dispose would throw.
    if (e && isDiscarded && !disposed()) {
        removeFromParent(false);
        dispose();
        isRemoveing = true;
    }
    if (e && !disposed()) MUDRIK_VALIDATE(validateStep(marks));
}

void World::validateStep(const runtime::StepMarks& marks) const {
    validateTree();
    if (_physicsSpace) _physicsSpace->validate();
    for (auto& end : marks) end();
}

// The talk marker over the first NPC with a story the hero may start, unless the hero is busy,
// airborne, in a story or near an enemy.
void World::stepTalkTip() {
    // Both are reset first, so an NPC the hero has walked away from is no longer offered by
    // getCanMessageNpc.
    if (_messageTips) _messageTips->setVisible(false);
    _messageNpc = nullptr;
    if (!_role || _role->isLock() || _role->isJump() || (poltSystem && poltSystem->isRuning) ||
        enemyNear(*this, *_role, 240, 240) || !_map)
        return;
    for (auto& a : _map->getNpcs()) {
        if (a->show && a->hasPolt() && a->cheakCanMessage(*_role)) {
            // Set whether or not the marker exists, so talking also works when the "message" atlas
            // is not loaded.
            _messageNpc = a;
            if (_messageTips) {
                _messageTips->setVisible(true);
                _messageTips->setX(a->x());
                _messageTips->setY(a->y() - 110);
                _messageTips->onFrame();
            }
            return;
        }
    }
}

// Objects stepped by the world even while it is paused.
void World::stepUpdateList() {
    // The size is read anew each round, as a step may append to the list. The local pointer keeps
    // an object alive while it runs, even if it takes itself off the list.
    for (size_t i = 0; i < _refs.size(); ++i) {
        auto o = _refs[i];
        o->onFrame();
    }
}

// The black cover the world opens with fades out in ten steps.
void World::stepFadeCover() {
    if (!_q) return;
    _q->setAlpha(_q->alpha() - 0.1);
    if (_q->alpha() <= 0) {
        _q->removeFromParent(true);
        _q = nullptr;
    }
}

// Every world object among the children, last first: the level steps its layers from here.
void World::stepChildren() {
    // A copy, since children may leave during the pass; kept between steps to allocate nothing.
    auto& kids = _stepKids;
    kids.assign(children().begin(), children().end());
    for (size_t i = kids.size(); i-- > 0;)
        if (auto* d = DisplayObjectContainer::of(kids[i].get())) d->onFrame();
    // Drops the references but keeps the storage, so a child that left in this pass is not held
    // until the next step.
    kids.clear();
}

// The once-a-second work: slow updates, the HUD's, loot and monster respawns.
void World::stepOncePerSecond() {
    for (size_t i = 0; i < _refs.size(); ++i) _refs[i]->onSUpdate();
    // A copy, since roles may leave meanwhile; kept to allocate nothing.
    _stepRoles.assign(_roles.begin(), _roles.end());
    for (auto& r : _stepRoles) r->onSUpdate();
    _stepRoles.clear();
    if (_state) _state->onSUpdate();
    data::SpoilsRefresh::singleton().onFrame();
    data::MonsterRefresh::singleton().onFrame();
}

// After physics: the story runner, the camera, the combo counter, the backdrop, the world's own
// object step, and the run model's end of step.
void World::stepStoryAndCamera() {
    // The story goes first, as it may shift roles or the camera's focus, and the camera then reads
    // positions that refreshPhysics has just written. The factor 0.1 covers a tenth of the
    // remaining way: 200 pixels off, the camera moves 20, then 18.
    if (poltSystem) poltSystem->onFrame();
    moveMap(0.1);
    if (_hit) _hit->onFrame();
    if (_gameBG) _gameBG->onFrame();
    onFrame();
    if (runModel) runModel->onFrameOver();
}

// What the step marked as discarded leaves now, outside the step.
void World::stepAfter() {
    for (size_t i = 0; i < _refs.size(); ++i) {
        // Held locally, so an object that leaves the list in onFrameAfter survives its own call.
        auto o = _refs[i];
        o->onFrameAfter();
    }
}

// Answers from the latest stepTalkTip, so it gives null when that found the hero locked, jumping
// or near an enemy, and also while isLockAsk holds. hasPolt is asked again, since the story may
// have changed since that step.
std::shared_ptr<Actor> World::getCanMessageNpc() {
    if (isLockAsk() || !_messageNpc || !_messageNpc->hasPolt()) return nullptr;
    return _messageNpc;
}

void World::removeUpdateList(const DisplayObjectContainer* o) {
    auto it = std::find_if(_refs.begin(), _refs.end(), [o](auto& r) { return r.get() == o; });
    if (it != _refs.end()) _refs.erase(it);
}

// Makes r the hero: the camera follows it and it receives the keys. The search stops it from being
// listed twice, which would hand it each key twice. Null clears the hero and the camera's focus.
void World::role(const std::shared_ptr<BaseRole>& r) {
    _role = r;
    founcDisplay = r;
    if (r && std::find(_keyRole.begin(), _keyRole.end(), r) == _keyRole.end()) _keyRole.push_back(r);
    if (r && r->parent()) r->parent()->addChild(r);  // to the front
}

// Feeds the release of keys 65 and 68 to every role, as if the player had let go, and leaves the
// rest to the role's own onUp. The loop runs on a copy, since onUp may change the list.
void World::stopAllAction() {
    auto roles = _roles;
    for (auto& r : roles) {
        r->onUp(65);
        r->onUp(68);
    }
}

// The pid is the list's size after the push, so the first role gets 1. Without a map the role is
// listed but not placed in a layer.
void World::addRole(const std::shared_ptr<BaseRole>& r) {
    _roles.push_back(r);
    r->pid = static_cast<int>(_roles.size());
    r->world = std::static_pointer_cast<World>(shared_from_this());
    if (_map) _map->addRole(r);
}

// Experience and the ROLE_DIE event come first, while the role is still listed. A role taken out
// with hp left causes neither, and one with id -1 gives no experience. The last test keeps a role
// that is already on its way out from being discarded again.
void World::removeRole(BaseRole& r) {
    if (r.id != -1 && r.hp() <= 0) onExpAdd(r);
    if (&r == _role.get() && r.hp() <= 0) dispatchEventWith(event::GameDisplayEvent::ROLE_DIE, true);
    auto it = std::find_if(_roles.begin(), _roles.end(), [&](auto& p) { return p.get() == &r; });
    if (it != _roles.end()) _roles.erase(it);
    if (!r.isRemoveing) r.discarded();
}

// Splits the experience evenly over the party, then divides each share by that member's level,
// dropping fractions twice. 100 points for three members are 33 each; at level 5 that adds 33 / 5
// = 6. Level 0 adds nothing, which also avoids the division by zero. A zero gain is still logged
// on the HUD.
void World::onExpAdd(BaseRole& killed) {
    auto troop = core::DataCore::troop;
    if (!troop || !killed.attribute) return;
    auto& sets = troop->getAttrudetes();
    if (sets.empty()) return;
    int share = static_cast<int>(killed.attribute->exp() / static_cast<int>(sets.size()));
    for (auto& s : sets) {
        int lv = s->lv();
        int gain = lv ? share / lv : 0;
        s->exp(s->exp() + gain);
        if (_state) _state->pushLog(s->roleName + "得到" + std::to_string(gain) + "经验值");
    }
}

// Only forgets the piece of loot and leaves the display tree alone. What is off this list is not
// stored by dispose.
void World::remove(const platform::display::DisplayObject* o) {
    auto it = std::find_if(_spolis.begin(), _spolis.end(), [o](auto& s) { return s.get() == o; });
    if (it != _spolis.end()) _spolis.erase(it);
}

// Files a child by type, the first matching type deciding: actors, roles and effects go to the
// map, labels to the tips layer, loot and the rest to the world itself. The run model hears of it
// first, and world is set before the filing, so code that runs on adding can already use it. Null
// comes straight back.
World::DisplayPtr World::addChild(DisplayPtr child) {
    if (!child) return child;
    if (runModel) runModel->onAddChild(*child);
    auto self = std::static_pointer_cast<World>(shared_from_this());
    if (auto base = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) base->world = self;
    if (auto a = std::dynamic_pointer_cast<Actor>(child)) {
        if (_map) _map->addActor(a);
    } else if (auto r = std::dynamic_pointer_cast<BaseRole>(child)) {
        addRole(r);
    } else if (auto label = std::dynamic_pointer_cast<TextureUIText>(child)) {
        if (_tipsLayer) _tipsLayer->addChild(label);
    } else if (auto fx = std::dynamic_pointer_cast<EffectDisplay>(child)) {
        if (_map) _map->addEffect(fx);
    } else if (auto s = std::dynamic_pointer_cast<Spoils>(child)) {
        // Map name plus a running number: with the counter at 2, a map "a1" gives "a1_2". dispose
        // stores the piece under this name, so two pieces must not share one.
        s->platform::display::DisplayObject::setName(_mapTarget + "_" + std::to_string(_spolispid++));
        _spolis.push_back(s);
        platform::display::DisplayObjectContainer::addChild(s);
    } else {
        platform::display::DisplayObjectContainer::addChild(child);
    }
    return child;
}

// Accepts the role's target name or its display name, which onRoleCreate sets to "role0", "role1"
// and so on. The first match in list order wins; without one the result is null.
std::shared_ptr<BaseRole> World::getRoleFormName(const std::string& name) const {
    for (auto& r : _roles)
        if (r->targetName() == name || r->platform::display::DisplayObject::name() == name) return r;
    return nullptr;
}

std::shared_ptr<Actor> World::getActorFormName(const std::string& name) const {
    if (_map)
        for (auto& a : _map->getNpcs())
            if (a->getName() == name) return a;
    return nullptr;
}

std::shared_ptr<EventDisplay> World::getEventFormName(const std::string& name) const {
    if (_map)
        for (auto& e : _map->eventDisplays())
            if (e->getName() == name) return e;
    return nullptr;
}

std::shared_ptr<BaseRole> World::getRoleFormPid(int pid) const {
    for (auto& r : _roles)
        if (r->pid == pid) return r;
    return nullptr;
}

// Gathered anew from the role layer at each call, as no separate list of effects is kept. The
// result shares ownership, so effects can be discarded while walking it, as filterEffectFormPid
// does.
std::vector<std::shared_ptr<EffectDisplay>> World::getEffects() const {
    std::vector<std::shared_ptr<EffectDisplay>> out;
    if (!_map || !_map->roleLayer()) return out;
    for (auto& c : _map->roleLayer()->children())
        if (auto fx = std::dynamic_pointer_cast<EffectDisplay>(c)) out.push_back(fx);
    return out;
}

std::shared_ptr<EffectDisplay> World::getEffectFormPid(int pid) const {
    for (auto& fx : getEffects())
        if (fx->pid == pid) return fx;
    return nullptr;
}

// A null owner accepts effects of any role. With an owner given, an effect whose role is gone
// locks to null and does not match.
std::shared_ptr<EffectDisplay> World::getEffectFormName(const std::string& name,
                                                        const BaseRole* owner) const {
    for (auto& fx : getEffects())
        if ((fx->getName() == name || fx->platform::display::DisplayObject::name() == name) &&
            (!owner || fx->role.lock().get() == owner))
            return fx;
    return nullptr;
}

// Keeps the listed pids and discards the rest: of effects 1, 2 and 3, the list {2} discards 3 and
// then 1. An empty list discards them all.
void World::filterEffectFormPid(const std::vector<int>& pids) {
    auto fxs = getEffects();
    for (size_t i = fxs.size(); i-- > 0;)
        if (std::find(pids.begin(), pids.end(), fxs[i]->pid) == pids.end()) fxs[i]->discarded();
}

// Only raises a flag, which onFrameUpdate acts on at the end of a step. That is why it can be
// called from inside a step, where dispose would throw. A second call does nothing.
void World::discarded() {
    if (isDiscarded) return;
    runtime::trace("world discarded");
    isDiscarded = true;
}

void World::dispose() {
    if (disposed()) return;
    runtime::trace("world dispose");
    // Refused before anything has been changed: the phases of a running step still walk the lists
    // that are emptied below.
    if (inFrame) throw debug::QXError("不要在世界的onFrame中进行释放（dispose）世界");
    if (_state) {
        _state->removeFromParent(false);
        _state = nullptr;
    }
    // Done early, so that no frame event starts a step on a world that is half taken apart.
    removeEventListeners();
    clearKeyLient();
    if (_gameBG) _gameBG->removeFromParent(false);
    if (auto other = core::DataCore::otherAssets) other->removeXml(_mapTarget);
    if (_debugDraw) _debugDraw->display()->removeFromParent();
    if (_hit) _hit->removeFromParent(false);
    _feedbackPool->clear();
    _keyRole.clear();
    // Backwards by index, because discarding a role may take it off the list, and erasing at the
    // end leaves the lower indices valid.
    for (size_t i = _roles.size(); i-- > 0;) _roles[i]->discarded();
    _roles.clear();
    _role = nullptr;
    // Loot still lying about is stored for onInitSpoils to bring back on the next visit. Pieces
    // already picked up are left out, or they would appear a second time.
    for (auto& s : _spolis)
        if (!s->isPickUp)
            data::SpoilsRefresh::singleton().put(s->platform::display::DisplayObject::name(), s->data());
    _spolis.clear();
    if (_physicsSpace) _physicsSpace->clear();
    _refs.clear();
    if (_map) _map->discarded();
    _map = nullptr;
    if (_gameBG) _gameBG->dispose();
    _gameBG = nullptr;
    if (poltSystem) poltSystem->clearWorld();
    data::RoleFrameGroupCache::cache().clearAll();
    KeyDisplayObject::dispose();
    // Comes last, so whatever the base class's disposal reaches still finds the space object,
    // though cleared by now.
    _physicsSpace.reset();
}

void World::render(platform::render::Painter& painter) {
    // The camera moves the world between two paints, so the visible corner is taken afresh just
    // before painting.
    updateDrawRect();
    KeyDisplayObject::render(painter);
}

void World::updateDrawRect() {
    auto* stage = theStage();
    if (!stage) return;
    // The stage's top left corner in the world's own coordinates: with the world at x -600 and
    // scale 1 this gives 600. Width and height are not touched here; onInit took them from the
    // stage.
    auto p = globalToLocal({0, 0});
    _drawRect.x = p.x;
    _drawRect.y = p.y;
}

// The point of the map in the middle of the screen: with the world at x -600, scale 1 and a stage
// 800 wide it is 600 + 400 = 1000. Without a stage the half width counts as 0.
int World::centerX() const {
    auto* stage = theStage();
    double sw = stage ? stage->stageWidth() : 0;
    return static_cast<int>(-x() / scaleX() + sw / 2);
}

int World::centerY() const {
    auto* stage = theStage();
    double sh = stage ? stage->stageHeight() : 0;
    // scaleX serves for the vertical axis too, since moveMap gives both axes the same scale.
    return static_cast<int>(-y() / scaleX() + sh / 2);
}

double World::panAt(double x, double y) const {
    auto* stage = theStage();
    int sw = stage ? static_cast<int>(stage->stageWidth()) : 0;
    // Measured from the screen's centre. A missing or zero stage width is passed as 1, so mathPan
    // is not given a width of 0.
    return utils::SoundUtils::mathPan(static_cast<int>(x), static_cast<int>(y), centerX(), centerY(),
                                      sw > 0 ? sw : 1);
}

// The further from the centre, the shorter the shake: pan 0 gives 16 steps, 0.5 or -0.5 gives 8,
// and 1 or -1 gives 0. Beyond that the call returns early, so a distant event does not cut short a
// shake in progress.
void World::vibration(double pan) {
    double p = 1 - std::fabs(pan);
    if (p < 0) return;
    _mapVibrationTime = static_cast<int>(16 * p);
}

// Brings position and scale closer to their goal by the share k: 0.1 in the normal step, 1 to be
// there at once. Without a focus, or off the stage, the world keeps its place and is only made
// visible.
void World::moveMap(double k) {
    setVisible(true);
    auto focus = founcDisplay.lock();
    auto* stage = theStage();
    if (!focus || !stage || !this->stage()) return;
    double sw = stage->stageWidth(), sh = stage->stageHeight();
    double mapW = _map ? _map->getWidth() : 0, mapH = _map ? _map->getHeight() : 0;
    double s = scaleX();
    // Where the world has to stand for the focus to appear at 1 / (4 * cameraPx) of the stage
    // width. With a stage of 800, cameraPx 0.5, scale 1 and the focus at x 1000 that is 400 - 1000
    // = -600.
    double tx = std::trunc(sw / (4 * cameraPx) - focus->x() * s);
    double ty = std::trunc(sh / (4 * cameraPy) - focus->y() * s);
    // Keeps the map's edges from coming into view: a value above 0 becomes 0, and one below stage
    // width minus map width is raised to it. For a map of 2000 on a stage of 800 the lowest x is
    // -1200.
    auto boundX = [&](double v, double scale) {
        if (v > 0) return 0.0;
        double min = std::trunc(sw - mapW * scale);
        return v < min ? min : v;
    };
    tx = boundX(tx, s);
    if (ty > 0)
        ty = 0;
    else if (ty < sh - mapH * s)
        ty = std::trunc(sh - mapH * s);
    // trunc drops the fraction, so with k 0.1 a gap of less than 10 pixels moves nothing and the
    // camera comes to rest.
    double nx = x() + std::trunc((tx - x()) * k);
    double ny = y() + std::trunc((ty - y()) * k);
    double w0 = std::trunc(mapW * s), h0 = std::trunc(mapH * s);
    // The scale eases by the same share. The growth is split between both sides: a map 2000 wide
    // going from scale 1 to 1.1 becomes 2200, so x moves left by 100. The new width shifts the
    // limits, hence the second boundX.
    double ns = s + (worldScale - s) * k;
    setScaleX(ns);
    setScaleY(ns);
    double w1 = std::trunc(mapW * ns), h1 = std::trunc(mapH * ns);
    nx -= (w1 - w0) / 2;
    ny -= (h1 - h0) / 2;
    nx = boundX(nx, ns);
    // Shake.
    if (_mapVibrationTime > 0 || static_cast<int>(_vibrationSize) > 6) {
        // Time left from vibration or a size above 6 keeps the shake going, and the size falls by
        // 1 a step, down to 3. Set to 10 with no time left, it shakes by up to 9, 8, 7 and 6, then
        // goes back to 3.
        --_mapVibrationTime;
        if (_vibrationSize > 3) _vibrationSize -= 1;
        double a = _vibrationSize;
        auto& rnd = runtime::Random::global();
        nx += rnd.range(-a, a);
        ny += rnd.range(-a, a);
    } else {
        _vibrationSize = 3;
    }
    platform::display::DisplayObject::setX(nx);
    platform::display::DisplayObject::setY(ny);
}

// The body's owner as a T, or null when it has no owner of that type. The contact handlers tell
// roles, loot and events apart with it.
template <class T>
static T* ownerAs(const physics::Body& b) {
    return bodyOwner<T>(b);
}

// Advances the space by a fixed 1/60 of a second, however long the frame really took, then copies
// place and rotation from the live bodies to their displays. Bodies lead and displays follow, so a
// lasting move has to set the body. Bodies without a display as owner are passed over.
void World::refreshPhysics() {
    if (!_physicsSpace) return;
    _physicsSpace->step(1.0 / 60, velocityIterations, positionIterations);
    _physicsSpace->liveBodies(_stepBodies);
    for (auto& b : _stepBodies) {
        auto* d = ownerAs<platform::display::DisplayObject>(*b);
        if (!d) continue;
        auto p = b->position();
        // Calls the base setter directly, so no subclass version of setX or setY runs on the way
        // from body to display.
        d->platform::display::DisplayObject::setX(p.x);
        d->platform::display::DisplayObject::setY(p.y);
        d->setRotation(b->rotation());
    }
    _stepBodies.clear();
    if (_debugDraw && debug::Debug::IS_DRAW_DEBUG_PHYSICS) {
        _debugDraw->draw(*_physicsSpace);
        auto& shown = _debugDraw->display();
        // The debug picture starts one margin outside the map, so it is shifted back by the margin
        // at the world's scale to lie exactly over it.
        shown->setX(x() - PhysicsDebugDraw::MARGIN * scaleX());
        shown->setY(y() - PhysicsDebugDraw::MARGIN * scaleX());
        shown->setScaleX(scaleX());
        shown->setScaleY(scaleX());
        if (auto* stage = theStage()) stage->addChild(shown);  // on top of everything, every step
    }
}

// Decides for a pair of touching bodies whether they collide. The order of the tests matters:
// loot, bodies marked noHit, one-way bodies, pairs of roles; what is left is solid. Interactions
// other than collisions are accepted as they are.
PreContactOutcome World::preContact(const physics::PreContact& c) {
    if (c.kind != physics::Interaction::Collision) return PreContactOutcome::Accept;
    auto* r1 = ownerAs<RefRole>(c.first);
    auto* r2 = ownerAs<RefRole>(c.second);
    RefRole* pairRole = r1 ? r1 : r2;
    BaseRole* pairBase = r1 ? ownerAs<BaseRole>(c.first) : r2 ? ownerAs<BaseRole>(c.second) : nullptr;
    // The normal follows the order of the pair, while the tests below want it pointing at the
    // role. With the role first, (0, 1) is turned into (0, -1): the role is above, as y grows
    // downwards.
    physics::Vec2 v = c.normal;
    if (pairRole && !r2) v = -v;  // from the other body toward the role
    bool loot1 = ownerAs<Spoils>(c.first) != nullptr, loot2 = ownerAs<Spoils>(c.second) != nullptr;
    if (loot1 || loot2) {
        // Loot rests on other loot but never blocks a role, whichever of the two comes first in
        // the pair. The hero's picking up is beginContact's business.
        if (loot1 && loot2) return PreContactOutcome::Accept;
        if ((loot1 && r2) || (loot2 && r1)) return PreContactOutcome::Ignore;
    }
    if (c.first.userData.noHit || c.second.userData.noHit) return PreContactOutcome::Ignore;
    // Ends a fall. The surface has to be below the role and not too steep, and jumpMath has to be
    // negative, so a role on its way up is not stopped. A v of (0, -1) lands; (0.8, -0.6) does
    // not.
    auto landing = [&] {
        BaseRole* role = pairBase;
        if (role && v.y < 0 && v.x > -0.7 && v.x < 0.7 && role->jumpMath < 0) role->unJump();
    };
    if (c.first.userData.isThrough || c.second.userData.isThrough) {
        // Overlapping by more than 15 means the role is on its way through, not standing on top,
        // so it must not be pushed out.
        if (physics::distance(c.first, c.second).distance < -15) return PreContactOutcome::Ignore;
        // Oriented by identity, not by the engine's order of the pair: from the one-way body
        // toward the other one (v already points toward the role).
        physics::Vec2 n = pairRole ? v : (c.first.userData.isThrough ? c.normal : -c.normal);
        // Contacts from the side and from below pass through; only one from above goes on to hold
        // the role.
        if (n.x < -0.95 || n.x > 0.95) return PreContactOutcome::Ignore;
        if (n.y > 0) return PreContactOutcome::Ignore;
        landing();
        // Accepted for this step only, because the answer depends on the direction and depth of
        // the contact, and both change as the role moves.
        return PreContactOutcome::AcceptThisStep;
    }
    // Roles walk through one another.
    if (r1 && r2) return PreContactOutcome::Ignore;
    landing();
    return PreContactOutcome::AcceptThisStep;
}

// Reacts when two bodies meet: the hero picks up loot, a role sets off a map event, or a jump ends
// against something. Only the first contact of the list is looked at, and an empty list or a
// missing body ends the call.
void World::beginContact(const std::vector<physics::Contact>& contacts) {
    if (contacts.empty()) return;
    const auto& c = contacts.front();
    if (!c.body1 || !c.body2) return;
    auto* l1 = ownerAs<Spoils>(*c.body1);
    auto* l2 = ownerAs<Spoils>(*c.body2);
    if (l1 || l2) {
        auto* other = l1 ? c.body2.get() : c.body1.get();
        // Only the hero collects. Other roles and the ground touch loot without effect, and the
        // return keeps loot out of the tests below.
        if (_role && ownerAs<BaseRole>(*other) == _role.get()) (l1 ? l1 : l2)->pickUp(*_role);
        return;
    }
    auto* br1 = ownerAs<BaseRole>(*c.body1);
    auto* br2 = ownerAs<BaseRole>(*c.body2);
    if (br1 && br2) return;
    if (c.body1->userData.noHit || c.body2->userData.noHit) {
        auto* e1 = ownerAs<EventDisplay>(*c.body1);
        auto* e2 = ownerAs<EventDisplay>(*c.body2);
        // The touching body has to be the role's main one. A further body owned by the same role
        // does not set off the event.
        if (e1 && br2 && br2->body().get() == c.body2.get())
            e1->onEvent(*br2);
        else if (e2 && br1 && br1->body().get() == c.body1.get())
            e2->onEvent(*br1);
        return;
    }
    // One-way bodies never end a jump, so a role can rise through them.
    if (c.body1->userData.isThrough || c.body2->userData.isThrough) return;
    if (c.normal.y > 0.5) {
        BaseRole* r = br1 ? br1 : br2;
        // jumpMath above 0 is the opposite of what landing requires, so the role is still going
        // up; jump(0, true) replaces that jump with one of no strength.
        if (r && r->jumpMath > 0) r->jump(0, true);
    }
}

// What story scripts reach on the global `world`: every public operation of the world but its
// constructor, the physics space and the painter pass, which have no script value.
void World::bind(runtime::Binding<World>& b) {
    using Fn = std::function<Value(World&, runtime::Args)>;
    using runtime::arg;
    // Turns a shared pointer into a script value, with an explicit null when a lookup found
    // nothing.
    auto host = [](auto p) {
        return p ? Value(std::static_pointer_cast<runtime::HostObject>(p)) : Value::null();
    };
    auto list = [host](const auto& items) {
        auto out = Value::array();
        for (auto& i : items) out.arrayRef().push_back(host(i));
        return out;
    };
    auto optText = [](const Value& v) {
        return v.isNullish() ? std::nullopt : std::optional<std::string>(runtime::toString(v));
    };
    // Wraps a function that has no result as a script method, which then returns an empty Value.
    auto call = [](auto fn) {
        return Fn([fn](World& w, runtime::Args a) {
            fn(w, a);
            return Value();
        });
    };
    b.inherit<KeyDisplayObject>();
    b.property("cameraPx", &World::cameraPx).property("cameraPy", &World::cameraPy);
    b.property("inFrame", &World::inFrame).property("isDiscarded", &World::isDiscarded);
    b.property(
        "auto", [](World& w) { return w.autoOn(); }, [](World& w, bool on) { w.autoOn(on); });
    // Assigning goes through the setter, so a script that changes the hero also moves the camera's
    // focus and the key input.
    b.property(
        "role", [](World& w) { return w.role(); }, [](World& w, Value v) { w.role(v.host<BaseRole>()); });
    b.property(
        "founcDisplay", [](World& w) { return w.founcDisplay.lock(); },
        [](World& w, Value v) { w.founcDisplay = v.host<platform::display::DisplayObject>(); });
    b.property(
        "vibrationSize", [](World& w) { return w.vibrationSize(); },
        [](World& w, int v) { w.vibrationSize(v); });
    b.property(
        "mapVibrationTime", [](World& w) { return w.mapVibrationTimeLeft(); },
        [](World& w, int t) { w.mapVibrationTime(t); });
    b.readonly("map", [](World& w) { return w.map(); });
    b.readonly("state", [](World& w) { return w.state(); });
    b.readonly("hitNumber", [](World& w) { return w.hitNumber(); });
    b.readonly("backgroundContent", [](World& w) { return w.backgroundContent(); });
    b.readonly("isPause", [](World& w) { return w.isPause(); });
    b.readonly("isLockAsk", [](World& w) { return w.isLockAsk(); });
    b.readonly("worldType", [](World& w) { return w.worldType(); });
    b.readonly("centerX", [](World& w) { return w.centerX(); });
    b.readonly("centerY", [](World& w) { return w.centerY(); });
    b.readonly("drawRect", [](World& w) {
        auto& r = w.drawRect();
        return Value::object(
            {{"x", Value(r.x)}, {"y", Value(r.y)}, {"width", Value(r.width)}, {"height", Value(r.height)}});
    });
    b.readonly("loadRoles", [](World& w) {
        auto out = Value::array();
        for (auto& id : w.loadRoles()) out.arrayRef().push_back(Value(id));
        return out;
    });
    b.readonly("roles", [list](World& w) { return list(w.roles()); });
    b.method("getRoleList", Fn([list](World& w, runtime::Args) { return list(w.getRoleList()); }));
    b.method("pause", &World::pause).method("resume", &World::resume);
    b.method("lockAsk", &World::lockAsk).method("unLockAsk", &World::unLockAsk);
    b.method("vibration", &World::vibration);
    b.method("moveMap", &World::moveMap);
    b.method("stopAllAction", &World::stopAllAction);
    b.method("createRoles", &World::createRoles).method("onInit", &World::onInit);
    b.method("onInitSpoils", &World::onInitSpoils).method("mathIndex", &World::mathIndex);
    b.method("refreshPhysics", &World::refreshPhysics);
    b.method("discarded", &World::discarded).method("dispose", &World::dispose);
    b.method("clearKey", &World::clearKey).method("clearKeyLient", &World::clearKeyLient);
    b.method("onDown", &World::onDown).method("onUp", &World::onUp);
    // Passes no event, so a step started by a script neither disposes a discarded world nor
    // validates it, and it never doubles at 30 frames a second.
    b.method("onFrameUpdate", call([](World& w, runtime::Args) { w.onFrameUpdate(nullptr); }));
    b.method("createRole", call([](World& w, runtime::Args a) {
                 std::vector<std::string> ids;
                 if (arg(a, 0).isArray())
                     for (auto& v : arg(a, 0).arrayRef()) ids.push_back(runtime::toString(v));
                 w.createRole(ids);
             }));
    b.method("addStateContent",
             call([](World& w, runtime::Args a) { w.addStateContent(arg(a, 0).host<WorldState>()); }));
    b.method("addBackgroundContent", call([](World& w, runtime::Args a) {
                 w.addBackgroundContent(arg(a, 0).host<BackgroundSprite>());
             }));
    b.method("changeXYFormNpc", call([optText](World& w, runtime::Args a) {
                 // An argument that holds no role is ignored, and so is the camera move. A missing
                 // name leaves the role in place.
                 if (auto r = arg(a, 0).host<BaseRole>()) w.changeXYFormNpc(*r, optText(arg(a, 1)));
             }));
    b.method("addKeyDisplay", call([](World& w, runtime::Args a) {
                 if (auto d = arg(a, 0).host<KeyDisplayObject>()) w.addKeyDisplay(d);
             }));
    b.method("removeKeyDisplay", call([](World& w, runtime::Args a) {
                 w.removeKeyDisplay(arg(a, 0).host<KeyDisplayObject>().get());
             }));
    b.method("addUpdateList", call([](World& w, runtime::Args a) {
                 if (auto o = arg(a, 0).host<DisplayObjectContainer>()) w.addUpdateList(o);
             }));
    b.method("removeUpdateList", call([](World& w, runtime::Args a) {
                 w.removeUpdateList(arg(a, 0).host<DisplayObjectContainer>().get());
             }));
    b.method("getCanMessageNpc", Fn([host](World& w, runtime::Args) { return host(w.getCanMessageNpc()); }));
    b.method("addRole", call([](World& w, runtime::Args a) {
                 if (auto r = arg(a, 0).host<BaseRole>()) w.addRole(r);
             }));
    b.method("removeRole", call([](World& w, runtime::Args a) {
                 if (auto r = arg(a, 0).host<BaseRole>()) w.removeRole(*r);
             }));
    b.method("onExpAdd", call([](World& w, runtime::Args a) {
                 if (auto r = arg(a, 0).host<BaseRole>()) w.onExpAdd(*r);
             }));
    b.method("remove", call([](World& w, runtime::Args a) {
                 w.remove(arg(a, 0).host<platform::display::DisplayObject>().get());
             }));
    b.method("addChild", Fn([host](World& w, runtime::Args a) {
                 return host(w.addChild(arg(a, 0).host<platform::display::DisplayObject>()));
             }));
    b.method("getRoleFormName", Fn([host](World& w, runtime::Args a) {
                 return host(w.getRoleFormName(runtime::toString(arg(a, 0))));
             }));
    b.method("getActorFormName", Fn([host](World& w, runtime::Args a) {
                 return host(w.getActorFormName(runtime::toString(arg(a, 0))));
             }));
    b.method("getEventFormName", Fn([host](World& w, runtime::Args a) {
                 return host(w.getEventFormName(runtime::toString(arg(a, 0))));
             }));
    b.method("getRoleFormPid", Fn([host](World& w, runtime::Args a) {
                 return host(w.getRoleFormPid(runtime::toInt32(arg(a, 0))));
             }));
    b.method("getEffectFormPid", Fn([host](World& w, runtime::Args a) {
                 return host(w.getEffectFormPid(runtime::toInt32(arg(a, 0))));
             }));
    b.method("getEffectFormName", Fn([host](World& w, runtime::Args a) {
                 auto owner = arg(a, 1).host<BaseRole>();
                 return host(w.getEffectFormName(runtime::toString(arg(a, 0)), owner.get()));
             }));
    b.method("getEffects", Fn([list](World& w, runtime::Args) { return list(w.getEffects()); }));
    b.method("filterEffectFormPid", call([](World& w, runtime::Args a) {
                 std::vector<int> pids;
                 // Anything but an array leaves the list empty, and an empty list discards all
                 // effects.
                 if (arg(a, 0).isArray())
                     for (auto& v : arg(a, 0).arrayRef()) pids.push_back(runtime::toInt32(v));
                 w.filterEffectFormPid(pids);
             }));
    b.method("pushMessage", call([](World& w, runtime::Args a) { w.pushMessage(arg(a, 0)); }));
}

// Makes the display classes known by name, which is how onRoleCreate builds its roles. The world
// is made with make_shared because its methods call shared_from_this. A missing map name becomes
// an empty string, a missing target stays unset.
void registerDisplayClasses() {
    registerRoleClasses();
    runtime::ClassRegistry::global().add("qxgame.display.World", [](runtime::Args a) {
        std::optional<std::string> target;
        if (!runtime::arg(a, 1).isNullish()) target = runtime::toString(runtime::arg(a, 1));
        return std::static_pointer_cast<runtime::HostObject>(std::make_shared<World>(
            runtime::arg(a, 0).isNullish() ? std::string() : runtime::toString(runtime::arg(a, 0)), target));
    });
    registerActorClasses();
    registerSpoilsClasses();
    registerEffectClasses();
    registerFeedbackClasses();
}

}  // namespace qxgame::display
