/*
 * Positions display objects and reports the size their content takes. The shared apply() measures
 * the items, lets arrange() compute positions from plain sizes, then moves the items. The anchor
 * layout has its own apply(), because it also resizes items and reads data kept for each object.
 * That data sits in a static table keyed by address, with a weak pointer to tell whether the entry
 * still belongs to the object. layoutFromValue() builds a layout from a description.
 */
#include "platform/ui/Layout.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/runtime/Convert.hpp"

namespace platform::ui {

using display::DisplayObject;
using display::Point;
using display::Rectangle;

namespace {

struct DataEntry {
    // Does not keep the object alive; it only shows whose data this is.
    std::weak_ptr<const runtime::HostObject> owner;
    AnchorLayoutData data;
};
std::unordered_map<const DisplayObject*, DataEntry>& dataTable() {
    static std::unordered_map<const DisplayObject*, DataEntry> table;
    return table;
}

// Entries of objects that died are dropped now and then, so that the table stays small.
void purgeDead() {
    static size_t nextPurge = 64;
    auto& table = dataTable();
    if (table.size() < nextPurge) return;
    std::erase_if(table, [](const auto& e) { return e.second.owner.expired(); });
    // Doubling the threshold keeps sweeps rare: if 50 of 64 entries survive, the next sweep waits
    // for 100.
    nextPurge = std::max<size_t>(64, table.size() * 2);
}

// The share of the free room that goes before an item. Both axes use it, and any other word, such
// as "left" or "top", gives 0.
double alignFactor(const std::string& align) {
    if (align == "center" || align == "middle") return 0.5;
    if (align == "right" || align == "bottom") return 1;
    return 0;
}

}  // namespace

void setLayoutData(DisplayObject& object, std::optional<AnchorLayoutData> data) {
    auto& table = dataTable();
    if (!data) {
        table.erase(&object);
        return;
    }
    purgeDead();
    // Replaces the entry of a dead object at the same address, if there is one. The object must
    // already be held by a shared_ptr: otherwise the weak pointer is empty and layoutData() drops
    // the entry at its first lookup.
    table[&object] = {object.weak_from_this(), *data};
}

// The result points into the table and is valid only until the entry is erased, so copy the data
// before calling code that may change the table.
const AnchorLayoutData* layoutData(const DisplayObject& object) {
    auto& table = dataTable();
    auto it = table.find(&object);
    if (it == table.end()) return nullptr;
    // Another object may live at the address of one that died.
    auto owner = it->second.owner.lock();
    if (owner.get() != static_cast<const runtime::HostObject*>(&object)) {
        table.erase(it);
        return nullptr;
    }
    return &it->second.data;
}

Size Layout::apply(const std::vector<DisplayObject*>& items, const Viewport& viewport) const {
    std::vector<Size> sizes;
    std::vector<Rectangle> bounds;
    sizes.reserve(items.size());
    bounds.reserve(items.size());
    for (auto* item : items) {
        Rectangle r = item->bounds();
        bounds.push_back(r);
        sizes.push_back({r.width, r.height});
    }
    std::vector<Point> at;
    Size content = arrange(sizes, viewport, at);
    for (size_t i = 0; i < items.size(); ++i) {
        // An item's bounds need not start at its x, so it moves by the difference: with x 10,
        // bounds starting at 4 and a target of 20, x becomes 26 and the bounds start at 20.
        items[i]->setX(items[i]->x() + at[i].x - bounds[i].x);
        items[i]->setY(items[i]->y() + at[i].y - bounds[i].y);
    }
    return content;
}

Size LinearLayout::arrange(std::span<const Size> items, const Viewport& viewport,
                           std::vector<Point>& out) const {
    // One code path serves both directions: "main" runs along the row or column, "cross" runs
    // across it.
    const bool h = _horizontal;
    const double padStart = h ? padding.left : padding.top, padEnd = h ? padding.right : padding.bottom;
    const double crossStart = h ? padding.top : padding.left, crossEnd = h ? padding.bottom : padding.right;
    out.resize(items.size());
    double pos = padStart, maxCross = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        double main = h ? items[i].width : items[i].height;
        double cross = h ? items[i].height : items[i].width;
        (h ? out[i].x : out[i].y) = pos;
        pos += main + gap;
        maxCross = std::max(maxCross, cross);
    }
    // The loop adds a gap after the last item too, which comes off here. Items of 30 and 40 with
    // gap 10 and padding 5 at each end leave pos at 95, so the content is 90.
    double contentMain = items.empty() ? padStart + padEnd : pos - gap + padEnd;
    double contentCross = crossStart + maxCross + crossEnd;
    double viewMain = h ? viewport.width : viewport.height;
    double viewCross = h ? viewport.height : viewport.width;
    double shift = 0;
    // Alignment applies only when there is room to spare. Content longer than the viewport keeps
    // its start at the padding rather than moving to a negative position.
    if (!isUnset(viewMain) && contentMain < viewMain)
        shift = (viewMain - contentMain) * alignFactor(h ? horizontalAlign : verticalAlign);
    // Without a viewport size the room is that of the largest item, so smaller ones still align
    // against it: an item of 20 in a room of 60 sits 20 in when centred.
    double crossRoom = (isUnset(viewCross) ? contentCross : viewCross) - crossStart - crossEnd;
    double crossFactor = alignFactor(h ? verticalAlign : horizontalAlign);
    for (size_t i = 0; i < items.size(); ++i) {
        double cross = h ? items[i].height : items[i].width;
        (h ? out[i].x : out[i].y) += shift;
        (h ? out[i].y : out[i].x) = crossStart + (crossRoom - cross) * crossFactor;
    }
    return h ? Size{contentMain, contentCross} : Size{contentCross, contentMain};
}

Size TiledLayout::arrange(std::span<const Size> items, const Viewport& viewport,
                          std::vector<Point>& out) const {
    const int n = static_cast<int>(items.size());
    out.resize(items.size());
    double tileW = 0, tileH = 0;
    // Every tile takes the largest width and the largest height, so the grid stays regular
    // whatever the items measure.
    for (auto& s : items) tileW = std::max(tileW, s.width), tileH = std::max(tileH, s.height);
    auto fit = [n](int requested, double room, double tile, double gap) {
        if (requested > 0) return requested;
        // An unset viewport stays NaN after the padding is subtracted, and all items then go in
        // one line.
        if (isUnset(room) || tile + gap <= 0) return std::max(1, n);
        // A line of k tiles has only k - 1 gaps, so one gap is added to the room: 320 with tiles
        // of 100 and gap 10 gives 330 / 110 = 3, where 320 / 110 would give 2. The minimum of 1
        // keeps the divisions below valid.
        return std::max(1, static_cast<int>(std::floor((room + gap) / (tile + gap))));
    };
    int cols = 1, rows = 1;
    if (_rows) {
        cols = fit(requestedColumnCount, viewport.width - padding.left - padding.right, tileW, horizontalGap);
        // Rounds up, so a part-filled row counts: 7 items in 3 columns take (7 + 2) / 3 = 3 rows.
        rows = n == 0 ? 0 : (n + cols - 1) / cols;
        // Columns that stay empty must not widen the reported size.
        cols = std::min(cols, n);
    } else {
        rows = fit(requestedRowCount, viewport.height - padding.top - padding.bottom, tileH, verticalGap);
        cols = n == 0 ? 0 : (n + rows - 1) / rows;
        rows = std::min(rows, n);
    }
    for (int i = 0; i < n; ++i) {
        // Rows fill across, columns fill down: item 5 lands in column 2, row 1 with three columns,
        // but in column 1, row 2 with three rows.
        int c = _rows ? i % std::max(cols, 1) : i / std::max(rows, 1);
        int r = _rows ? i / std::max(cols, 1) : i % std::max(rows, 1);
        out[i] = {padding.left + c * (tileW + horizontalGap), padding.top + r * (tileH + verticalGap)};
    }
    double w = padding.left + padding.right + (cols > 0 ? cols * tileW + (cols - 1) * horizontalGap : 0);
    double h = padding.top + padding.bottom + (rows > 0 ? rows * tileH + (rows - 1) * verticalGap : 0);
    return {w, h};
}

Size FlowLayout::arrange(std::span<const Size> items, const Viewport& viewport,
                         std::vector<Point>& out) const {
    out.resize(items.size());
    double x = padding.left, y = padding.top, rowH = 0, maxRight = padding.left;
    const double limit = isUnset(viewport.width) ? UNSET : viewport.width - padding.right;
    for (size_t i = 0; i < items.size(); ++i) {
        const Size& s = items[i];
        // The first item of a row never wraps, even when it is wider than the limit; wrapping it
        // would only leave an empty row above.
        if (x > padding.left && !isUnset(limit) && x + s.width > limit) {
            x = padding.left;
            y += rowH + verticalGap;
            rowH = 0;
        }
        out[i] = {x, y};
        // Taken before the gap is added, so the content width has no trailing gap.
        maxRight = std::max(maxRight, x + s.width);
        x += s.width + horizontalGap;
        rowH = std::max(rowH, s.height);
    }
    return {maxRight + padding.right, y + rowH + padding.bottom};
}

Size AnchorLayout::arrange(std::span<const Size> items, const Viewport& viewport,
                           std::vector<Point>& out) const {
    // Plain sizes carry no anchors, so everything goes to the origin here; the anchoring itself is
    // done in apply().
    out.assign(items.size(), Point{});
    Size content;
    for (auto& s : items)
        content.width = std::max(content.width, s.width), content.height = std::max(content.height, s.height);
    if (!isUnset(viewport.width)) content.width = viewport.width;
    if (!isUnset(viewport.height)) content.height = viewport.height;
    return content;
}

Size AnchorLayout::apply(const std::vector<DisplayObject*>& items, const Viewport& viewport) const {
    // An unset side takes the extent of the children that do not hang on it.
    double contentW = 0, contentH = 0;
    // Children tied to the right, the bottom or a centre are skipped on that axis, since their
    // place depends on the size being worked out. A child with left 10 and width 50 asks for 60.
    for (auto* item : items) {
        const AnchorLayoutData* d = layoutData(*item);
        Rectangle r = item->bounds();
        if (!d || (!d->right && !d->horizontalCenter))
            contentW = std::max(contentW, d && d->left ? *d->left + r.width : r.right());
        if (!d || (!d->bottom && !d->verticalCenter))
            contentH = std::max(contentH, d && d->top ? *d->top + r.height : r.bottom());
    }
    const double w = isUnset(viewport.width) ? contentW : viewport.width;
    const double h = isUnset(viewport.height) ? contentH : viewport.height;
    for (auto* item : items) {
        const AnchorLayoutData* found = layoutData(*item);
        if (!found) continue;
        AnchorLayoutData d = *found;  // resizing may touch the table
        // Anchors on both sides stretch the item: left 10 and right 20 in a width of 300 make it
        // 270 wide, and never less than 0.
        if (d.left && d.right) item->setWidth(std::max(0.0, w - *d.left - *d.right));
        if (d.top && d.bottom) item->setHeight(std::max(0.0, h - *d.top - *d.bottom));
        // Measured only after the resizing, because a new width can also change the height, as
        // with a wrapped label.
        Rectangle r = item->bounds();
        std::optional<double> x, y;
        // Left wins over right, and right over the centre. The centre value is an offset from the
        // middle: an item of 100 in a width of 300 with offset 10 starts at 110.
        if (d.left)
            x = *d.left;
        else if (d.right)
            x = w - *d.right - r.width;
        else if (d.horizontalCenter)
            x = (w - r.width) / 2 + *d.horizontalCenter;
        if (d.top)
            y = *d.top;
        else if (d.bottom)
            y = h - *d.bottom - r.height;
        else if (d.verticalCenter)
            y = (h - r.height) / 2 + *d.verticalCenter;
        // An axis without an anchor keeps the item's position.
        if (x) item->setX(item->x() + *x - r.x);
        if (y) item->setY(item->y() + *y - r.y);
    }
    return {w, h};
}

std::shared_ptr<Layout> layoutFromValue(const runtime::Value& d) {
    // A bare string is short for an object with only a type, so "vertical" gives a vertical layout
    // with the default settings.
    if (d.isString()) return layoutFromValue(runtime::Value::object({{"type", d}}));
    if (!d.isObject()) return nullptr;
    auto num = [&](const char* key, double fallback) {
        runtime::Value v = d.get(key);
        return v.isNullish() ? fallback : runtime::toNumber(v);
    };
    auto text = [&](const char* key, const std::string& fallback) {
        runtime::Value v = d.get(key);
        return v.isNullish() ? fallback : runtime::toString(v);
    };
    auto paddings = [&](Padding& p) {
        // The common value goes first so that single sides can override it: padding 10 with
        // paddingLeft 4 gives 4 on the left and 10 elsewhere.
        p.setAll(num("padding", 0));
        p.top = num("paddingTop", p.top);
        p.right = num("paddingRight", p.right);
        p.bottom = num("paddingBottom", p.bottom);
        p.left = num("paddingLeft", p.left);
    };
    const std::string type = text("type", "");
    if (type == "anchor") return std::make_shared<AnchorLayout>();
    if (type == "horizontal" || type == "vertical") {
        std::shared_ptr<LinearLayout> l;
        if (type == "horizontal")
            l = std::make_shared<HorizontalLayout>();
        else
            l = std::make_shared<VerticalLayout>();
        l->gap = num("gap", 0);
        paddings(l->padding);
        // Falls back to the alignment the new layout was built with.
        l->horizontalAlign = text("horizontalAlign", l->horizontalAlign);
        l->verticalAlign = text("verticalAlign", l->verticalAlign);
        return l;
    }
    if (type == "tiledRows" || type == "tiledColumns") {
        std::shared_ptr<TiledLayout> l;
        if (type == "tiledRows")
            l = std::make_shared<TiledRowsLayout>();
        else
            l = std::make_shared<TiledColumnsLayout>();
        // Must come before the two single gaps, which fall back to what it has set.
        l->setGap(num("gap", 0));
        l->horizontalGap = num("horizontalGap", l->horizontalGap);
        l->verticalGap = num("verticalGap", l->verticalGap);
        paddings(l->padding);
        // Zero means no count was asked for; arrange() then works it out from the room.
        l->requestedColumnCount = static_cast<int>(runtime::toInteger(num("requestedColumnCount", 0)));
        l->requestedRowCount = static_cast<int>(runtime::toInteger(num("requestedRowCount", 0)));
        return l;
    }
    if (type == "flow") {
        auto l = std::make_shared<FlowLayout>();
        l->setGap(num("gap", 0));
        l->horizontalGap = num("horizontalGap", l->horizontalGap);
        l->verticalGap = num("verticalGap", l->verticalGap);
        paddings(l->padding);
        return l;
    }
    // An unknown type gives null, as does a value that is neither string nor object, so callers
    // have to check.
    return nullptr;
}

}  // namespace platform::ui
