#pragma once
// What a sign-in day gives, for a day that cannot be claimed yet: a name and a text over a panel.
// A touch that ends beside the panel closes it.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class SignDetailView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(SignDetailView, "game.view.SignDetailView")
public:
    SignDetailView(std::string info = "", std::string name = "");
    static void bind(platform::runtime::Binding<SignDetailView>& b);
    void onInit() override;

    std::shared_ptr<platform::display::Image> bg, panel;
    std::shared_ptr<platform::display::TextField> nameText, infoText;

private:
    void onTouch(platform::runtime::Event& e);
    std::string _info, _name;
};

}  // namespace game::view
