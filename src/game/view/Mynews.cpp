/*
 * Fills the player panel with the saved name, the version lines and the buttons the channel
 * allows, and turns presses into actions. The constructor builds the layout and decides which
 * buttons are visible; onInit() pauses the current world, sets the texts and starts listening for
 * touches. onTouch() picks the action for the pressed button: closing, flipping the volume,
 * calling the SDK or pushing another view by class name. clickCloseWinNameEvent() is the
 * counterpart of the pause, so closing has to go through it for the world to resume.
 */
#include "game/view/Mynews.hpp"

#include <algorithm>

#include "game/data/Game.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/ShopHabits.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/display/Events.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using data::Game;
using qxgame::core::GameCore;

namespace {
// Gives "false" as well when there is no SDK.
std::string onOff(const char* name) {
    return Game::zarpsdk && Game::zarpsdk->isOpen(name) ? "true" : "false";
}

// The view is made from its class name; if that yields nothing that can be displayed, nothing is
// pushed.
void push(const std::string& cls, bool modal, bool fade) {
    auto view = std::dynamic_pointer_cast<display::DisplayObject>(createByName(cls, {}));
    if (view) qxgame::core::SceneCore::pushView(view, modal, fade ? qxgame::ui::Fade::cls() : nullptr);
}
}  // namespace

Mynews::Mynews(std::function<void()> callback)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()), _callback(std::move(callback)) {
    // After a failed build the parts may be null, so nothing below may run; onInit() checks
    // built() for the same reason.
    if (!buildLayout("mynews", {"_bgColor", "_closeBtn", "_content", "_changeNameBtn", "_userNameLab",
                                "_userIDLab", "_soundBtn", "_musicBtn", "_shareBtn", "_shareBtnLabel",
                                "_lipinBtn", "_lipinBtnLabel", "_aboutBtn", "_aboutBtnLabel"}))
        return;
    habits::labelStyle(_userNameLab.get(), 16, 0x525552);
    habits::labelStyle(_userIDLab.get(), 16, 0xD5E0ED);
    for (auto* label : {_shareBtnLabel.get(), _lipinBtnLabel.get(), _aboutBtnLabel.get()})
        shop::centred(label, 20, 0xFFFFFF);
    for (auto* b : {_changeNameBtn.get(), _shareBtn.get(), _lipinBtn.get(), _aboutBtn.get()})
        habits::asButton(b);
    showMusic();
    _userIDLab->setVisible(false);
    _soundBtn->setVisible(false);
    auto& sdk = Game::zarpsdk;
    if (sdk && sdk->getChannel() == "play") {
        _shareBtnLabel->setText("更多游戏");
    } else {
        // With the share button hidden, the two buttons beside it take new places at x 205 and
        // 430.
        _shareBtn->setVisible(false);
        _lipinBtn->setX(205);
        _aboutBtn->setX(430);
    }
    if (sdk) {
        sdk->log("兑换码开关：" + onOff("redemptionCode"));
        sdk->log("gameOver开关：" + onOff("gameOver"));
        sdk->log("announcement开关：" + onOff("announcement"));
    }
    // Without an SDK the gift-code button is hidden too.
    _lipinBtn->setVisible(sdk && sdk->isOpen("redemptionCode"));
}

void Mynews::bind(runtime::Binding<Mynews>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &Mynews::_bgColor).property("_closeBtn", &Mynews::_closeBtn);
    b.property("_content", &Mynews::_content).property("_changeNameBtn", &Mynews::_changeNameBtn);
    b.property("_userNameLab", &Mynews::_userNameLab).property("_userIDLab", &Mynews::_userIDLab);
    b.property("_soundBtn", &Mynews::_soundBtn).property("_musicBtn", &Mynews::_musicBtn);
    b.property("_shareBtn", &Mynews::_shareBtn).property("_shareBtnLabel", &Mynews::_shareBtnLabel);
    b.property("_lipinBtn", &Mynews::_lipinBtn).property("_lipinBtnLabel", &Mynews::_lipinBtnLabel);
    b.property("_aboutBtn", &Mynews::_aboutBtn).property("_aboutBtnLabel", &Mynews::_aboutBtnLabel);
    b.method("clickCloseWinNameEvent", &Mynews::clickCloseWinNameEvent);
    b.method("clickMusicEvent", &Mynews::clickMusicEvent);
    b.method("clickLipinEvent", &Mynews::clickLipinEvent);
    b.method("clickAboutUsEvent", &Mynews::clickAboutUsEvent);
}

void Mynews::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    // Paired with the resume() in clickCloseWinNameEvent().
    if (auto world = GameCore::currentWorld()) world->pause();
    habits::fitToStage(_bgColor.get(), _content.get());
    _userNameLab->setText(data::keys::roleName.get().value_or("甘丘丘"));
    // The name is given once, at the first start; the panel offers no renaming.
    _changeNameBtn->setTouchable(false);
    // The field doubles as the mark that it has been added, so a repeated onInit() does not add a
    // second one.
    if (!versionText) {
        // Measured in the content's own coordinates and before the field is added, so the field
        // cannot change the box it is aligned to. With a content width of 600 the field is 280
        // wide and starts 320 from the left edge, which puts its right edge on that of the
        // content.
        auto bounds = _content->getBounds(_content.get());
        double width = bounds.width / 2 - 20;
        display::TextFormat format;
        format.font = "mini";
        format.size = 12;
        format.color = 0xBBBBBB;
        format.horizontalAlign = "right";
        std::string text = "UserID:" + std::to_string(Game::USERID()) + "\nAppVersion:" + Game::version() +
                           "\nCurAppVersion:" + Game::curAppVersion() +
                           "\nCurAssetsVersion:" + Game::curversion().value_or("") +
                           "\nFileVersion:" + Game::fileversion().value_or("");
        versionText = std::make_shared<display::TextField>(width, 60, text, format);
        versionText->setName("version");
        versionText->setX(bounds.x + bounds.width - width);
        versionText->setY(bounds.y + bounds.height - 60);
        versionText->setTouchable(false);
        _content->addChild(versionText);
    }
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void Mynews::showMusic() {
    auto& sound = GameCore::soundCore;
    // With no sound core this counts as on, and the first picture is used.
    bool off = sound && sound->volume() == 0;
    auto t = shop::picture("com", off ? "information_btn_music_2" : "information_btn_music_1", "Mynews");
    // A missing picture leaves the button with the texture it already has.
    if (t && _musicBtn) _musicBtn->setTexture(t);
}

void Mynews::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    display::DisplayObject* buttons[] = {_closeBtn.get(), _musicBtn.get(), _shareBtn.get(),
                                         _lipinBtn.get(), _aboutBtn.get(), _soundBtn.get()};
    // The target is compared by identity, so a touch elsewhere on the panel ends here.
    bool button = std::find(std::begin(buttons), std::end(buttons), target) != std::end(buttons);
    if (!button) return;
    if (shop::ended(*touch)) habits::pressUp(*target);
    // The action belongs to the press; a release just lifts the button.
    if (!shop::began(*touch)) return;
    bool silent = target == _musicBtn.get() || target == _soundBtn.get();
    habits::pressDown(*target, !silent);
    if (target == _closeBtn.get())
        clickCloseWinNameEvent();
    else if (target == _musicBtn.get())
        clickMusicEvent();
    else if (target == _shareBtn.get()) {
        if (Game::zarpsdk) Game::zarpsdk->moreGame();
    } else if (target == _lipinBtn.get())
        clickLipinEvent();
    else if (target == _aboutBtn.get())
        clickAboutUsEvent();
}

void Mynews::clickCloseWinNameEvent() {
    // Once the panel has no parent, a further call neither resumes the world nor runs the callback
    // again.
    if (!parent()) return;
    // The callback may drop the last outside reference to the panel; this one keeps it alive until
    // closeView() has returned.
    auto keep = shared_from_this();
    if (auto world = GameCore::currentWorld()) world->resume();
    // Runs with the world already resumed and before the panel is told to close.
    if (_callback) _callback();
    habits::closeView(std::static_pointer_cast<display::DisplayObject>(keep));
}

void Mynews::clickMusicEvent() {
    auto& sound = GameCore::soundCore;
    if (!sound) return;
    // The switch knows two levels: 0 goes to 1 and anything else goes to 0, so a volume of 0.4
    // comes back as 1 after two presses.
    sound->volume(sound->volume() == 0 ? 1 : 0);
    // The picture is chosen from the current volume, so it is refreshed after the change.
    showMusic();
}

void Mynews::clickLipinEvent() {
    push("game.view.ExchangeView", false, false);
}

void Mynews::clickAboutUsEvent() {
    push("game.view.AboutView", false, true);
}

}  // namespace game::view
