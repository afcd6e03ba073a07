#pragma once
// The adventure package, prop "7003": bought once with real money, then claimed. It draws no
// contents; closing it lets the campsite go on only in the campsite.
#include <functional>

#include "game/view/GiftPackage.hpp"

namespace game::view {

class AdventurePackage : public GiftPackage {
    MUDRIK_BINDABLE(AdventurePackage, "game.view.AdventurePackage")
public:
    explicit AdventurePackage(std::function<void()> fn = nullptr);
    static void bind(platform::runtime::Binding<AdventurePackage>& b);

protected:
    bool isBought() const override;
    void buy() override;
    void showContents(const std::vector<platform::runtime::Value>& entries) override;
};

}  // namespace game::view
