#include "qxgame/display/Spoils.hpp"

#include <numbers>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"

namespace qxgame::display {

using namespace platform;
using runtime::Value;

namespace {
constexpr double kEdge = 50;     // loot stays this far inside the map's sides
constexpr double kGravity = 18;  // px/s added every step: the loot's own gravity
constexpr double kHop = -50;     // px/s: the hop of a refused touch and the lift of a take
constexpr double kFade = 0.05;   // alpha lost per step once taken
constexpr double kRock = 15 * std::numbers::pi / 180;
}  // namespace

Spoils::Spoils(const std::shared_ptr<World>& w, std::shared_ptr<data::RoleAttributeData> attrs, int x, int y,
               const std::string& target, bool isNew, int count, const Value& extendData)
    : attributes(std::move(attrs)) {
    world = w;
    setTargetName(target);
    item = std::make_shared<data::ItemPropsData>(data::GamePropsData::queryAllIn(target), count,
                                                 extendData.isUndefined() ? Value::null() : extendData);
    double px = x;
    if (px < kEdge) px = kEdge;
    if (w && w->map() && px > w->map()->getWidth() - kEdge) px = w->map()->getWidth() - kEdge;

    // The body joins the space once the loot is in the world: its owner tag needs the loot's
    // shared ownership, which does not exist yet.
    _body = Body::create(BodyType::Dynamic);
    auto square = physics::Shape::box(-5, -5, 10, 10);
    square.material = physics::Material::sand();
    square.material.density = 1;
    _body->addShape(std::move(square));
    _body->setFixedRotation(true);
    _body->setGravityScale(0);
    _body->setPosition({px, static_cast<double>(y)});
    KeyDisplayObject::setX(px);
    KeyDisplayObject::setY(y);
    if (isNew) _body->setVelocity({0, -150 - 150 * runtime::Random::global().next()});
}

Spoils::~Spoils() = default;

std::shared_ptr<Spoils> Spoils::createDefault(const std::shared_ptr<World>& w,
                                              std::shared_ptr<data::RoleAttributeData> attrs, int x, int y,
                                              const std::string& target, bool isNew, int count,
                                              const Value& extendData) {
    Value args[] = {w ? Value(w) : Value::null(),
                    attrs ? Value(attrs) : Value::null(),
                    Value(x),
                    Value(y),
                    Value(target),
                    Value(isNew),
                    Value(count),
                    extendData};
    auto& registry = runtime::ClassRegistry::global();
    if (auto s = registry.create<Spoils>(defaultClass, args)) return s;
    log("掉落物类没有定义：", defaultClass);
    return std::make_shared<Spoils>(w, std::move(attrs), x, y, target, isNew, count, extendData);
}

void Spoils::onAdd() {
    if (_body && !_body->space() && !isRemoveing) {
        auto w = world.lock();
        if (auto* space = w ? w->physicsSpace() : nullptr) {
            ownBody(*_body);
            // The space adds the loot's 18 px/s a step itself where it can: written by hand
            // every step, the velocity would keep resting loot awake in the solver forever.
            double g = space->gravity().y;
            _ownGravity = g == 0;
            _body->setGravityScale(_ownGravity ? 0 : kGravity * 60 / g);
            space->add(_body);
        }
    }
    BodyDisplayObject::onAdd();
}

void Spoils::onInit() {
    BodyDisplayObject::onInit();
    auto atlas = core::DataCore::otherAssets
                     ? core::DataCore::otherAssets->getTextureAtlas(defaultTextureAtlasName)
                     : nullptr;
    auto textures =
        atlas ? atlas->getTextures(targetName()) : std::vector<std::shared_ptr<platform::display::Texture>>{};
    if (textures.empty()) {
        log("掉落物图标缺失", defaultTextureAtlasName, targetName());
        return;
    }
    create(textures.front());
}

void Spoils::create(std::shared_ptr<platform::display::Texture> texture) {
    stopRocking();
    if (display) display->removeFromParent(true);
    display = platform::display::Image::create(std::move(texture));
    display->readjustSize(20, 20);
    display->setPivotX(10);
    display->setPivotY(10);
    addChild(display);
    _rock = anim::Juggler::shared().tween(display, 1);
    _rock->animate("rotation", kRock);
    _rock->repeatCount = 9999;
    _rock->reverse = true;
}

void Spoils::onFrame() {
    if (!_body) return;
    auto v = _body->velocity();
    double vy = v.y + kGravity;  // what this step's gravity makes of it
    if (_ownGravity)
        _body->setVelocity({0, vy});
    else if (v.x != 0)
        _body->setVelocity({0, v.y});
    auto p = _body->position();
    KeyDisplayObject::setX(p.x);
    KeyDisplayObject::setY(p.y);
    if (isPickUp) {
        // Counted against a small margin: twenty steps of 0.05 leave a rounding crumb above 0.
        double a = alpha() - kFade;
        if (a <= 1e-9) {
            discarded();
            return;
        }
        setAlpha(a);
        return;
    }
    // The level query only runs while the loot rises: once it falls it has landed.
    if (!isHitMap && (vy > 0 || !hitTestAtMap(*_body).empty())) hitend();
}

void Spoils::pickUp(BaseRole&) {
    if (isPickUp) return;
    if (isHitMap) {
        if (addPropFunc) {
            if (addPropFunc(*item)) return taken();
        } else if (targetName() == "金币") {
            taken();
            if (core::ScriptCore::scriptCore)
                core::ScriptCore::scriptCore->addGold(attributes ? attributes->gold() : 0);
            return;
        } else if (core::DataCore::props && core::DataCore::props->add(item)) {
            return taken();
        }
    }
    hop();
}

void Spoils::taken() {
    isPickUp = true;
    if (_body) _body->setVelocity({0, kHop});
    data::SpoilsRefresh::singleton().remove(platform::display::DisplayObject::name());
}

void Spoils::hop() {
    if (_body) _body->setVelocity({0, kHop});
}

void Spoils::discarded() {
    BodyDisplayObject::discarded();
    // Out of the world the tween would rock a hidden icon for hours, holding the juggler's slot.
    stopRocking();
    removeBody();
    if (auto w = world.lock()) w->remove(this);
    removeFromParent(false);
}

Value Spoils::data() const {
    Value roleTarget = attributes && attributes->target ? Value(*attributes->target) : Value::null();
    return Value::object({{"x", x()},
                          {"y", y()},
                          {"name", platform::display::DisplayObject::name()},
                          {"targetName", targetName()},
                          {"roleTarget", roleTarget},
                          {"count", item ? item->count : 1},
                          {"extendData", item ? item->extendsData() : Value::null()}});
}

void Spoils::stopRocking() {
    if (!_rock) return;
    anim::Juggler::shared().remove(_rock.get());
    _rock = nullptr;
}

void Spoils::dispose() {
    if (disposed()) return;
    stopRocking();
    BodyDisplayObject::dispose();
}

void Spoils::bind(runtime::Binding<Spoils>& b) {
    b.inherit<BodyDisplayObject>();
    b.readonly("isPickUp", [](Spoils& s) { return s.isPickUp; });
    b.property("isHitMap", &Spoils::isHitMap);
    b.method("hitend", &Spoils::hitend);
}

// The script API's drop: framework loot, never the slot's class, popping up at the hero.
static void dropAtHero(World& w, const std::string& prop, int count) {
    auto hero = w.role();
    if (!hero) {
        log("无法掉落", prop, count);
        return;
    }
    auto self = std::static_pointer_cast<World>(w.shared_from_this());
    w.addChild(std::make_shared<Spoils>(self, nullptr, static_cast<int>(hero->x()),
                                        static_cast<int>(hero->y()), prop, true, count));
}

void registerSpoilsClasses() {
    runtime::ClassRegistry::global().add(
        "qxgame.display.Spoils",
        [](runtime::Args a) {
            const Value& count = runtime::arg(a, 6);
            return std::static_pointer_cast<runtime::HostObject>(std::make_shared<Spoils>(
                runtime::arg(a, 0).host<World>(), runtime::arg(a, 1).host<data::RoleAttributeData>(),
                runtime::toInt32(runtime::arg(a, 2)), runtime::toInt32(runtime::arg(a, 3)),
                runtime::toString(runtime::arg(a, 4)), runtime::toBoolean(runtime::arg(a, 5)),
                count.isUndefined() ? 1 : runtime::toInt32(count), runtime::arg(a, 7)));
        },
        "qxgame.display.BodyDisplayObject");
    core::PoltSystem::dropSpoilsAtHero = dropAtHero;
    // The loot memory ages and hands back drops by the map being played.
    core::links().currentMapName = [] {
        auto w = core::GameCore::currentWorld();
        return w ? w->mapTarget() : std::string();
    };
}

}  // namespace qxgame::display
