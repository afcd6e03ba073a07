#include "game/view/DiamondStore.hpp"

#include "platform/ui/Layout.hpp"

namespace game::view {

using namespace platform;

DiamondStore::DiamondStore(runtime::Value f, int contentIndex)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      fn(std::move(f)),
      selectIndex(contentIndex) {}

void DiamondStore::bind(runtime::Binding<DiamondStore>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("selectIndex", &DiamondStore::selectIndex);
    b.method("changeSelectContent", &DiamondStore::changeSelectContent);
}

void DiamondStore::changeSelectContent(int index) {
    selectIndex = index;
}

}  // namespace game::view
