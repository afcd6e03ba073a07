#pragma once
// The dialogue box of the novice guide: a dark band over the bottom of the stage, the hero's
// portrait with a name plate, and a white box holding one line of monologue (simple HTML).
// Only the guide shows it; the guide tests taps on the box by its name "_frame".
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class MsgDialog : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(MsgDialog, "game.view.MsgDialog")
public:
    explicit MsgDialog(std::string npc = "甘丘丘", std::string msg = "文案");
    static void bind(platform::runtime::Binding<MsgDialog>& b);

    void onInit() override;

    std::string msgStr;
    std::shared_ptr<platform::display::Image> _bg;
    std::shared_ptr<platform::display::Image> _frame;
    std::shared_ptr<platform::display::Sprite> _role;
    std::shared_ptr<platform::ui::Label> _name;
    std::shared_ptr<platform::display::TextField> msgText;  // the line, over the box
    std::shared_ptr<platform::display::TextField> promptText;

private:
    std::string _npc;
};

}  // namespace game::view
