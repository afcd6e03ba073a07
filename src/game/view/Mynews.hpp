#pragma once
// The player information panel: the name, the sound switch, the gift-code entry, the credits,
// more games on one channel, and the version lines. It pauses the world while open.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class Mynews : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(Mynews, "game.view.Mynews")
public:
    // callback: runs when the panel closes.
    explicit Mynews(std::function<void()> callback = nullptr);
    static void bind(platform::runtime::Binding<Mynews>& b);

    void onInit() override;
    void clickCloseWinNameEvent();
    void clickMusicEvent();
    void clickLipinEvent();
    void clickAboutUsEvent();

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::DisplayObject> _closeBtn, _soundBtn;
    std::shared_ptr<platform::display::Image> _musicBtn;
    std::shared_ptr<platform::display::Sprite> _content, _changeNameBtn, _shareBtn, _lipinBtn, _aboutBtn;
    std::shared_ptr<platform::ui::Label> _userNameLab, _userIDLab, _shareBtnLabel, _lipinBtnLabel,
        _aboutBtnLabel;
    std::shared_ptr<platform::display::TextField> versionText;

private:
    void onTouch(platform::runtime::Event& e);
    void showMusic();
    std::function<void()> _callback;
};

}  // namespace game::view
