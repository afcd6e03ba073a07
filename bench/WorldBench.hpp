#pragma once
// What the world-step benchmarks share: the sprite fighter they field and the teardown that
// leaves no world, stage, asset store or clock behind for the next benchmark.
#include <memory>

#include "platform/display/Stage.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"
#include "qxgame/display/World.hpp"

namespace bench {

// Hit points no fight of a run uses up.
inline std::shared_ptr<qxgame::data::RoleAttributeData> fighter() {
    auto a = std::make_shared<qxgame::data::RoleAttributeData>();
    a->hpmax(1000000);
    a->hp(1000000);
    a->setValue("speed", 4);
    a->setValue("jump", 20);
    a->setValue("gravity", 100);
    a->setValue("power", 5);
    return a;
}

inline void endWorld(const std::shared_ptr<qxgame::display::World>& world,
                     const std::shared_ptr<platform::display::Stage>& stage) {
    using namespace qxgame;
    core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    data::RoleFrameGroupCache::cache().clearAll();
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
    display::DisplayObjectContainer::disableIFMustDraw = false;
    core::DataCore::assetsMap = nullptr;
    core::DataCore::otherAssets = nullptr;
    core::DataCore::mapAssets = nullptr;
    platform::runtime::setClock(nullptr);
}

}  // namespace bench
