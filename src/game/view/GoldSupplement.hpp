#pragma once
// Too little gold: the missing gold offered for diamonds, 1 diamond for 100 gold, rounded up to
// whole hundreds. The purchase that ran short is not repeated; the player buys again.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class GoldSupplement : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(GoldSupplement, "game.view.GoldSupplement")
public:
    // needGold: the refused spend (negative); 0 asks for 10000 gold more than the balance.
    explicit GoldSupplement(std::function<void()> closeFn = nullptr, int32_t needGold = 0,
                            std::function<void()> supplementFn = nullptr);
    static void bind(platform::runtime::Binding<GoldSupplement>& b);

    void onInit() override;
    void closeWindow();

    int32_t needDiamond = 0;
    std::function<void()> closeFn, supplementFn;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _cancelBtn, _changeBtn;
    std::shared_ptr<platform::ui::Label> _title, _tips, _cancelBtnLabel, _changeBtnLabel, _diamond, _gold;

private:
    void onTouch(platform::runtime::Event& e);
    void exchange();
};

}  // namespace game::view
