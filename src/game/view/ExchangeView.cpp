/*
 * Collects a gift code and hands it to the SDK. The constructor builds the layout and styles the
 * parts, onInit fits them to the stage and attaches the touch listener, and onTouch turns a press
 * into getReward or closeWindow. Results and errors reach the player as messages through
 * Game::msgManage, not inside the dialog. Both buttons end in closing the window.
 */
#include "game/view/ExchangeView.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using data::Game;

ExchangeView::ExchangeView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    if (!buildLayout("exchangeView", {"_bgColor", "_closeBtn", "_content", "_title", "_tips", "_nameTxtInp",
                                      "_btn", "_btnLabel"}))
        return;
    shop::centred(_title.get(), 24, 0xFFFFFF);
    habits::labelStyle(_tips.get(), 22, 0xD5E0ED);
    shop::centred(_btnLabel.get(), 20, 0xFFFFFF);
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = 20;
    f.color = 0x525552;
    f.horizontalAlign = "left";
    _nameTxtInp->setTextFormat(f);
    // An empty sprite draws nothing, so the input shows no box of its own over the layout's art.
    _nameTxtInp->setBackgroundSkin(std::make_shared<display::Sprite>());
}

void ExchangeView::bind(runtime::Binding<ExchangeView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &ExchangeView::_bgColor).property("_closeBtn", &ExchangeView::_closeBtn);
    b.property("_content", &ExchangeView::_content).property("_title", &ExchangeView::_title);
    b.property("_tips", &ExchangeView::_tips).property("_nameTxtInp", &ExchangeView::_nameTxtInp);
    b.property("_btn", &ExchangeView::_btn).property("_btnLabel", &ExchangeView::_btnLabel);
    b.method("getReward", &ExchangeView::getReward);
    b.method("closeWindow", &ExchangeView::closeWindow);
}

void ExchangeView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    habits::asButton(_btn.get());
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void ExchangeView::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    // Matched by object identity, so a press that lands on another part of the dialog is ignored.
    // The action runs on the press, not on the release.
    auto* target = touch->target();
    bool button = target == _closeBtn.get() || target == _btn.get();
    if (!button) return;
    if (shop::ended(*touch)) habits::pressUp(*target);
    if (!shop::began(*touch)) return;
    habits::pressDown(*target);
    if (target == _btn.get())
        getReward();
    else
        closeWindow();
}

void ExchangeView::getReward() {
    // Closing can drop the last outside reference to this view; the local one keeps it alive until
    // the method returns.
    auto keep = shared_from_this();
    std::string code = _nameTxtInp ? _nameTxtInp->text() : "";
    auto tip = [](const char* text) {
        if (Game::msgManage) Game::msgManage->pushMsg(text);
    };
    // Spaces alone count as empty, while " ab " passes and is sent with its spaces. Either way the
    // window closes, even when exchange throws a std::exception.
    if (code.find_first_not_of(' ') != std::string::npos) {
        tip("兑换中...");
        try {
            // Sent as data, exactly as typed: the SDK and its server judge the code.
            if (Game::zarpsdk) Game::zarpsdk->exchange(code);
        } catch (const std::exception& e) {
            qxgame::log("礼品码兑换出错：", e.what());
        }
    } else {
        tip("礼包码不能为空！");
    }
    closeWindow();
}

void ExchangeView::closeWindow() {
    shop::close(*this);
}

}  // namespace game::view
