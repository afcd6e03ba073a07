#pragma once
// The store page: four tabs (diamonds, gold, props, ingredients) over the rows of their tables.
#include "platform/runtime/Value.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class DiamondStore : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(DiamondStore, "game.view.DiamondStore")
public:
    explicit DiamondStore(platform::runtime::Value fn = platform::runtime::Value::null(),
                          int contentIndex = 0);
    static void bind(platform::runtime::Binding<DiamondStore>& b);

    void changeSelectContent(int index);

    platform::runtime::Value fn;  // kept, never called
    int selectIndex = 0;
};

}  // namespace game::view
