#pragma once
// The video offer after the diamond durian falls: a card in the top right corner that offers a
// rewarded video for diamonds and closes itself after ten seconds of running world time. It
// has no backdrop, so the game goes on around it.
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class MonsterVideoView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(MonsterVideoView, "game.view.MonsterVideoView")
public:
    MonsterVideoView();
    static void bind(platform::runtime::Binding<MonsterVideoView>& b);
    // Pushes one, not modal and without a transition (the durian's death asks for it).
    static void show();

    void onInit() override;
    void onSUpdate() override;  // the countdown, once a second while the world runs
    void closeWindow();

    std::shared_ptr<platform::display::Sprite> _content, _closeBtn, _lookBtn;
    std::shared_ptr<platform::display::TextField> lookBtnLabel, closeBtnLabel, text;
    int32_t diamondNum = 10;
    int32_t closeTime = 10;

private:
    void onTouch(platform::runtime::Event& e);
    bool _closed = false;
};

}  // namespace game::view
