#pragma once
// The list cell on the toolkit's layout group: a tap selects it. Cells override setData /
// setIsSelected to draw, calling these first.
#include <memory>

#include "platform/ui/ItemRenderer.hpp"

namespace qxgame::display {

class LayoutItem : public platform::ui::LayoutGroupItemRenderer {
    MUDRIK_BINDABLE(LayoutItem, "qxgame.display.LayoutItem")
public:
    using LayoutGroupItemRenderer::LayoutGroupItemRenderer;
    static void bind(platform::runtime::Binding<LayoutItem>& b);

protected:
    void initialize() override;

private:
    std::unique_ptr<platform::ui::TapToSelect> _tap;
};

}  // namespace qxgame::display
