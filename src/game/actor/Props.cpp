/*
 * Turns a prop's table row into an effect or a placed object, and runs the placed objects
 * afterwards. A type 4 row takes effect at once; a type 5 row names a class, which is created at
 * the hero's position and added to the world. The placed props then finish their own set-up in
 * onInit, shifting forward from the x they were given, so the position must be set before that
 * runs. Bomb counts down on the shared juggler and blasts roles and walls, Bread and Tofu limit
 * how many of their kind stand on the map, and JumpBox, Snowball and Stone do their work in
 * onFrame.
 */
#include "game/actor/Props.hpp"

#include <cmath>

#include "game/actor/ObjectHelpers.hpp"
#include "game/actor/Platforms.hpp"
#include "game/buff/ImpetusBuff.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/PropsEffectCreate.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Events.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::actor {

using namespace objects;
using platform::anim::Juggler;
using platform::runtime::Value;
using qxgame::core::GameCore;
using qxgame::display::EffectDisplay;

namespace {
void tip(const std::string& text) {
    if (data::Game::msgManage) data::Game::msgManage->pushMsg(text);
}

// A plain effect that deals no hits, owned by the hero, added to the world at (x, y).
void puff(qxgame::display::World& w, const std::string& name, const std::shared_ptr<BaseRole>& owner,
          double x, double y, double scale = 1, double rotation = 0) {
    auto fx = BaseRole::makeEffect(name, owner, scale, scale);
    if (!fx) return;
    fx->setX(x);
    fx->setY(y);
    if (rotation != 0) fx->setRotation(rotation);
    w.addChild(fx);
}

// Forward by that many pixels in the hero's facing, unless solid terrain stands there 25 px up.
void stepForward(Box& b, const BaseRole& hero, double pixels, bool testTerrain) {
    // Truncation works toward zero, so steps left and right stay equal in length: 30 px at scale
    // 0.75 gives 22, and at -0.75 gives -22, where rounding down would give -23.
    double dx = std::trunc(pixels * hero.scaleX());
    // A blocked step is dropped altogether, not shortened, and the prop stays where it was.
    if (testTerrain && b.hitTestPosAtMap(b.x() + dx, b.y() - 25)) return;
    b.setX(b.x() + dx);
}

// The bomb's fuse: the picture reddens over three seconds on the display clock.
class Fuse : public platform::anim::Animatable {
public:
    // The picture is held weakly, so a burning fuse does not keep it alive; if it goes away the
    // countdown carries on without the colour.
    Fuse(std::weak_ptr<platform::display::Image> picture, std::function<void()> done)
        : _picture(std::move(picture)), _done(std::move(done)) {}
    void advanceTime(double seconds) override {
        if (_over) return;
        _time = std::min(3.0, _time + seconds);
        if (auto p = _picture.lock()) {
            // Green and blue fade together while red stays full. At 1.5 s the sum is 255 * 0.5 =
            // 127.5, rounded to 128, so the tint is 0xFF8080; at 3 s it is pure red.
            int gb = static_cast<int>(std::lround(255 * (1 - _time / 3)));
            p->setColor(0xFF0000u | static_cast<uint32_t>(gb) << 8 | static_cast<uint32_t>(gb));
        }
        if (_time < 3 - 1e-9) return;  // sixty steps of 1/60 s add up to a hair under 1
        _over = true;
        // The callback is moved into a local first, so a stop() reached from inside it cannot
        // destroy the function while it is running. _over is already set, which makes a nested
        // advanceTime return at once.
        if (auto done = std::move(_done)) done();
    }
    bool isComplete() const override { return _over; }
    // Ends the fuse without an explosion. Dropping the callback matters because it holds a bare
    // pointer to the bomb.
    void stop() { _over = true, _done = nullptr; }

private:
    std::weak_ptr<platform::display::Image> _picture;
    std::function<void()> _done;
    double _time = 0;
    bool _over = false;
};
}  // namespace

// ---- Using a prop ----

void ActorBuilder::create(pugi::xml_node row) {
    // pugixml returns empty text for an absent attribute, so an incomplete row simply ends in one
    // of the early returns below.
    std::string type = row.attribute("type").value(), id = row.attribute("id").value();
    std::string src = row.attribute("src").value();
    auto& bag = data::Game::bagData;
    if (type == "4") {
        if (id == "4024" || id == "4026") {
            if (GameCore::currentCore) GameCore::currentCore->loadTMXMap("campsite.tmx", std::nullopt);
        } else if (id == "4025" || id == "4027") {
            if (bag) bag->setCampfire();
        } else if (id == "8001") {
            tip("扩充背包1个位置");
            if (bag) bag->unlockGrid(1);
        } else {
            // Any other type 4 id goes through the general effect table; the message appears only
            // if that id has effect data.
            data::PropsEffectCreate::useProps(id);
            Value effect = data::GameMenuData::getEffectData(id);
            if (effect.isObject()) tip(platform::runtime::toString(effect.get("effectInfo")));
        }
        return;
    }
    if (src.empty()) return;
    auto cls = GameCore::getClass(src);
    if (!cls || type != "5") return;
    auto w = GameCore::currentWorld();
    auto hero = w ? w->role() : nullptr;
    if (!hero) return;
    auto actor = platform::runtime::ClassRegistry::global().create<qxgame::display::Actor>(*cls, {});
    if (!actor) return;
    actor->setX(hero->x());
    // The prop starts 25 px above the hero's y. stepForward probes another 25 px up, so its
    // terrain test lies 50 px above the hero.
    actor->setY(hero->y() - 25);
    actor->setScaleX(hero->scaleX());
    actor->setAlpha(0);
    std::weak_ptr<qxgame::display::World> weakWorld = w;
    std::weak_ptr<BaseRole> owner = hero;
    // A bare pointer on purpose: the listener is stored on the actor, and a shared pointer inside
    // it would make the actor own itself and never be freed.
    auto* raw = actor.get();
    actor->addEventListener(platform::display::DisplayEvent::REMOVED_FROM_STAGE,
                            [weakWorld, owner, raw](platform::runtime::Event&) {
                                auto world = weakWorld.lock();
                                // When the whole world is being torn down the prop also leaves the
                                // stage, but no puff may be added then.
                                if (!world || world->isDiscarded) return;
                                puff(*world, "items_effect", owner.lock(), raw->x(), raw->y(), 0.6);
                            });
    w->addChild(actor);
    Juggler::shared().tween(actor, 0.25)->fadeTo(1);
}

// ---- Bomb ----

void Bomb::onInit() {
    auto h = hero(*this);
    if (h) {
        setX(x() + 42 * h->scaleX());
        // Three times the hero's power, so 20 gives 60. A hero without attributes gives 0, and
        // with no hero at all the default of 50 stands.
        hurt = 3 * (h->attribute ? h->attribute->power() : 0);
    }
    Box::onInit();
    gotoNameAndStop("rice_bomb_1");
    isCanHit(true);
    lockBounds();
    // The callback captures the bomb without owning it, so dispose() has to stop the fuse before
    // the bomb is gone.
    auto fuse = std::make_shared<Fuse>(display(), [this] { explode(); });
    fuse->setOwner(static_cast<const platform::runtime::HostObject*>(this));
    _fuse = fuse;
    Juggler::shared().add(fuse);
}

void Bomb::explode() {
    // Cleared first, so that a dispose() caused by the removal below finds no fuse to stop while
    // that fuse is still in its own callback.
    _fuse = nullptr;
    auto w = world.lock();
    if (!w || !parent()) return;
    puff(*w, "riceball_boom", hero(*this), x(), y() - 24);
    attack();  // it neither blasts itself nor is a wall: the order of the two does not matter
    // Removal from the map may drop the last other reference, and sound() still needs the bomb
    // after it.
    auto keep = shared_from_this();
    if (w->map()) w->map()->removeActor(*this);
    sound("01_boom");
}

void Bomb::attack() {
    auto w = world.lock();
    if (!w) return;
    auto b = bounds();
    double cx = b.x + b.width / 2, bottom = b.y + b.height;
    auto h = w->role();
    // A copy of the list, so roles that leave the world because of a hit do not disturb the loop.
    auto roles = w->getRoleList();
    for (auto& r : roles) {
        if (!r || (r == h && r->actionName() == "死亡")) continue;
        // The reach is a square around the bottom centre of the bomb's bounds, not a circle: a
        // role 149 px away on both axes is hit, one exactly 150 px away on either axis is not.
        if (std::fabs(r->x() - cx) >= 150 || std::fabs(r->y() - bottom) >= 150) continue;
        // Roles are thrown away from the bomb; one with exactly the same x goes left.
        r->beHitX = r->x() > x() ? 6 : -6;
        r->beHitY = 12;
        r->setStraight(60);
        r->blow = true;
        // The namespace is spelled out because the member hurt, the damage value, hides the
        // function of that name.
        objects::hurt(*r, hurt);
        if (r->targetName() != "gqq1") data::hooks().hitRole(r);
    }
    auto& map = w->map();
    if (!map) return;
    auto actors = map->getNpcs();
    for (size_t i = actors.size(); i-- > 0;) {
        auto wood = std::dynamic_pointer_cast<Wood>(actors[i]);
        // Walls must touch the bomb's own bounds; the 150 px reach does not apply to them.
        if (!wood || !wood->bounds().intersects(b)) continue;
        wood->boom();
        map->removeActor(*wood);
    }
}

void Bomb::dispose() {
    if (disposed()) return;
    // The header knows only the Animatable base because Fuse is local to this source file. Nothing
    // but a Fuse is stored in _fuse, which makes the static cast valid, and a null pointer stays
    // null.
    if (auto fuse = std::static_pointer_cast<Fuse>(_fuse)) {
        fuse->stop();
        Juggler::shared().remove(fuse.get());
    }
    _fuse = nullptr;
    Box::dispose();
}

void Bomb::bind(platform::runtime::Binding<Bomb>& b) {
    b.inherit<Box>();
    b.property("hurt", &Bomb::hurt);
    b.method("attack", &Bomb::attack);
}

// ---- Bread, trampoline, tofu ----

void Bread::onInit() {
    auto h = hero(*this);
    if (h) stepForward(*this, *h, 30, true);
    Box::onInit();
    gotoNameAndStop("bread");
    isCanHit(true);
    auto w = world.lock();
    // The search comes before this bread takes the name, so it finds the one laid earlier. That
    // one is removed with three puffs along its length, leaving a single bridge.
    if (auto old = w ? w->getActorFormName("bread") : nullptr; old && old.get() != this) {
        auto& rnd = platform::runtime::Random::global();
        for (double along : {25, 65, 90})
            puff(*w, "cucumber_effect", h, old->x() + along * old->scaleX(), old->y() - 24, 1,
                 rnd.range(0, 3.14));
        if (w->map()) w->map()->removeActor(*old);
    }
    setName("bread");
}

void JumpBox::onInit() {
    auto h = hero(*this);
    if (h) stepForward(*this, *h, 30, true);
    Box::onInit();
    gotoNameAndStop("ball");
    isCanHit(true);
    if (auto& picture = display()) {
        // The pivot goes to the picture's centre so that squashing works about the middle. Moving
        // the pivot alone would shift the picture, so its position moves by the same half size.
        double px = picture->width() / 2, py = picture->height() / 2;
        picture->setPivotX(px);
        picture->setPivotY(py);
        picture->setX(picture->x() + px);
        picture->setY(picture->y() + py);
        // The resting scale is kept because a new bounce may begin while the picture is still
        // squashed.
        _scaleX = picture->scaleX();
        _scaleY = picture->scaleY();
    }
    lockBounds();
}

void JumpBox::onFrame() {
    Box::onFrame();
    if (!_body) return;
    auto me = _body;
    for (auto& c : me->contacts()) {
        if (c.ignored) continue;
        // A contact may list the two bodies in either order, so the other body is picked here and
        // the normal is flipped to match.
        auto& other = c.body1 == me ? c.body2 : c.body1;
        auto* r = other ? roleOf(*other) : nullptr;
        if (!r) continue;
        // From the role toward the trampoline: pointing down while the role is on top.
        double nx = c.body1 == me ? -c.normal.x : c.normal.x, ny = c.body1 == me ? -c.normal.y : c.normal.y;
        // A role standing on top gives the normal (0, 1) and an angle of 90, which passes. Contact
        // from the side gives 0 or 180 and from below -90, and these are refused.
        double angle = std::atan2(ny, nx) * 180 / M_PI;
        if (angle <= 45 || angle >= 130) continue;
        if (r->isLock()) r->breakAction();
        // Bounce strength follows the trampoline's height scale: 30 at scale 1, 15 at 0.5.
        r->jump(static_cast<int>(30 * scaleY()), true);
        sound("18_jumpbox");
        squash(display(), _scaleX, _scaleY);
    }
}

void Tofu::onInit() {
    auto h = hero(*this);
    if (h) stepForward(*this, *h, 60, true);
    Box::onInit();
    gotoNameAndStop("tofu");
    isCanHit(true);
    auto w = world.lock();
    if (w && w->map()) {
        std::shared_ptr<qxgame::display::Actor> oldest;
        int count = 0;
        for (auto& a : w->map()->getNpcs())
            if (a.get() != this && a->getName() == "tofu" && count++ == 0) oldest = a;
        // The loop counts the other tofu and remembers the first in list order. With three already
        // there, that one goes and the new piece makes three again. Removal waits until the loop
        // has ended, so the list is not changed while it is walked.
        if (count >= 3 && oldest) w->map()->removeActor(*oldest);
    }
    setName("tofu");
    lockBounds();
    isGravMode(true);
}

// ---- Snowball and boulder ----

void Snowball::onInit() {
    Box::onInit();
}

// Both arguments are ignored: whatever outline or type is asked for, the result is a dynamic
// circle.
void Snowball::createBody(const std::vector<qxgame::display::Vec2>&,
                          std::optional<qxgame::display::BodyType>) {
    removeBody();
    auto b = qxgame::display::Body::create(qxgame::display::BodyType::Dynamic);
    // The absolute value is needed because a mirrored object has a negative scale: -0.5 still
    // gives a radius of 23.5.
    auto circle = platform::physics::Shape::circle(47 * std::fabs(scaleX()));
    circle.material = createMaterial();
    b->addShape(std::move(circle));
    b->setPosition({x(), y()});
    b->setGravityScale(_grav ? 1 : 0);
    // Rotation must stay free, since onFrame copies the body's angle to the picture to show the
    // rolling.
    b->setFixedRotation(false);
    _body = b;
    ownBody(*b);
    b->userData.noHit = !_isHit;
    if (auto* space = ownSpace()) space->add(b);
}

void Snowball::onFrame() {
    Box::onFrame();
    if (!_body) return;
    if (auto& picture = display()) picture->setRotation(_body->rotation());
    // The brake compounds with each call: a spin of 10 drops to 8, then 6.4, and after ten calls
    // to about 1.1.
    _body->setAngularVelocity(_body->angularVelocity() * 0.8);
}

void Stone::onInit() {
    Box::onInit();
    isCanMove(false);
}

void Stone::onFrame() {
    Box::onFrame();
    auto h = hero(*this);
    bool pushed = h && (h->hasBuff<buff::ImpetusBuff>() || hasMove);
    // Decided afresh on each frame, so a value set from elsewhere lasts only until the next one.
    // isStopMove wins over both the buff and hasMove.
    isCanMove(!isStopMove && pushed);
}

void Stone::bind(platform::runtime::Binding<Stone>& b) {
    b.inherit<Box>();
    b.property("isStopMove", &Stone::isStopMove).property("hasMove", &Stone::hasMove);
}

}  // namespace game::actor
