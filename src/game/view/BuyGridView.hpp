#pragma once
// Unlocking one more bag slot, at the price of the table "unlockGridPrice" for the slots bought
// so far. Its close function runs on every way of closing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class BuyGridView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(BuyGridView, "game.view.BuyGridView")
public:
    explicit BuyGridView(std::function<void()> successFn = nullptr, std::function<void()> closeFn = nullptr);
    static void bind(platform::runtime::Binding<BuyGridView>& b);

    void onInit() override;
    virtual void closeWindow();

    // The currency's prop id ("1001" diamonds, else gold) and the amount.
    std::pair<std::string, int32_t> priceParam{"1001", 50};
    std::function<void()> _successFn, _closeFn;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::ui::Label> _title, _msg;
    std::shared_ptr<platform::ui::Button> _confirmBtn, _cancleBtn;

protected:
    virtual void showPrice();
    // After the bag refused the spend (its shortage dialog is open by then).
    virtual void onRefused() { closeWindow(); }

private:
    void onTouch(platform::runtime::Event& e);
    void onTriggered(platform::runtime::Event& e) override;
    void confirm();
};

// Unlocking the second quick-prop slot of the HUD for 100 diamonds. Its close function runs only
// after a refused payment.
class BuyQuickPropBoxView : public BuyGridView {
    MUDRIK_BINDABLE(BuyQuickPropBoxView, "game.view.BuyQuickPropBoxView")
public:
    explicit BuyQuickPropBoxView(std::function<void()> successFn = nullptr,
                                 std::function<void()> closeFn = nullptr);
    static void bind(platform::runtime::Binding<BuyQuickPropBoxView>& b);

    void closeWindow() override { closeWindow(false); }
    void closeWindow(bool isCallFn);

protected:
    void showPrice() override;
    void onRefused() override { closeWindow(true); }
};

}  // namespace game::view
