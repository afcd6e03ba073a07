/*
 * Carries out the save reset once the player has confirmed twice. resetAll copies the few values
 * that must outlive the wipe, clears the data, starts a new game, puts those values back, saves
 * once and loads the campsite map. That order matters, because the values can no longer be read
 * after the clear.
 */
#include "game/view/ResetView2.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
namespace keys = data::keys;
using qxgame::core::DataCore;

void ResetView2::bind(runtime::Binding<ResetView2>& b) {
    b.inherit<ResetView>();
}

void ResetView2::onSure() {
    auto keep = shared_from_this();
    leave();
    resetAll();
}

void ResetView2::resetAll() {
    // Copied by value, since the tree it comes from is about to be cleared; it stays empty when
    // the save has no uuid.
    std::optional<runtime::Json> uuid;
    if (DataCore::shareData && DataCore::shareData->data().contains("uuid"))
        uuid = DataCore::shareData->data()["uuid"];
    int32_t bought = keys::buyDiamondCount.get();
    bool newPackage = keys::isBuyNewPackage.get(), adventurePackage = keys::isBuyAdventurePackage.get();
    // Nothing reaches storage until the new tree holds what was paid for: one write replaces the
    // old save whole, so a stop half-way loses nothing.
    DataCore::clear(false);
    data::Game::init();
    // The new bag is credited with every diamond ever bought, not with what was left: 300 bought
    // and 250 spent still adds 300.
    if (bought > 0 && data::Game::bagData) data::Game::bagData->addDiamond(bought);
    if (uuid && DataCore::shareData) DataCore::shareData->data()["uuid"] = *uuid;
    // The purchase records go back as well, so another reset finds them again.
    keys::buyDiamondCount.set(bought);
    keys::isBuyNewPackage.set(newPackage);
    keys::isBuyAdventurePackage.set(adventurePackage);
    qxgame::core::PoltCore::addEvent("已出现过序章");
    DataCore::save();
    // With no game core running the reset is already saved; just the map load is skipped and
    // logged.
    if (auto* core = qxgame::core::GameCore::currentCore)
        core->loadTMXMap("campsite.tmx", "campsite_house");
    else
        qxgame::log("重置后无法载入营地：", "没有游戏核心");
}

}  // namespace game::view
