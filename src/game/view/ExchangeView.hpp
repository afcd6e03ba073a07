#pragma once
// The gift-code dialog: the code goes to the SDK as typed; what it grants arrives later through
// the game hub, whether the dialog is open or not.
#include <memory>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextInput.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class ExchangeView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(ExchangeView, "game.view.ExchangeView")
public:
    ExchangeView();
    static void bind(platform::runtime::Binding<ExchangeView>& b);

    void onInit() override;
    void getReward();
    void closeWindow();

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::DisplayObject> _closeBtn;
    std::shared_ptr<platform::display::Sprite> _content, _btn;
    std::shared_ptr<platform::ui::Label> _title, _tips, _btnLabel;
    std::shared_ptr<platform::ui::TextInput> _nameTxtInp;

private:
    void onTouch(platform::runtime::Event& e);
};

}  // namespace game::view
