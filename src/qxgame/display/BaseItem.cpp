/*
 * Gives the two list cell classes, one on a button and one on a layout group, the same script
 * properties and tap behaviour. The shared template keeps their bindings alike, and initialize
 * attaches the tap handler after the toolkit's own setup.
 */
#include "qxgame/display/BaseItem.hpp"

#include "qxgame/display/LayoutItem.hpp"

namespace qxgame::display {

using namespace platform;

namespace {
// The cell contract as data and scripts reach it, the same on both bases.
template <class Cell>
void bindCell(runtime::Binding<Cell>& b) {
    // Writes go through the setters, so cells that override setData or setIsSelected also redraw
    // when a script assigns the property.
    b.property(
        "data", [](Cell& c) { return c.data(); }, [](Cell& c, runtime::Value v) { c.setData(v); });
    b.property(
        "isSelected", [](Cell& c) { return c.isSelected(); }, [](Cell& c, bool v) { c.setIsSelected(v); });
    b.property(
        "index", [](Cell& c) { return c.index(); }, [](Cell& c, int v) { c.setIndex(v); });
    b.property(
        "factoryID", [](Cell& c) { return c.factoryID(); },
        [](Cell& c, std::string v) { c.setFactoryID(v); });
}
}  // namespace

void BaseItem::bind(runtime::Binding<BaseItem>& b) {
    b.inherit<ButtonItemRenderer>();
    bindCell(b);
}

void BaseItem::initialize() {
    ButtonItemRenderer::initialize();
    // The guard keeps one tap handler however often initialize runs.
    if (!_tap) _tap = std::make_unique<ui::TapToSelect>(*this);
}

void LayoutItem::bind(runtime::Binding<LayoutItem>& b) {
    b.inherit<LayoutGroupItemRenderer>();
    bindCell(b);
}

void LayoutItem::initialize() {
    LayoutGroupItemRenderer::initialize();
    if (!_tap) _tap = std::make_unique<ui::TapToSelect>(*this);
}

}  // namespace qxgame::display
