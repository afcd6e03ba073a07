#pragma once
// The naming dialog: a typed name checked against the forbidden words, the length limit and the
// hero's own name, then handed to the caller, who stores it.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextInput.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class UpdateName : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(UpdateName, "game.view.UpdateName")
public:
    UpdateName();
    static void bind(platform::runtime::Binding<UpdateName>& b);

    void onInit() override;
    // Callers set their own text after pushing the view.
    void setUserName(const std::string& text);
    void isHideCloseBtn();
    // False when the name holds a forbidden word.
    bool checkName(const std::string& name) const;
    // True when the name is empty or longer than 8 characters.
    static bool isLength(const std::string& name);
    // Without ASCII spaces at both ends.
    static std::string trimStr(const std::string& text);
    void clickYesEvent();
    void clickCloseWinNameEvent();

    // Receives the accepted name; a function value, as the campsite hands it over by name.
    platform::runtime::Value onSetUserName;
    std::vector<std::string> sensitiveWords;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::DisplayObject> _closeBtn;
    std::shared_ptr<platform::display::Sprite> _content, _btn;
    std::shared_ptr<platform::ui::Label> _title, _tips, _errerLab, _btnLabel;
    std::shared_ptr<platform::ui::TextInput> _nameTxtInp;

private:
    void onTouch(platform::runtime::Event& e);
    void error(const std::string& text);
};

}  // namespace game::view
