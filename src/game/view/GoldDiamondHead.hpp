#pragma once
// The store frame's currency header: Back at the top left, the gold and diamond balances at the
// top right, each counter a button that leads to the store.
#include <functional>
#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class GoldDiamondHead : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(GoldDiamondHead, "game.view.GoldDiamondHead")
public:
    static void bind(platform::runtime::Binding<GoldDiamondHead>& b);

    void onInit() override;
    // The bag's balances into the counters; nothing before the header is built.
    void updateCurrency();

    std::shared_ptr<platform::display::TextField> _goldNum, _diamondNum;
    std::function<void()> onBackFunc, onGoldFunc, onDiamondFunc;

    // The built pieces, for whoever taps them.
    const std::shared_ptr<platform::display::DisplayObject>& backBtn() const { return _backBtn; }
    const std::shared_ptr<platform::display::Sprite>& goldBtn() const { return _goldBtn; }
    const std::shared_ptr<platform::display::Sprite>& diamondBtn() const { return _diamondBtn; }

private:
    std::shared_ptr<platform::display::Sprite> counter(const char* bottom, const char* icon,
                                                       std::shared_ptr<platform::display::TextField>& num,
                                                       std::function<void()> GoldDiamondHead::*fn);
    std::shared_ptr<platform::display::DisplayObject> _backBtn;
    std::shared_ptr<platform::display::Sprite> _goldBtn, _diamondBtn;
};

}  // namespace game::view
