/*
 * Keeps a group's size and its children's places current by marking the layout invalid whenever
 * something that affects it changes, and doing the work in draw(). Children added or removed, and
 * controls among them that resize, lead to such an invalidation. The background is a child as
 * well, but is kept out of the items to be laid out.
 */
#include "platform/ui/LayoutGroup.hpp"

#include <algorithm>

namespace platform::ui {

using display::DisplayObject;

LayoutGroup::LayoutGroup(std::shared_ptr<Layout> layout) : _layout(std::move(layout)) {
    addEventListener(display::DisplayEvent::ADDED, [this](runtime::Event& e) { childAdded(e); });
    addEventListener(display::DisplayEvent::REMOVED, [this](runtime::Event& e) { childRemoved(e); });
}

void LayoutGroup::bind(runtime::Binding<LayoutGroup>& b) {
    b.inherit<Control>();
}

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    _layout = std::move(layout);
    invalidate(Invalidation::LAYOUT);
}

void LayoutGroup::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (skin == _background) return;
    // The parent check spares a skin that has meanwhile been moved to another container.
    if (_background && _background->parent() == this) removeChild(_background.get());
    _background = std::move(skin);
    if (_background) addChildAt(_background, 0);
    invalidate(Invalidation::SKIN);
}

// "added" bubbles up from every descendant; only our own children move the layout.
void LayoutGroup::childAdded(runtime::Event& e) {
    auto* child = dynamic_cast<DisplayObject*>(e.target);
    if (!child || child->parent() != this) return;
    invalidate(Invalidation::LAYOUT);
    // The map keeps a child that is added again from getting a second listener.
    if (dynamic_cast<Control*>(child) && !_resizeListeners.count(child)) {
        // Held weakly because the listener sits on the child, which may outlive the group.
        std::weak_ptr<DisplayObject> group = self();
        _resizeListeners[child] = child->addEventListener(ControlEvent::RESIZE, [group](runtime::Event&) {
            if (auto g = group.lock()) static_cast<LayoutGroup*>(g.get())->invalidate(Invalidation::LAYOUT);
        });
    }
}

void LayoutGroup::childRemoved(runtime::Event& e) {
    auto* child = dynamic_cast<DisplayObject*>(e.target);
    // Relies on the event arriving while the child still has its parent.
    if (!child || child->parent() != this) return;
    invalidate(Invalidation::LAYOUT);
    auto it = _resizeListeners.find(child);
    if (it != _resizeListeners.end()) {
        child->removeEventListener(it->second);
        _resizeListeners.erase(it);
    }
}

std::vector<DisplayObject*> LayoutGroup::layoutItems() const {
    std::vector<DisplayObject*> items;
    items.reserve(children().size());
    // Counting the background, which was stretched to the last size, would keep the group from
    // shrinking.
    for (auto& c : children())
        if (c != _background) items.push_back(c.get());
    return items;
}

void LayoutGroup::draw(unsigned) {
    Viewport viewport{explicitWidth(), explicitHeight()};
    auto items = layoutItems();
    Size content;
    if (_layout) {
        content = _layout->apply(items, viewport);
    } else {
        for (auto* item : items) {
            auto r = item->bounds();
            content.width = std::max(content.width, r.right());
            content.height = std::max(content.height, r.bottom());
        }
    }
    // Each side is decided alone: with width set to 300 and content of 120 by 80, the group is 300
    // by 80.
    double w = isUnset(viewport.width) ? content.width : viewport.width;
    double h = isUnset(viewport.height) ? content.height : viewport.height;
    if (_background) {
        _background->setX(0);
        _background->setY(0);
        _background->setWidth(w);
        _background->setHeight(h);
    }
    setActualSize(w, h);
}

}  // namespace platform::ui
