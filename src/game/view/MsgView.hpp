#pragma once
// The notice box: a title, a text and one button; the function given to it runs after it has
// closed. Its backdrop takes no touches, so what lies beside the dialog stays reachable.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class MsgView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(MsgView, "game.view.MsgView")
public:
    explicit MsgView(const std::string& text = "", const std::string& title = "公告",
                     std::function<void()> closeFn = nullptr);
    static void bind(platform::runtime::Binding<MsgView>& b);

    void onInit() override;
    void closeWindow();

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::ui::Label> _title;
    std::shared_ptr<platform::ui::Label> _msg;
    std::shared_ptr<platform::display::Sprite> _btn;
    std::shared_ptr<platform::ui::Label> _btnLabel;

private:
    void onTouch(platform::runtime::Event& e);
    std::function<void()> _closeFn;
};

}  // namespace game::view
