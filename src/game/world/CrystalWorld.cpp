/*
 * Runs the banana boy's scenes from story flags. onInit puts the actors where past progress left
 * them, and onFrame lets "c" be asked only while the task flag is set. bananaAttack is a timeline
 * of delayed steps, all counted from its call, that share the peel picture and fetch the hero
 * afresh. dispose cancels pending steps before the base teardown, since they capture a bare this.
 */
#include "game/world/CrystalWorld.hpp"

#include "game/actor/ObjectHelpers.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/log.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string TASK_TAKEN = "接受任务：讨伐茄子王";
// Both the end of bananaRun and the place onInit sets once the task is taken, so a later entry
// finds him where the run left him.
constexpr double POST_X = 1507.5;

// The bag's picture of the banana.
std::shared_ptr<platform::display::Image> bananaPicture() {
    auto row = qxgame::data::GamePropsData::queryAllIn("6026");
    std::string icon = row ? row.attribute("icon").value() : "";
    auto atlas = qxgame::core::DataCore::getTextureAtlas("icon");
    auto texture = atlas && !icon.empty() ? atlas->getTexture(icon) : nullptr;
    if (!texture) {
        // Names the prop id when no icon name was found, else the icon whose texture is missing.
        // The null result is allowed: the attack then plays without a peel.
        qxgame::log("CrystalWorld", "没有香蕉图标", icon.empty() ? "6026" : icon);
        return nullptr;
    }
    return platform::display::Image::create(texture);
}

// The hero's picture, which turns while the body stays upright.
std::shared_ptr<platform::display::DisplayObject> pictureOf(qxgame::display::BaseRole& hero) {
    auto* d = hero.display();
    // With no separate picture the role itself is turned, so callers always get an object to
    // rotate.
    if (!d) return std::static_pointer_cast<platform::display::DisplayObject>(hero.shared_from_this());
    return std::static_pointer_cast<platform::display::DisplayObject>(d->shared_from_this());
}
}  // namespace

CrystalWorld::CrystalWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void CrystalWorld::onInit() {
    GameWorld::onInit();
    _scene.show("monkey", PoltCore::hasEvent("救出猴子"));
    if (PoltCore::hasEvent(TASK_TAKEN))
        if (auto banana = _scene.actor("banana"); banana && banana->x() != POST_X) banana->setX(POST_X);
    // Held weakly, so onFrame needs no lookup by name and simply stops when the actor is gone.
    _talk = _scene.actor("c");
}

void CrystalWorld::onFrame() {
    GameWorld::onFrame();
    if (auto c = _talk.lock()) {
        bool taken = PoltCore::hasEvent(TASK_TAKEN);
        // Written only on a change, so the setter is not called on every frame.
        if (SceneKit::canAsk(*c) != taken) SceneKit::canAsk(*c, taken);
    }
}

void CrystalWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    // Drops this world's share of the peel; it is set only once the attack has put the peel on the
    // map.
    _peel = nullptr;
    GameWorld::dispose();
}

void CrystalWorld::bananaRun() {
    if (auto banana = _scene.actor("banana")) _scene.tween(banana, 1)->animate("x", POST_X);
}

void CrystalWorld::bananaAttack() {
    auto banana = _scene.actor("banana");
    std::weak_ptr<qxgame::display::Actor> weakBanana = banana;
    _scene.control(false);
    if (banana) {
        SceneKit::canAsk(*banana, false);
        banana->setScaleX(1);
        _scene.tween(banana, 0.5)->animate("x", banana->x() - 130);
    }
    // Built before the delays so that the steps at 0.25 and 0.6 work on the same picture.
    auto peel = bananaPicture();
    _scene.after(0.1, [this] {
        auto& hero = role();
        if (!hero) return;
        hero->runLockAction("行走");
        // The walk starts at 0.1 and lasts 0.5, so it ends at 0.6, just as the knock below begins.
        _scene.tween(hero, 0.5)->animate("x", 1300);
    });
    _scene.after(0.25, [this, weakBanana, peel] {
        auto b = weakBanana.lock();
        if (b) b->setScaleX(-1);
        if (!peel) return;
        // Placed from where the banana boy is at this moment, as his own 0.5 tween is still
        // running at 0.25.
        if (b) {
            peel->setX(b->x());
            peel->setY(b->y() - 20);
        }
        peel->setRotation(degrees(-30));
        addChild(peel);
        _peel = peel;
    });
    _scene.after(0.6, [this, peel] {
        auto& hero = role();
        if (hero) {
            // The walk action locked at 0.1 is broken off before the fall.
            hero->breakAction();
            _scene.tween(hero, 0.3)->animate("x", hero->x() - 10);
            // Only the picture is laid down, by a quarter turn in 0.3, which ends at 0.9 when the
            // next step sets straight.
            _scene.tween(pictureOf(*hero), 0.3)->animate("rotation", degrees(-90));
        }
        // The parent test skips a peel that never reached the map or has left it.
        if (peel && peel->parent()) _scene.tween(peel, 0.2)->animate("x", peel->x() - 30);
        SceneKit::sound("event_slide_down");
    });
    _scene.after(0.9, [this] {
        if (auto& hero = role()) hero->straight = 99999;
    });
    // Control stays off: the game-over view and its map change end the scene.
    _scene.after(2.9, [this] {
        auto& hero = role();
        if (!hero) return;
        // Both straight and the picture's rotation are reset before the health goes to 0, so the
        // pose of the fall is not carried over.
        hero->straight = 0;
        pictureOf(*hero)->setRotation(0);
        if (hero->attribute) hero->attribute->hp(0);
    });
}

void CrystalWorld::bind(platform::runtime::Binding<CrystalWorld>& b) {
    b.inherit<GameWorld>();
    b.method("bananaRun", command(&CrystalWorld::bananaRun));
    b.method("bananaAttack", command(&CrystalWorld::bananaAttack));
}

}  // namespace game::world
