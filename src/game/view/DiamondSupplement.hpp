#pragma once
// Too few diamonds: leads to the diamond tab of the store, in the open store frame when there is
// one, else in a new frame.
#include <functional>
#include <memory>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class DiamondSupplement : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(DiamondSupplement, "game.view.DiamondSupplement")
public:
    explicit DiamondSupplement(std::function<void()> closeFn = nullptr);
    static void bind(platform::runtime::Binding<DiamondSupplement>& b);

    void onInit() override;
    void closeWindow();

    std::function<void()> closeFn;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _btn;
    std::shared_ptr<platform::display::Sprite> _closeBtn;  // optional; the demo's document has none
    std::shared_ptr<platform::ui::Label> _title, _tips, _btnLabel;

private:
    void onTouch(platform::runtime::Event& e);
    void goBuy();
};

}  // namespace game::view
