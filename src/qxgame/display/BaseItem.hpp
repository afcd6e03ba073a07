#pragma once
// The list cell on the toolkit's basic button (so it has touch states): a tap selects it.
// Cells override setData / setIsSelected to draw, calling these first.
#include <memory>

#include "platform/ui/ItemRenderer.hpp"

namespace qxgame::display {

class BaseItem : public platform::ui::ButtonItemRenderer {
    MUDRIK_BINDABLE(BaseItem, "qxgame.display.BaseItem")
public:
    static void bind(platform::runtime::Binding<BaseItem>& b);

protected:
    void initialize() override;

private:
    std::unique_ptr<platform::ui::TapToSelect> _tap;
};

}  // namespace qxgame::display
