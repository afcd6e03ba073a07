/*
 * Sells gold for diamonds when the player has too little gold. The constructor settles the price
 * from the balance and the refused amount, then fills the layout's labels with it. onInit listens
 * for touches only once the layout is built, and onTouch sends a press to exchange or to
 * closeWindow. exchange ends in closeWindow too, so closeFn runs on either path, while
 * supplementFn runs only after a paid exchange.
 */
#include "game/view/GoldSupplement.hpp"

#include <cmath>
#include <cstdlib>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

GoldSupplement::GoldSupplement(std::function<void()> close, int32_t needGold,
                               std::function<void()> supplement)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      closeFn(std::move(close)),
      supplementFn(std::move(supplement)) {
    // Without a bag the balance counts as 0. It is a double, so the division by 100 below keeps
    // its fraction for ceil.
    double held = data::Game::bagData ? data::Game::bagData->goldNum() : 0;
    double need = needGold == 0 ? held + 10000 : std::abs(static_cast<double>(needGold));
    // With 250 gold held and needGold -1000, need is 1000, the gap 750 and the price ceil(7.5) = 8
    // diamonds. With needGold 0 the gap is exactly 10000, so 100 diamonds.
    needDiamond = static_cast<int32_t>(std::abs(std::ceil((need - held) / 100)));
    if (!buildLayout("goldSupplement",
                     {"_bgColor", "_content", "_title", "_tips", "_cancelBtn", "_cancelBtnLabel",
                      "_changeBtn", "_changeBtnLabel", "_diamond", "_gold"}))
        return;
    shop::centred(_title.get(), 24, 0xFFFFFF);
    shop::centred(_tips.get(), 22, 0xD5E0ED);
    shop::centred(_cancelBtnLabel.get(), 20, 0xFFFFFF);
    shop::centred(_changeBtnLabel.get(), 20, 0xFFFFFF);
    habits::labelStyle(_diamond.get(), 22, 0xD5E0ED);
    habits::labelStyle(_gold.get(), 22, 0xD5E0ED);
    _diamond->setText(std::to_string(needDiamond));
    // Shows the gold that is really credited, not the bare shortfall: 8 diamonds show 800 for a
    // gap of 750.
    _gold->setText(std::to_string(needDiamond * 100));
    habits::asButton(_cancelBtn.get());
    habits::asButton(_changeBtn.get());
}

void GoldSupplement::bind(runtime::Binding<GoldSupplement>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &GoldSupplement::_bgColor).property("_content", &GoldSupplement::_content);
    b.property("_title", &GoldSupplement::_title).property("_tips", &GoldSupplement::_tips);
    b.property("_cancelBtn", &GoldSupplement::_cancelBtn)
        .property("_cancelBtnLabel", &GoldSupplement::_cancelBtnLabel);
    b.property("_changeBtn", &GoldSupplement::_changeBtn)
        .property("_changeBtnLabel", &GoldSupplement::_changeBtnLabel);
    b.property("_diamond", &GoldSupplement::_diamond).property("_gold", &GoldSupplement::_gold);
    b.property("needDiamond", &GoldSupplement::needDiamond);
    b.method("closeWindow", &GoldSupplement::closeWindow);
}

void GoldSupplement::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void GoldSupplement::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    bool button = target == _changeBtn.get() || target == _cancelBtn.get();
    if (shop::ended(*touch) && button) habits::pressUp(*target);
    // The action runs on touch down; the release above only undoes the pressed look. A press on
    // the backdrop cancels like the cancel button.
    if (!shop::began(*touch)) return;
    if (button) habits::pressDown(*target, false);
    if (target == _changeBtn.get())
        exchange();
    else if (target == _cancelBtn.get() || target == _bgColor.get())
        closeWindow();
}

void GoldSupplement::exchange() {
    // supplementFn and closeFn are foreign code and may drop the last outside reference; this one
    // keeps the members valid until the method ends.
    auto keep = shared_from_this();
    auto& bag = data::Game::bagData;
    // Refused, the diamond dialog opens above and this one goes.
    if (bag && bag->addDiamond(-needDiamond)) {
        // Credited only after addDiamond has returned true, so a refused payment gives no gold.
        bag->addGold(needDiamond * 100);
        if (supplementFn) supplementFn();
    }
    closeWindow();
}

void GoldSupplement::closeWindow() {
    if (closeFn) closeFn();
    shop::close(*this);
}

}  // namespace game::view
