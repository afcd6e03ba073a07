/*
 * Runs a map object or NPC on top of movie playback: it swaps the kinematic body as frames change,
 * keeps a name label, picks the plot to play and stores its position under a per-map key. onInit
 * gathers the sheet's XML entries, and draw and updateBody later index that list by frame. Hiding
 * is combined with both visibility requests and the body's noHit flag, so the paths that rebuild
 * or switch the body set the flag again. The last part registers the classes by name so that data
 * can create them.
 */
#include "qxgame/display/Actor.hpp"

#include <cmath>

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/ActorNameData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/MoveSteps.hpp"
#include "qxgame/display/MoveSwitch.hpp"
#include "qxgame/display/TextureUIText.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/PointUtils.hpp"

namespace qxgame::display {

using namespace platform;
using runtime::Value;

Actor::~Actor() = default;

// A hidden actor keeps its body but stops counting as a hit. Showing it takes noHit back from
// _isHit instead of just clearing it, so switched-off collision stays off. show is stored first
// because setVisible reads it.
void Actor::setShow(bool on) {
    show = on;
    if (_body) _body->userData.noHit = on ? !_isHit : true;
    setVisible(on);
}

// The request is masked by show: setVisible(true) on an actor hidden through setShow leaves
// picture and label hidden.
void Actor::setVisible(bool v) {
    bool shown = v && show;
    MovieDisplay::setVisible(shown);
    if (_nameUiText) _nameUiText->setVisible(shown);
}

void Actor::onInit() {
    MovieDisplay::onInit();
    auto w = world.lock();
    if (auto name = ActorNameData::getName(targetName()); name && w) {
        auto label = std::make_shared<TextureUIText>(*name, TextureUIText::defaultTextureName, 10);
        label->setScaleX(0.5);
        label->setScaleY(0.5);
        label->setX(x());
        label->setY(y() + 12);
        _nameUiText = label;
        // The label becomes a child of the world, not of the actor, so it does not follow the
        // actor's visibility or removal by itself; setVisible and dispose handle it.
        w->addChild(label);
    }
    // Text and comment nodes are skipped, because an entry's place in this list has to match the
    // frame index that draw looks up.
    _entries.clear();
    _outlines.clear();
    if (_xml)
        for (auto n : _xml->document_element().children())
            if (n.type() == pugi::node_element) _entries.push_back(n);
    // Comes after the list is filled: draw returns without a body while the entry index lies
    // outside _entries.
    if (_atlas) draw(true);
    Value saved = core::DataCore::getArray(getPointLockName());
    platform::physics::Vec2 at;
    // Fractions are dropped on loading, so a saved [120.7, 64.2] puts the actor at 120, 64.
    if (saved.isArray() && saved.arrayRef().size() >= 2)
        at = {std::trunc(runtime::toNumber(saved.arrayRef()[0])),
              std::trunc(runtime::toNumber(saved.arrayRef()[1]))};
    if (saved.isArray() && !at.inReach()) {
        // A broken save keeps the placed position rather than losing the object.
        runtime::trace("保存的位置超出范围，已忽略：" + getPointLockName() + " " + runtime::toString(saved));
        saved = Value();
    }
    if (saved.isArray() && saved.arrayRef().size() >= 2) {
        setX(at.x);
        setY(at.y);
    } else {
        setX(x());
        setY(y());
    }
    // Actors start without collision. The plot system's initNPC runs afterwards, so whatever it
    // sets on the actor stands.
    isCanHit(false);
    auto runner = w ? w : core::GameCore::currentWorld();
    if (runner && runner->poltSystem) runner->poltSystem->initNPC(*this);
    lockBounds();
}

void Actor::onFrame() {
    MovieDisplay::onFrame();
    if (_body) {
        auto p = _body->position();
        // The qualified calls skip the overriding setters, so the picture takes the body's
        // position without writing it back to the body.
        platform::display::DisplayObject::setX(p.x);
        platform::display::DisplayObject::setY(p.y);
    }
}

void Actor::draw(bool force) {
    MovieDisplay::draw(force);
    int drawn = currentDrawFrame();
    // Rebuilding the body is limited to a change of drawn frame, unless forced.
    if (drawn < 0 || (drawn == _bodyFrame && !force)) return;
    int entry = currentXmlDrawFrame();
    if (entry < 0 || entry >= static_cast<int>(_entries.size())) return;
    if (_outlines.size() < _entries.size()) _outlines.resize(_entries.size());
    HitOutline& o = _outlines[entry];
    if (o.hasPoint < 0) o.hasPoint = _entries[entry].attribute("hitPoint") ? 1 : 0;
    // Leaving before _bodyFrame changes keeps the last outlined frame's body. If frame 3 has an
    // outline and frame 4 has none, frame 4 still uses the body of 3, and going back to 3 rebuilds
    // nothing.
    if (!o.hasPoint) return;
    _bodyFrame = drawn;
    updateBody(entry);
}

void Actor::updateBody(int i) {
    if (i < 0 || i >= static_cast<int>(_entries.size())) return;
    if (_outlines.size() < _entries.size()) _outlines.resize(_entries.size());
    HitOutline& o = _outlines[i];
    const char* text = _entries[i].attribute("hitPoint").value();
    // The parsed flag is separate from the text because an empty hitPoint equals the default empty
    // string and would otherwise pass as already parsed.
    if (!o.parsed || o.text != text) {
        o.text = text;
        o.points = utils::PhysicsUtils::parsingPoint(o.text);
        o.parsed = true;
    }
    createBody(o.points, BodyType::Kinematic);
    // createBody works without regard to show, so the hidden state has to be put on the resulting
    // body again.
    if (_body && !show) _body->userData.noHit = true;
}

void Actor::isCanHit(bool on) {
    BodyDisplayObject::isCanHit(on);
    // Hiding wins over switching collision on; setShow(true) later applies the choice.
    if (_body && !show) _body->userData.noHit = true;
}

// A story flag that matches one of the actor's own plots comes first; otherwise the state stored
// for the actor's name decides.
std::string Actor::getEventPolt() const {
    if (auto f = _polts.flagged()) return *f;
    return core::PoltCore::getPoltState(getName());
}

std::shared_ptr<pugi::xml_document> Actor::polt() const {
    if (alpha() < 0.9 || !_polts.has()) return nullptr;
    return getPoltAtName(getEventPolt());
}

bool Actor::cheakCanMessage(BaseRole& role) {
    Rectangle b = bounds();
    double cx = b.x + b.width / 2, bottom = b.y + b.height;
    // Both limits are strict. Bounds from x 200 with width 60 have their centre at 230, so a role
    // at 329 is in reach and one at 330 is not.
    return std::fabs(cx - role.x()) < 100 && std::fabs(bottom - role.y()) < 64;
}

std::string Actor::getPointLockName() const {
    // An actor "door" on map "m1" gives "point_m1_door". Actors sharing a name on one map
    // therefore share one saved position.
    return "point_" + poltMapName(world.lock().get()) + "_" + getName();
}

bool Actor::isLockPoint() const {
    return core::DataCore::getArray(getPointLockName()).isArray();
}

void Actor::lockPoint(std::optional<Point> point) {
    if (point) {
        core::DataCore::updateValue(getPointLockName(), Value::array({Value(point->x), Value(point->y)}));
        return;
    }
    int wx = runtime::doubleToInt32(x()), wy = runtime::doubleToInt32(y());
    // Compares whole coordinates, so moving from 100.2 to 100.9 writes nothing. The value stored
    // below keeps its fraction, which onInit drops on loading.
    if (wx == _lockX && wy == _lockY) return;
    _lockX = wx;
    _lockY = wy;
    core::DataCore::updateValue(getPointLockName(), Value::array({Value(x()), Value(y())}));
}

void Actor::dispose() {
    if (disposed()) return;
    if (_nameUiText) _nameUiText->removeFromParent(true);
    _nameUiText = nullptr;
    // The entries are plain handles into the XML document and do not keep it alive, so they go
    // before the base class is disposed.
    _entries.clear();
    MovieDisplay::dispose();
}

void Actor::bind(runtime::Binding<Actor>& b) {
    b.inherit<MovieDisplay>();
    b.property(
        "show", [](Actor& a) { return a.show; }, [](Actor& a, bool v) { a.setShow(v); });
    b.property(
        "isCanHit", [](Actor& a) { return a.isCanHit(); }, [](Actor& a, bool v) { a.isCanHit(v); });
    b.method("hasPolt", &Actor::hasPolt).method("getEventPolt", &Actor::getEventPolt);
    b.method("isLockPoint", &Actor::isLockPoint).method("getPointLockName", &Actor::getPointLockName);
    b.method("setPolt", &Actor::setPolt).method("onPoltEvent", &Actor::onPoltEvent);
    b.method("cheakCanMessage", std::function<Value(Actor&, runtime::Args)>([](Actor& a, runtime::Args args) {
                 auto r = runtime::arg(args, 0).host<BaseRole>();
                 return Value(r && a.cheakCanMessage(*r));
             }));
    b.method("lockPoint", std::function<Value(Actor&, runtime::Args)>([](Actor& a, runtime::Args args) {
                 Value p = runtime::arg(args, 0);
                 // An object is read as {x, y}; any other argument, or none, saves the actor's own
                 // position.
                 if (p.isObject())
                     a.lockPoint(Point{runtime::toNumber(p.get("x")), runtime::toNumber(p.get("y"))});
                 else
                     a.lockPoint();
                 return Value();
             }));
}

template <class T>
static void addActorClass(const std::string& name, const std::string& base) {
    // The factory fills in missing arguments: no target becomes an empty name and no fps becomes
    // 24.
    runtime::ClassRegistry::global().add(
        name,
        [](runtime::Args a) {
            std::string target = runtime::arg(a, 0).isNullish() ? "" : runtime::toString(runtime::arg(a, 0));
            int fps = runtime::arg(a, 1).isNullish() ? 24 : runtime::toInt32(runtime::arg(a, 1));
            return std::static_pointer_cast<runtime::HostObject>(std::make_shared<T>(target, fps));
        },
        base);
}

// Apart from the body class under MovieDisplay, each base is registered above the classes that
// name it.
void registerActorClasses() {
    addActorClass<MovieDisplay>("qxgame.display.MovieDisplay", "qxgame.display.BodyDisplayObject");
    addActorClass<Actor>("qxgame.display.Actor", "qxgame.display.MovieDisplay");
    addActorClass<DragonActor>("qxgame.display.DragonActor", "qxgame.display.Actor");
    addActorClass<EventActor>("qxgame.display.EventActor", "qxgame.display.Actor");
    addActorClass<DamageActor>("qxgame.display.DamageActor", "qxgame.display.EventActor");
    addActorClass<MoveSteps>("qxgame.display.MoveSteps", "qxgame.display.EventActor");
    addActorClass<SwitchDisplay>("qxgame.display.SwitchDisplay", "qxgame.display.EventActor");
    addActorClass<BaseSwitch>("qxgame.display.BaseSwitch", "qxgame.display.EventActor");
    addActorClass<MoveSwitch>("qxgame.display.MoveSwitch", "qxgame.display.BaseSwitch");
}

}  // namespace qxgame::display
