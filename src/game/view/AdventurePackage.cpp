/*
 * Supplies the adventure package's own parts to GiftPackage: the save keys for claimed and bought,
 * the payment, and the count of bag slots its contents need.
 */
#include "game/view/AdventurePackage.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::view {

using namespace platform;

AdventurePackage::AdventurePackage(std::function<void()> f)
    : GiftPackage("adventurePackage", "7003", data::keys::isGetAdventurePackage, std::move(f)) {}

void AdventurePackage::bind(runtime::Binding<AdventurePackage>& b) {
    b.inherit<GiftPackage>();
}

bool AdventurePackage::isBought() const {
    return data::keys::isBuyAdventurePackage.get();
}

void AdventurePackage::buy() {
    pay("1002", 5, "冒险礼包", data::keys::isBuyAdventurePackage);
}

void AdventurePackage::showContents(const std::vector<runtime::Value>& entries) {
    auto& bag = data::Game::bagData;
    for (auto& entry : entries) {
        std::string id = runtime::toString(entry.get("id"));
        // An entry adds one only when it takes a slot and cheakAll gives 0 for its id; without a
        // bag nothing is counted.
        if (takesSlot(id) && bag && bag->props().cheakAll(id) == 0) ++needGrid;
    }
}

}  // namespace game::view
