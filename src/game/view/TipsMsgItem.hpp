#pragma once
// One toast: a text on a soft strip, pivoted at its centre so that it grows from there.
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"

namespace game::view {

class TipsMsgItem : public platform::display::Sprite {
    MUDRIK_BINDABLE(TipsMsgItem, "game.view.TipsMsgItem")
public:
    explicit TipsMsgItem(const std::string& text = "");
    static void bind(platform::runtime::Binding<TipsMsgItem>& b);
    // False when its document could not be built: the toast is not shown.
    bool built() const { return _built; }

    std::shared_ptr<platform::ui::Label> _msg;

private:
    bool _built = false;
};

}  // namespace game::view
