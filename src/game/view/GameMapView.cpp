/*
 * Draws a region's map and lets the player look round it while the world is paused. The region tag
 * selects the art: onInit loads the sprite and the pictures named after it, then walks the
 * sprite's children to grey out unknown spots and mark the current one. Taps reach onTouchEnd,
 * which either moves the marker and changes the title or replaces this view with one for another
 * region. Only onClose and withoutArt resume the world, so a switch of region leaves it paused.
 */
#include "game/view/GameMapView.hpp"

#include <algorithm>
#include <map>

#include "game/data/Game.hpp"
#include "game/data/GameMapData.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/StoreArt.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/assets/BundleManager.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Touch.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using qxgame::core::DataCore;

namespace {
constexpr double kShade = 450;  // how far each edge shading starts from the map's centre

// The link is a callable that may be unset; an empty name then stands for no current map.
std::string currentMap() {
    auto& f = qxgame::core::links().currentMapName;
    return f ? f() : "";
}

// Turns a spot's sprite name into the form used to look up its title, for example "a_1" into
// "a-1".
std::string mapOfSpot(std::string spot) {
    std::replace(spot.begin(), spot.end(), '_', '-');
    return spot;
}

void pushMap(const std::string& tag) {
    qxgame::core::SceneCore::pushView(std::make_shared<GameMapView>(tag), true, qxgame::ui::Fade::cls());
}
}  // namespace

GameMapView::GameMapView(std::string t) : tag(std::move(t)) {
    if (!tag.empty()) return;
    // This map is assigned to its region directly; for other maps the region comes from the map
    // data, and the tag stays empty if that has none.
    if (currentMap() == "volcano1") {
        tag = "volcano";
    } else if (data::Game::mapData) {
        tag = data::Game::mapData->inMapTag().value_or("");
    }
}

void GameMapView::bind(runtime::Binding<GameMapView>& b) {
    b.inherit<TouchDisplayObject>();
    b.property("tag", &GameMapView::tag);
    b.method("onClose", &GameMapView::onClose);
}

std::string GameMapView::getMapName(const std::string& t) {
    static const std::map<std::string, std::string> names = {
        {"forest", "森林"}, {"cave", "洞穴"}, {"glacier", "冰川"}, {"volcano", "火山"}, {"desert", "荒漠"}};
    // An unknown tag gets the general word for a map, so the title is not blank.
    auto it = names.find(t);
    return it == names.end() ? "地图" : it->second;
}

void GameMapView::onInit() {
    TouchDisplayObject::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    addChild(display::Quad::create(w, h, 0x000000));
    // Paused before the art is looked up; withoutArt() undoes it if the sprite is missing.
    auto world = qxgame::core::GameCore::currentWorld();
    if (world) world->pause();

    auto& bundles = DataCore::assetsBundle;
    mapSprite = bundles ? bundles->createSprite("spr_" + tag) : nullptr;
    if (!mapSprite) return withoutArt();
    auto box = mapSprite->getBounds(mapSprite.get());
    // With the pivot in the middle of the drawn bounds, placing the sprite at half the stage size
    // centres it even if its art does not start at 0,0.
    mapSprite->setPivotX(box.x + box.width / 2);
    mapSprite->setPivotY(box.y + box.height / 2);
    mapSprite->setX(w / 2);
    mapSprite->setY(h / 2);
    addChild(mapSprite);

    marker = bundles->createImage("img_" + tag + "_in");
    if (marker) {
        // Parked off the map's corner until moveMarker() finds a place for it. As a child of
        // mapSprite it shares the spots' coordinates, so their x and y can be copied unchanged.
        marker->setX(-60);
        marker->setY(-60);
        marker->setTouchable(false);
        mapSprite->addChild(marker);
    } else {
        qxgame::log("缺少图片", "img_" + tag + "_in", "GameMapView");
    }
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("event_openMap");

    auto maps = bundles->getBundle("maps");
    auto unexplored = maps ? maps->getTexture("img_" + tag + "_un") : nullptr;
    auto& mapData = data::Game::mapData;
    std::string here = mapData ? mapData->inMapName() : "";
    auto& kids = mapSprite->children();
    // kids refers to the live child list, and the hero picture is appended to it inside the loop.
    // Counting down by index keeps the remaining positions valid. The test comes before the
    // decrement, so an empty list does not wrap the unsigned index.
    for (size_t i = kids.size(); i-- > 0;) {
        auto spot = std::dynamic_pointer_cast<display::Sprite>(kids[i]);
        // Skips what is not a map spot: unnamed parts, the campsite, region switches and sprites
        // without a picture in them.
        if (!spot || spot->name().empty() || spot->name() == "campsite" ||
            spot->name().find("event_") != std::string::npos || spot->numChildren() == 0)
            continue;
        auto* look = dynamic_cast<display::Image*>(spot->getChildAt(0));
        if (!look) continue;
        if (!mapData || !mapData->have(spot->name())) {
            if (unexplored) look->setTexture(unexplored);
        } else if (spot->name() == here) {
            moveMarker(*spot);
            if (marker) {
                // Fades to half and back, 0.7 seconds each way, with a repeat count high enough to
                // last as long as the view is open.
                auto pulse = anim::Juggler::shared().tween(marker, 0.7);
                pulse->fadeTo(0.5);
                pulse->reverse = true;
                pulse->repeatCount = 999999;
            }
            if ((hero = bundles->createImage("img_gqq"))) {
                hero->setX(spot->x());
                hero->setY(spot->y());
                hero->setTouchable(false);
                mapSprite->addChild(hero);
            }
        }
    }

    auto plate = display::Quad::create(160, 80, 0x000000);
    plate->setAlpha(0.5);
    plate->setX((w - 160) / 2);
    addChild(plate);
    display::TextFormat f;
    f.font = "Verdana";
    f.size = 24;
    f.color = 0xFFFFFF;
    title = display::TextField::create(160, 80, getMapName(tag), f);
    title->setX(plate->x());
    title->setTouchable(false);
    addChild(title);

    if (auto dark = habits::texture("dark", "GameMapView")) {
        auto left = display::Image::create(dark);
        left->setX(w / 2 - kShade);
        left->setY((h - left->height()) / 2);
        left->setTouchable(false);
        addChild(left);
        auto right = display::Image::create(dark);
        // Mirrored by the negative scale, so the picture extends leftwards from its x. On a stage
        // 1280 wide the left shading starts at 190 and the right one ends at 1090.
        right->setScaleX(-1);
        right->setX(w / 2 + kShade);
        right->setY((h - right->height()) / 2);
        right->setTouchable(false);
        addChild(right);
    }

    auto back = store::picture("com", "com_btn_back", "GameMapView");
    backBtn = ui::Button::create();
    backBtn->setName("map_back");
    backBtn->setDefaultSkin(back);
    backBtn->setSize(back->width(), back->height());
    backBtn->setX(25);
    backBtn->setY(25);
    backBtn->addEventListener("triggered", [this](runtime::Event&) { onClose(); });
    addChild(backBtn);
    isTouch(true);
    showGuide();
}

// Nothing to show: the world goes on and the view takes itself away once it is on the stage.
void GameMapView::withoutArt() {
    qxgame::log("缺少地图", "spr_" + tag, "GameMapView");
    if (auto w = qxgame::core::GameCore::currentWorld()) w->resume();
    // The late call holds the view weakly, so it does nothing if the view has already gone.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    callLate([weak] {
        if (auto self = std::static_pointer_cast<display::DisplayObject>(weak.lock()))
            qxgame::core::SceneCore::removeView(self, nullptr, true);
    });
}

void GameMapView::showGuide() {
    // The steps are placed from the marker, so without it there is no guide.
    if (!NoviceBootView::guideCanDisplay("021") || !marker) return;
    auto guide = std::make_shared<NoviceBootView>("021");
    qxgame::core::SceneCore::pushView(guide, false);
    double w = habits::stageWidth(this);
    // The marker's x is relative to the map, the guide's to the stage. With a stage of 1280 and a
    // map of 900, left is 190, and a marker at 300 puts the first step at 490.
    double left = w / 2 - mapSprite->width() / 2;
    struct Step {
        const char* text;
        double dx, dy;
    } steps[] = {{"人物当前位置", 0, -6},
                 {"圈圈表示当前查看的位置", 0, -6},
                 {"未探索区域", 97, -65},
                 {"点击切换地图", -108, 110}};
    for (auto& s : steps) {
        NoviceStep step;
        step.text = s.text;
        step.img = "novice_circle";
        step.scale = 0.5;
        step.isShowHand = true;
        step.offsetX = 80;
        step.offsetY = 175;
        step.handOffsetX = step.handOffsetY = 18;
        step.x = marker->x() + left + s.dx;
        step.y = marker->y() + s.dy;
        guide->addNovice(std::move(step));
    }
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    // Set after the loop, so it belongs to the fourth step: 0.3 seconds after it the view is
    // replaced by the cave map, the switch that step talks about.
    guide->noviceList.back().fn = [weak] {
        anim::Juggler::shared().delayedCall(
            [weak] {
                if (auto self = std::static_pointer_cast<display::DisplayObject>(weak.lock()))
                    qxgame::core::SceneCore::removeView(self, nullptr, true);
                pushMap("cave");
            },
            0.3);
    };
    guide->show();
}

void GameMapView::moveMarker(const display::DisplayObject& spot) {
    if (!marker) return;
    marker->setX(spot.x());
    marker->setY(spot.y());
    marker->setScaleX(spot.scaleX());
    marker->setScaleY(spot.scaleY());
}

void GameMapView::onTouchEnd(const display::Touch& touch) {
    auto* target = touch.target();
    // The touch lands on the picture inside a spot; its parent carries the name.
    auto* spot = target ? target->parent() : nullptr;
    // Only the map's own children are spots and switches; decoration and the frame are not.
    if (!spot || !mapSprite || spot->parent() != mapSprite.get() || spot->name().empty()) return;
    std::string name = spot->name();
    if (name.find("event_") != std::string::npos) {
        // The part after the six characters of "event_" is the next region's tag, so "event_cave"
        // opens "cave".
        std::string next = name.size() > 6 ? name.substr(6) : "";
        // Keeps this view alive while it is being removed from within its own touch handler.
        auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
        qxgame::core::SceneCore::removeView(self, nullptr, true);
        pushMap(next);
        return;
    }
    moveMarker(*spot);
    auto& mapData = data::Game::mapData;
    if (mapData && mapData->have(name))
        title->setText(mapData->getName(mapOfSpot(name)).value_or(""));
    else
        title->setText("未探索");
}

void GameMapView::onClose() {
    if (auto w = qxgame::core::GameCore::currentWorld()) w->resume();
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    qxgame::core::SceneCore::removeView(self, qxgame::ui::Fade::cls(), false);
    // The callback captures nothing of this view, so the second guide can still appear a second
    // later, after the view is gone.
    anim::Juggler::shared().delayedCall([] { NoviceBootView::showGuide("021_2"); }, 1.0);
}

}  // namespace game::view
