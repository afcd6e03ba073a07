/*
 * Builds a header bar with a Back button at the left and gold and diamond counters at the right.
 * Taps play the button sound and then run the owner's onBackFunc, onGoldFunc or onDiamondFunc, if
 * set. The counters don't follow the bag by themselves: they are filled once at the end of
 * onInit(), and updateCurrency() has to be called after a later change.
 */
#include "game/view/GoldDiamondHead.hpp"

#include <string>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/view/StoreArt.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

namespace {
constexpr double kTop = 17;         // the Back button's distance from the top
constexpr double kCounterGap = 40;  // between the gold and the diamond counter

void playButtonSound() {
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect(habits::BUTTON_SOUND);
}
}  // namespace

void GoldDiamondHead::bind(runtime::Binding<GoldDiamondHead>& b) {
    b.inherit<DisplayObjectContainer>();
    b.property("_goldNum", &GoldDiamondHead::_goldNum).property("_diamondNum", &GoldDiamondHead::_diamondNum);
    b.method("updateCurrency", &GoldDiamondHead::updateCurrency);
}

// Builds one counter, adds it to the header and hands its text field back through num. fn is a
// pointer to the callback member, not its value, so it is read at each tap and may be assigned or
// replaced after onInit().
std::shared_ptr<display::Sprite> GoldDiamondHead::counter(const char* bottom, const char* icon,
                                                          std::shared_ptr<display::TextField>& num,
                                                          std::function<void()> GoldDiamondHead::*fn) {
    auto group = std::make_shared<display::Sprite>();
    auto bg = store::picture("com", bottom, "GoldDiamondHead");
    group->addChild(bg);
    auto mark = store::picture("com", icon, "GoldDiamondHead");
    mark->setX(10);
    mark->setY(8);
    group->addChild(mark);
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = 18;
    f.color = 0xFFFFFF;
    // Leaves the same room at the right as the icon takes at the left. With a background of 160
    // and an icon of 30 the text is 80 wide, from 40 to 120, which leaves 40 for the add picture
    // and its margin. The maximum stops a narrow background from giving a negative width.
    double w = std::max(0.0, bg->width() - mark->width() * 2 - 20);
    num = display::TextField::create(w, bg->height(), "0", f);
    num->setX(mark->x() + mark->width());
    num->setTouchable(false);
    group->addChild(num);
    auto add = store::picture("com", "com_btn_add", "GoldDiamondHead");
    add->setX(bg->width() - add->width() - 10);
    add->setY((bg->height() - add->height()) / 2);
    group->addChild(add);
    habits::asButton(group.get());
    // The listener sits on the group, so the whole counter reacts and not just the add picture. It
    // captures a raw pointer because a shared one would make the group own itself through its own
    // listener.
    group->addEventListener(display::DisplayEvent::TOUCH, [this, fn, g = group.get()](runtime::Event& e) {
        auto* te = dynamic_cast<display::TouchEvent*>(&e);
        const display::Touch* touch = te ? te->getTouch(g) : nullptr;
        if (!touch || touch->phase != display::TouchPhase::ENDED) return;
        playButtonSound();
        // A copy: the action may close the frame and this header with it.
        if (auto action = this->*fn) action();
    });
    addChild(group);
    return group;
}

void GoldDiamondHead::onInit() {
    DisplayObjectContainer::onInit();
    auto back = ui::Button::create();
    if (auto t = store::texture("com", "com_btn_back", "GoldDiamondHead"))
        back->setDefaultSkin(display::Image::create(t));
    back->setY(kTop);
    back->setName("back");
    back->addEventListener(display::DisplayEvent::TRIGGERED, [this](runtime::Event&) {
        playButtonSound();
        // Copied before the call for the same reason as in counter(): the action may destroy this
        // header and the member with it.
        if (auto action = onBackFunc) action();
    });
    addChild(back);
    _backBtn = back;

    double stageW = habits::stageWidth(this);
    // Laid out from the right edge, diamond first, because the gold counter's place depends on it.
    // On a stage 960 wide with counters of 160, diamond stands at 800 and gold at 800 - 40 - 160 =
    // 600.
    _diamondBtn =
        counter("com_diamond_bottom", "com_diamond_icon", _diamondNum, &GoldDiamondHead::onDiamondFunc);
    _diamondBtn->setName("diamond");
    _diamondBtn->setX(stageW - _diamondBtn->width());
    _diamondBtn->setY(kTop);
    _goldBtn = counter("com_gold_bottom", "com_gold_icon", _goldNum, &GoldDiamondHead::onGoldFunc);
    _goldBtn->setName("gold");
    _goldBtn->setX(_diamondBtn->x() - kCounterGap - _goldBtn->width());
    _goldBtn->setY(kTop);
    // Must follow both counter() calls, which create the text fields.
    updateCurrency();
}

void GoldDiamondHead::updateCurrency() {
    auto& bag = data::Game::bagData;
    // Does nothing before onInit() or without a bag, so the fields keep their last text, "0" at
    // first.
    if (!_goldNum || !_diamondNum || !bag) return;
    _goldNum->setText(std::to_string(bag->goldNum()));
    _diamondNum->setText(std::to_string(bag->diamondNum()));
}

}  // namespace game::view
