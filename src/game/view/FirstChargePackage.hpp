#pragma once
// The first-recharge package, prop "7004": not sold; it can be claimed once any money at all
// has been paid, and until then its button leads to the store's diamond tab.
#include <functional>

#include "game/view/GiftPackage.hpp"

namespace game::view {

class FirstChargePackage : public GiftPackage {
    MUDRIK_BINDABLE(FirstChargePackage, "game.view.FirstChargePackage")
public:
    explicit FirstChargePackage(std::function<void()> fn = nullptr);
    static void bind(platform::runtime::Binding<FirstChargePackage>& b);
    void onInit() override;

    bool isRecharge = false;  // money paid, read once when the view is built

protected:
    bool isBought() const override { return isRecharge; }
    void buy() override;
    void showContents(const std::vector<platform::runtime::Value>& entries) override;
};

}  // namespace game::view
