/*
 * Plays the ending as a timed sequence on the shared juggler and then shows the result panel on
 * request. onInit queues the fades and a delayed call that turns touch on; from then on each ended
 * touch goes to endding. The _isShowWin flag divides the two stages: while it is false a tap
 * builds the panel, afterwards only the picture named "next" reacts. That one calls leave, which
 * removes the view, resets the start flag and loads the campsite map.
 */
#include "game/view/EndingView.hpp"

#include <algorithm>
#include <string>

#include "game/data/ChargeTime.hpp"
#include "game/data/Game.hpp"
#include "game/world/StartWorld.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using qxgame::core::GameCore;

namespace {

const std::string NUMBER_FONT = "number_font_font";

// A picture placed by its centre; null (logged) when it is not loaded.
std::shared_ptr<display::Image> centred(const std::string& name, double x, double y) {
    auto texture = habits::texture(name, "EndingView");
    if (!texture) return nullptr;
    auto image = display::Image::create(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setX(x);
    image->setY(y);
    return image;
}

// The pivot of 50 and 32 is half the 100 by 64 field, so x and y give the centre of the field and
// not its corner.
std::shared_ptr<display::TextField> number(int32_t value, double x, double y) {
    display::TextFormat format;
    format.font = NUMBER_FONT;
    format.size = 32;
    format.color = 0xFF0000;
    auto field = display::TextField::create(100, 64, std::to_string(value), format);
    field->setPivotX(50);
    field->setPivotY(32);
    field->setX(x);
    field->setY(y);
    field->setTouchable(false);
    return field;
}

}  // namespace

void EndingView::bind(runtime::Binding<EndingView>& b) {
    b.inherit<qxgame::display::TouchDisplayObject>();
    b.property("_isShowWin", &EndingView::_isShowWin);
    b.method("showWin", &EndingView::showWin);
}

EndingView::PlayTime EndingView::playTime(double seconds) {
    // For 7384.9 seconds the cut gives 7384: 2 hours, then 184 left, so 3 minutes, and the last 4
    // seconds are dropped. Zero or a negative value fails both tests and gives 0 and 0.
    int64_t t = runtime::toInt32(runtime::Value(seconds));
    PlayTime out;
    if (t >= 3600) out.hours = static_cast<int32_t>(t / 3600);
    t -= int64_t{3600} * out.hours;
    if (t >= 60) out.minutes = static_cast<int32_t>(t / 60);
    return out;
}

void EndingView::onInit() {
    TouchDisplayObject::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    auto& juggler = anim::Juggler::shared();
    auto black = display::Quad::create(w, h, 0x000000);
    black->setAlpha(0);
    addChild(black);
    juggler.tween(black, FADE_TIME)->fadeTo(1);
    if (auto picture = centred("ending_img", w / 2, h / 2)) {
        double pw = picture->texture()->width(), ph = picture->texture()->height();
        // The larger ratio makes the picture cover the stage with no bars, cropping the rest. An
        // 800 by 600 picture on a 960 by 640 stage has ratios 1.2 and about 1.07; 1.2 makes it 960
        // by 720, so 40 is cut off at top and bottom. The size test avoids dividing by zero.
        if (pw > 0 && ph > 0) picture->setScale(std::max(w / pw, h / ph));
        picture->setAlpha(0);
        addChild(picture);
        auto fadeIn = juggler.tween(picture, FADE_TIME);
        fadeIn->delay = FADE_TIME;  // once the black is in
        fadeIn->fadeTo(1);
    }
    // The black is in at 5 s and the picture at 10 s, so touch comes on 3 s after the last fade
    // has ended.
    juggler.delayedCall([this] { isTouch(true); }, TOUCH_AFTER,
                        static_cast<const runtime::HostObject*>(this));
    if (auto& sound = GameCore::soundCore) sound->playBGSound("endingbgm");
}

void EndingView::showWin() {
    // Also guards calls from outside endding, since showWin is bound as a method: a second call
    // would add another panel over the first.
    if (_isShowWin) return;
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    double cx = w / 2, cy = h / 2;
    winPanel = std::make_shared<display::Sprite>();
    if (auto bg = centred("Dark_BG", cx, cy)) winPanel->addChild(bg);
    if (auto next = centred("Dark_ButtonContinue", cx, cy + 190)) {
        next->setName("next");
        winPanel->addChild(next);
    }
    PlayTime played = playTime(data::Game::onlineGameTime());
    winPanel->addChild(number(played.hours, cx - 15, cy + 35));
    winPanel->addChild(number(played.minutes, cx + 120, cy + 35));
    winPanel->addChild(number(data::ChargeTime::dieNum(), cx + 70, cy + 95));
    // The children are placed in stage coordinates, so the panel belongs at y 0. Starting one
    // stage height higher hides it above the screen, and the tween brings it down to 0.
    winPanel->setY(-h);
    addChild(winPanel);
    anim::Juggler::shared().tween(winPanel, 1, "easeOutBack")->animate("y", 0);
    _isShowWin = true;
}

void EndingView::endding(display::TouchEvent& e) {
    const display::Touch* touch = e.getTouch(this, display::TouchPhase::ENDED);
    if (!touch) return;
    // The tap that opens the panel is used up here, so it cannot also press "next".
    if (!_isShowWin) {
        showWin();
        return;
    }
    auto* target = touch->target();
    if (target && target->name() == "next") leave();
}

void EndingView::leave() {
    // Keeps the view alive through the rest of the method, as removeView may drop the last other
    // reference.
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    qxgame::core::SceneCore::removeView(self, nullptr, true);
    // The campsite shows its title screen again.
    world::StartWorld::isStart = false;
    // Loaded after isStart is cleared, so the flag is already false when the campsite is built.
    // Without a current core no map is loaded, but the event below is still recorded.
    if (auto* core = GameCore::currentCore) core->loadTMXMap("campsite.tmx", std::nullopt);
    qxgame::core::PoltCore::addEvent("已结束一轮");
}

}  // namespace game::view
