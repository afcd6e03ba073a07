/*
 * Plays a role's action frames: each change of frame sets the picture, spawns effects, starts a
 * sound, shakes the world and moves the attack body through its life. Construction loads the
 * target's atlas and actions, from the shared cache where it can. From then on updateActionTexture
 * drives the work, ending in attackStep, while onFrame keeps the body on the role in between. The
 * frames are shared between roles, so what belongs to one swing (fight, live, interval and the
 * body) is kept here. After clear the role pointer is null, and the methods that need it do
 * nothing.
 */
#include "qxgame/data/RoleXMLData.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/IRunModel.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/PointUtils.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

namespace qxgame::data {

using namespace platform;
using core::DataCore;

RoleXMLData::RoleXMLData(display::BaseRole& role, std::shared_ptr<pugi::xml_document> xml)
    : _xml(std::move(xml)), _role(&role) {
    hitData = std::make_shared<BeHitData>();
    // Held weakly, so that the hit data does not keep its own role alive.
    hitData->source = role.weak_from_this();
    // Comes before the root attributes are read, because it may put another document in _xml.
    parsingAction(role.targetName());
    if (_xml) {
        auto root = _xml->document_element();
        _hitEffectName = root.attribute("hitEffectName").value();
        if (auto b = root.attribute("beHitEffect")) beHitEffect = b.value();
        dieSoundName = root.attribute("dieSound").value();
    }
}

void RoleXMLData::parsingAction(const std::string& target) {
    // Repeating the current target costs nothing; another target reloads the atlas, the offsets
    // and the actions.
    if (target == targetName && roleFrameGroupActions) return;
    targetName = target;
    targetXML = DataCore::getXml(target);
    if (targetXML) {
        auto root = targetXML->document_element();
        _px = RoleFrame::intAttr(root, "px");
        _py = RoleFrame::intAttr(root, "py");
        bodyVec.reset();
        // The hurt polygon sits on the first sub-texture; an atlas that names none gives a point.
        auto first = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        std::string hp = first.attribute("hitPoint").value();
        bodyVec = hp.empty() ? std::vector<Vec2>{{0, 0}} : utils::PhysicsUtils::parsingPoint(hp);
    }
    _atlas = DataCore::getTextureAtlas(target);
    // The first role of a target pays for the parsing; later ones take the same set, frames and
    // all.
    if (auto cached = RoleFrameGroupCache::cache().getRoleFrameGroup(target)) {
        roleFrameGroupActions = cached;
        return;
    }
    std::vector<pugi::xml_node> groups;
    pugi::xml_node actionNode;
    // An element named after the target in the role's own document comes first. Failing that, the
    // document registered for the target takes the place of _xml, and its root's action element is
    // used; without one, the present document is tried the same way.
    if (_xml) {
        if (auto own = _xml->document_element().child(target.c_str())) actionNode = own.child("action");
    }
    if (!actionNode) {
        std::shared_ptr<pugi::xml_document> other;
        if (DataCore::assetsMap && DataCore::assetsMap->roles)
            other = DataCore::assetsMap->roles->getXmlData(target);
        if (other) _xml = other;
        if (_xml) actionNode = _xml->document_element().child("action");
    }
    for (auto g : actionNode.children())
        if (g.type() == pugi::node_element) groups.push_back(g);
    // Read after the possible change of document, so that the rate comes from the one that gave
    // the actions. With no document it is 0, which the groups turn into 24.
    int fps = _xml ? RoleFrame::intAttr(_xml->document_element(), "fps") : 0;
    auto actions = std::make_shared<RoleFrameGroupActions>(target, std::move(groups), _xml);
    actions->parsingAction(fps);
    RoleFrameGroupCache::cache().pushRoleFrameGroup(target, actions);
    roleFrameGroupActions = actions;
}

// Remembers the last answer, a miss included, so asking again for an unknown action does not
// search the map either. Holding _lastActions keeps its address from passing to a new set, so
// equal pointers do mean the same actions.
RoleFrameGroup* RoleXMLData::getGroupAt(const std::string& action) const {
    if (!roleFrameGroupActions) return nullptr;
    const auto& actions = roleFrameGroupActions->actions;
    // Held, not pointed to: the answer stays what the map said while the actions are not emptied.
    if (_lastActions == roleFrameGroupActions && _lastAction == action && !actions.empty())
        return _lastGroup.get();
    auto it = actions.find(action);
    _lastActions = roleFrameGroupActions;
    _lastAction = action;
    _lastGroup = it == actions.end() ? nullptr : it->second;
    return _lastGroup.get();
}

int RoleXMLData::getActionLength(const std::string& action) const {
    auto* g = getGroupAt(action);
    return g ? static_cast<int>(g->frames.size()) : 0;
}

// Null for an unknown action or an index outside it, which callers use as their range check. The
// pointer belongs to the group and dies when the group is cleared.
const RoleFrame* RoleXMLData::getFrameAt(const std::string& action, int index) const {
    auto* g = getGroupAt(action);
    if (!g || index < 0 || index >= static_cast<int>(g->frames.size())) return nullptr;
    return g->frames[index].get();
}

bool RoleXMLData::ifStopTag(const std::string& action, int index) const {
    auto* f = getFrameAt(action, index);
    return f && f->isStop;
}

// The speed is the offset to the next frame, negated and scaled by rate / 60: nextGox -12 at rate
// 30 gives 6. The last frame has offsets of 0 and so gives no movement.
std::optional<RoleXMLData::Vec2> RoleXMLData::getMoveSpeed(const std::string& action, int index,
                                                           int rate) const {
    auto* f = getFrameAt(action, index);
    if (!f) return std::nullopt;
    // In reals: neighbouring offsets of the file may lie 2^31 apart.
    return Vec2{-static_cast<double>(f->nextGox) * rate / 60.0,
                -static_cast<double>(f->nextGoy) * rate / 60.0};
}

RoleFrameGroup* RoleXMLData::getFrameGroupFromKey(const std::string& key) const {
    if (!roleFrameGroupActions || !_role) return nullptr;
    // Only the map for the present state is searched: a key bound to a land action alone finds
    // nothing during a jump.
    auto& map = _role->isJump() ? roleFrameGroupActions->airActions : roleFrameGroupActions->landActions;
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

void RoleXMLData::updateActionTexture(const std::string& action, int index, platform::display::Image* image,
                                      platform::display::Texture* texture) {
    if (!_role || !getGroupAt(action)) return;
    const RoleFrame* f = getFrameAt(action, index);
    // A frame acts once, when it becomes current. Without this test, every call on a held frame
    // would spawn its effects, start its sound and count down the attack again.
    if (!f || f == currentRoleFrame) return;
    currentRoleFrame = f;
    auto& role = *_role;
    if (f->golden > 0) role.golden(f->golden);
    if (f->turn()) role.setScaleX(-role.scaleX());
    int rx = static_cast<int>(role.x()), ry = static_cast<int>(role.y());
    // The texture is only tested, never shown, since the picture comes from _atlas. Without an
    // image the picture and the shakes are skipped, but effects, sound and attack still run, so
    // the fight does not depend on drawing.
    if (!image || !texture) {
        parsingEffects(f->effects);
        playSound(*f, action, rx, ry);
        attackStep(*f);
        return;
    }
    double s = role.contentScale;
    // A name the atlas lacks leaves the image with its earlier texture and size; it is still
    // placed below.
    if (auto& picture = f->pictureIn(_atlas); picture.found) {
        image->setTexture(picture.texture);
        image->setWidth(picture.size.width * s);
        image->setHeight(picture.size.height * s);
    }
    image->setX(_px * s);
    image->setY(_py * s);
    parsingEffects(f->effects);
    playSound(*f, action, rx, ry);
    if (auto w = role.currentWorld()) {
        if (f->vibration) w->vibration(w->panAt(rx, ry));
        if (f->mapVibrationTime > 0) {
            w->vibrationSize(f->mapVibrationSize);
            w->mapVibrationTime(f->mapVibrationTime);
        }
    }
    attackStep(*f);
}

// Runs once per change of frame, so live and interval count frames shown, not ticks. With live 2,
// the frame that starts the swing leaves 1 and the next leaves 0, both with the body in the space;
// the one after takes it out. A frame with its own hitPoint starts a new swing whatever is left of
// the old.
void RoleXMLData::attackStep(const RoleFrame& f) {
    if (f.hitPoint) {
        updateBody(f);
    } else if (_body && live <= 0) {
        if (_body->space()) _body->space()->remove(*_body);
    } else if (!fight && interval != 0) {
        // After a hit has put fight off, interval 3 lets the third such frame put it on again.
        // With interval 0 this is never reached, and the swing hits once.
        if (++fightInterval >= interval) {
            fight = true;
            fightInterval = 0;
        }
    }
    --live;
}

void RoleXMLData::updateBody(const RoleFrame& f) {
    // The old body leaves the space first, since this swing may use a different one. An outline of
    // fewer than three points then ends here, as it encloses nothing.
    clearBody();
    if (!f.hitPoint || f.hitPoint->size() < 3 || !_role) return;
    fight = true;
    fightInterval = 0;
    live = f.live;
    interval = f.interval;
    auto& role = *_role;
    auto body = attackBody(*f.hitPoint, role.currentScaleX(), role.currentScaleY());
    if (!body) return;
    _body = body;
    // As a new one would be: still, upright, where the role stands.
    _body->setVelocity({});
    _body->setAngularVelocity(0);
    _body->setRotation(0);
    _body->setPosition({role.x(), role.y()});
    role.ownBody(*_body);
    _body->userData.noHit = true;
    if (auto w = core::GameCore::currentWorld())
        if (auto* space = w->physicsSpace()) space->add(_body);
    // The one BeHitData is rewritten for each swing, so whoever holds it sees the latest values.
    // The push is scaled and then cut toward zero: hitX 5 at scale -1.5 gives -7.
    hitData->moveX = static_cast<int>(f.hitX * role.roleScaleX());
    hitData->moveY = f.hitY;
    hitData->armorScale = f.wScale;
    hitData->magicScale = f.mScale;
    // A frame that leaves straight at 0 gets 30.
    hitData->straight = f.straight != 0 ? f.straight : 30;
    hitData->hitVibrationSize = f.hitVibrationSize;
    hitData->cardFrame = f.cardFrame;
    if (f.hitEffectName) hitData->hitEffect = *f.hitEffectName;
}

std::shared_ptr<physics::Body> RoleXMLData::findAttackBody(const std::vector<Vec2>& outline, double sx,
                                                           double sy) const {
    // Scales are compared exactly, so the smallest difference counts as another body. The outline
    // is compared last, being the costly part.
    for (auto& a : _attackBodies)
        if (a.scaleX == sx && a.scaleY == sy && a.outline == outline) return a.body;
    return nullptr;
}

std::shared_ptr<physics::Body> RoleXMLData::buildAttackBody(const std::vector<Vec2>& outline, double sx,
                                                            double sy, bool quiet) {
    // The outline may be concave, so it is split into convex pieces that all become shapes of one
    // body. A failure gives null and stores nothing; quiet only silences the log.
    auto pieces = physics::decomposeConvex(outline);
    if (!pieces.ok()) {
        if (!quiet) runtime::trace("攻击多边形无法建立：" + pieces.error + " (" + _role->targetName() + ")");
        return nullptr;
    }
    auto body = physics::Body::create(physics::BodyType::Dynamic);
    for (auto& piece : pieces.pieces) {
        auto s = physics::Shape::polygon(piece);
        s.material = {0, 0, 2, 1};
        body->addShape(std::move(s));
    }
    // Without gravity the body stays where updateBody and onFrame put it, instead of falling
    // between frames.
    body->setGravityScale(0);
    body->scaleShapes(sx, sy);
    // Bounded for roles whose scale keeps changing; the oldest goes first.
    if (_attackBodies.size() == kKeptAttackBodies) _attackBodies.erase(_attackBodies.begin());
    // The outline is stored unscaled, as the frames give it, so that a search can match it. A body
    // pushed out while in use lives on through _body.
    _attackBodies.push_back({outline, sx, sy, body});
    return body;
}

std::shared_ptr<physics::Body> RoleXMLData::attackBody(const std::vector<Vec2>& outline, double sx,
                                                       double sy) {
    if (auto b = findAttackBody(outline, sx, sy)) return b;
    auto body = buildAttackBody(outline, sx, sy, false);
    if (body) prepareAttackBodies(sx, sy);  // a new scale: the other swings at it are built too
    return body;
}

void RoleXMLData::prepareAttackBodies(double sx, double sy) {
    if (!roleFrameGroupActions) return;
    // Other actions have other outlines, so the scales noted for the earlier set no longer count.
    if (_preparedFor != roleFrameGroupActions.get()) {
        _preparedFor = roleFrameGroupActions.get();
        _preparedScales.clear();
    }
    // The mirrored scale is prepared as well, so that turning round does not build bodies in the
    // middle of a fight.
    for (double x : {sx, -sx}) {
        auto scale = std::pair(x, sy);
        if (std::find(_preparedScales.begin(), _preparedScales.end(), scale) != _preparedScales.end())
            continue;
        // Noted before building, so that a scale cut short by the bound is not walked again.
        // Preparing stops at 47 of the 48 places, which leaves one for the next swing.
        _preparedScales.push_back(scale);
        for (auto& [name, group] : roleFrameGroupActions->actions) {
            if (!group) continue;
            for (auto& f : group->frames) {
                // Short of the bound, so that nothing built for a swing is pushed out here.
                if (_attackBodies.size() + 1 >= kKeptAttackBodies) return;
                // One that cannot be built speaks when it is swung.
                if (f && f->hitPoint && f->hitPoint->size() >= 3 && !findAttackBody(*f->hitPoint, x, sy))
                    buildAttackBody(*f->hitPoint, x, sy, true);
            }
        }
    }
}

void RoleXMLData::onFrame() {
    // The role may move while a frame is held, and the body has to follow it even though
    // attackStep does not run.
    if (_body && _role) _body->setPosition({_role->x(), _role->y()});
}

void RoleXMLData::clearBody() {
    // Only the space lets go; _body is kept for later use. A body already outside has no space, so
    // calling this twice does no harm.
    if (_body && _body->space()) _body->space()->remove(*_body);
}

std::string RoleXMLData::soundNameOf(const std::string& soundName) {
    // For example "hit/punch.mp3" gives "punch". Only the first slash cuts, so "a/b/c.mp3" gives
    // "b/c"; a name with neither mark passes whole.
    std::string name = soundName.substr(0, soundName.find('.'));
    if (auto slash = name.find('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return name;
}

void RoleXMLData::playSound(const RoleFrame& f, const std::string& action, int x, int y) {
    if (f.soundName.empty()) return;
    std::string name = soundNameOf(f.soundName);
    auto* sound = core::GameCore::soundCore.get();
    if (!sound) return;
    auto w = core::GameCore::currentWorld();
    double pan = w ? w->panAt(x, y) : 0;
    // The sound fades once the role has left the action that played it; a cleared runtime
    // lets it play on.
    std::weak_ptr<runtime::HostObject> weak =
        _role ? _role->weak_from_this() : std::weak_ptr<runtime::HostObject>();
    // The test may be called long after this returns, so it holds the action by copy and the role
    // weakly. A role that has died answers false, like a cleared one.
    auto test = std::make_shared<std::function<bool()>>([weak, action] {
        auto r = std::dynamic_pointer_cast<display::BaseRole>(weak.lock());
        return r && r->roleXmlData() && r->actionName() != action;
    });
    sound->playEffect(name, pan, test);
}

void RoleXMLData::playDieSound() {
    if (dieSoundName.empty() || !_role) return;
    // Cut at the first dot only; a folder stays part of the name, unlike in soundNameOf.
    std::string name = dieSoundName.substr(0, dieSoundName.find('.'));
    auto* sound = core::GameCore::soundCore.get();
    if (!sound) return;
    auto w = core::GameCore::currentWorld();
    double pan = w ? w->panAt(_role->x(), 0) : 0;
    sound->playEffect(name, pan);
}

void RoleXMLData::parsingEffects(const std::vector<runtime::Value>& effects) {
    if (effects.empty() || !_role || !spawnEffect) return;
    auto& role = *_role;
    if (auto w = role.currentWorld();
        w && w->runModel && w->runModel->onEffectPasing(runtime::Value::array(effects)))
        return;
    for (const auto& fx : effects) {
        std::string name = runtime::toString(fx.get("name"));
        auto atlasXml = DataCore::getXml(name);
        if (!atlasXml) continue;
        // The class named last wins, but only if it is registered: the default gives way to the
        // effect's own class attribute, and that to overrideClass. An unknown name leaves the
        // earlier choice standing.
        std::string cls = "qxgame.display.EffectDisplay";
        std::string own = atlasXml->document_element().attribute("class").value();
        if (!own.empty() && core::GameCore::getClass(own)) cls = own;
        runtime::Value over = fx.get("overrideClass");
        if (over.isString() && core::GameCore::getClass(over.asString())) cls = over.asString();
        double sx = runtime::toNumber(fx.get("scaleX")) * role.roleScaleX();
        double sy = runtime::toNumber(fx.get("scaleY")) * role.contentScale;
        spawnEffect(cls, name, fx, role, sx, sy);
    }
}

void RoleXMLData::clear() {
    // The body must leave the space while _body still points to it; afterwards nothing here could
    // take it out.
    clearBody();
    _body = nullptr;
    _attackBodies.clear();
    _preparedScales.clear();
    _xml = nullptr;
    targetXML = nullptr;
    _atlas = nullptr;
    // Only this role's hold is dropped. The shared set must not be cleared here, as other roles
    // may be playing from it. currentRoleFrame points into it and so goes too.
    roleFrameGroupActions = nullptr;
    currentRoleFrame = nullptr;
    hitData = nullptr;
    _role = nullptr;
}

}  // namespace qxgame::data
