#pragma once
// The game's choice panel: a framed list of options that is touched, not keyed. It grows in,
// and once a row is touched it fades out before the story goes on with that option.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/PoltSelect.hpp"

namespace game::other {

class GamePoltSelect : public qxgame::display::PoltSelect {
    MUDRIK_BINDABLE(GamePoltSelect, "game.other.GamePoltSelect")
public:
    using PoltSelect::PoltSelect;
    static void bind(platform::runtime::Binding<GamePoltSelect>& b) { b.inherit<PoltSelect>(); }

    // No keys, touch handler or cursor: only the list's rows choose.
    void onInit() override;
    void onDown(uint32_t) override {}
    void onTouch(platform::display::TouchEvent&) override {}

    const std::shared_ptr<platform::display::Image>& frame() const { return _frame; }
    const std::shared_ptr<platform::display::Image>& titleBar() const { return _titleBar; }
    const std::shared_ptr<platform::display::TextField>& title() const { return _title; }
    const std::shared_ptr<platform::ui::List>& list() const { return _list; }

private:
    void framed();
    void chosen();
    std::shared_ptr<platform::display::Image> _frame, _titleBar;
    std::shared_ptr<platform::display::TextField> _title;
    std::shared_ptr<platform::ui::List> _list;
    bool _picked = false;
};

// A "main_key" picture as a 9-slice image; a transparent stand-in, logged, when it is missing.
std::shared_ptr<platform::display::Image> mainKeyImage(const std::string& name,
                                                       platform::display::Rectangle grid);

}  // namespace game::other
