#pragma once
// The view stack on the display root: the world is the scene, views are pushed above it.
#include <memory>

#include "platform/display/DisplayObjectContainer.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace qxgame::core {

class SceneCore {
public:
    using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;
    static inline std::shared_ptr<platform::display::DisplayObjectContainer> _main;

    static void init(std::shared_ptr<platform::display::DisplayObjectContainer> main) {
        _main = std::move(main);
    }
    static void pushView(const DisplayPtr& display, bool isModal = false,
                         const ui::EffectClass& effect = nullptr);
    static void removeView(const DisplayPtr& display, const ui::EffectClass& effect = nullptr,
                           bool isDispose = false);
    // Empties the root, disposing what it held, and shows the new scene.
    static void replaceScene(const DisplayPtr& display);
};

}  // namespace qxgame::core
