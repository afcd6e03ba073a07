#pragma once
// The novice package, prop "7001": bought once with real money, then claimed into the bag. Its
// contents stand three to a row; closing it always lets the campsite go on.
#include <functional>

#include "game/view/GiftPackage.hpp"

namespace game::view {

class NewPackage : public GiftPackage {
    MUDRIK_BINDABLE(NewPackage, "game.view.NewPackage")
public:
    explicit NewPackage(std::function<void()> fn = nullptr);
    static void bind(platform::runtime::Binding<NewPackage>& b);

protected:
    bool isBought() const override;
    void buy() override;
    void showContents(const std::vector<platform::runtime::Value>& entries) override;
    bool postsFlagAnywhere() const override { return true; }
};

}  // namespace game::view
