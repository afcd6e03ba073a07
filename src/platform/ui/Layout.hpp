#pragma once
// Layouts place a group's children. The positional ones (horizontal, vertical, tiled, flow)
// work from sizes alone, so a list can place rows that have no item renderer yet; the
// anchor layout places each child by the layout data attached to it.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/ui/Control.hpp"

namespace platform::ui {

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The space a layout fills; an UNSET side grows with the content.
struct Viewport {
    double width = UNSET, height = UNSET;
};

// Where a child of an anchor layout goes, in pixels from the group's edges or centre.
struct AnchorLayoutData {
    std::optional<double> left{}, right{}, top{}, bottom{}, horizontalCenter{}, verticalCenter{};
    bool operator==(const AnchorLayoutData&) const = default;
};

// Layout data travels with the object (a view's root is built with it and anchored later
// by whichever group it lands in). Null when the object has none.
void setLayoutData(display::DisplayObject& object, std::optional<AnchorLayoutData> data);
const AnchorLayoutData* layoutData(const display::DisplayObject& object);

class Layout {
public:
    virtual ~Layout() = default;
    // Positions (top-left corners) of items of these sizes; returns the content's size,
    // paddings included.
    virtual Size arrange(std::span<const Size> items, const Viewport& viewport,
                         std::vector<display::Point>& out) const = 0;
    // Measures and moves display objects (by their bounds, so pivots are honoured).
    virtual Size apply(const std::vector<display::DisplayObject*>& items, const Viewport& viewport) const;
};

struct Padding {
    double top = 0, right = 0, bottom = 0, left = 0;
    void setAll(double p) { top = right = bottom = left = p; }
};

// One row (horizontal) or one column (vertical). Alignment along the row applies when the
// content is smaller than the viewport.
class LinearLayout : public Layout {
public:
    explicit LinearLayout(bool horizontal) : _horizontal(horizontal) {}
    bool horizontal() const { return _horizontal; }
    double gap = 0;
    Padding padding;
    std::string horizontalAlign = "left";  // "left", "center", "right"
    std::string verticalAlign = "top";     // "top", "middle", "bottom"
    Size arrange(std::span<const Size> items, const Viewport& viewport,
                 std::vector<display::Point>& out) const override;

private:
    bool _horizontal;
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(true) {}
};
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(false) {}
};

// Tiles of one size (the largest item's). Rows: left to right, wrapping at the viewport's
// width (or after requestedColumnCount). Columns: top to bottom, wrapping at the viewport's
// height (or after requestedRowCount).
class TiledLayout : public Layout {
public:
    explicit TiledLayout(bool rows) : _rows(rows) {}
    bool fillsRows() const { return _rows; }
    double horizontalGap = 0, verticalGap = 0;
    Padding padding;
    int requestedColumnCount = 0, requestedRowCount = 0;  // 0: as many as fit
    void setGap(double g) { horizontalGap = verticalGap = g; }
    Size arrange(std::span<const Size> items, const Viewport& viewport,
                 std::vector<display::Point>& out) const override;

private:
    bool _rows;
};

class TiledRowsLayout : public TiledLayout {
public:
    TiledRowsLayout() : TiledLayout(true) {}
};
class TiledColumnsLayout : public TiledLayout {
public:
    TiledColumnsLayout() : TiledLayout(false) {}
};

// Items of any size left to right, starting a new row when the next one would pass the
// viewport's right edge; a row is as high as its highest item.
class FlowLayout : public Layout {
public:
    double horizontalGap = 0, verticalGap = 0;
    Padding padding;
    void setGap(double g) { horizontalGap = verticalGap = g; }
    Size arrange(std::span<const Size> items, const Viewport& viewport,
                 std::vector<display::Point>& out) const override;
};

// Children with layout data are anchored to the group's edges or centre (left and right
// together stretch the child); the others stay where they are.
class AnchorLayout : public Layout {
public:
    Size arrange(std::span<const Size> items, const Viewport& viewport,
                 std::vector<display::Point>& out) const override;
    Size apply(const std::vector<display::DisplayObject*>& items, const Viewport& viewport) const override;
};

// The layout a document names: {"type": "anchor" | "horizontal" | "vertical" | "tiledRows"
// | "tiledColumns" | "flow", "gap", "horizontalGap", "verticalGap", "padding",
// "paddingTop", "paddingRight", "paddingBottom", "paddingLeft", "horizontalAlign",
// "verticalAlign", "requestedColumnCount", "requestedRowCount"}. Null for an unknown type.
std::shared_ptr<Layout> layoutFromValue(const runtime::Value& description);

}  // namespace platform::ui
