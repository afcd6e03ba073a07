/*
 * Owns an ordered list of display objects and treats it as one object for drawing, hit testing,
 * bounds and events. Children enter through addChildAt and, short of dispose, leave through
 * removeChildAt; these two keep the list and each child's _parent in step. Listeners run inside
 * both calls and may change the tree, so the state is read again after dispatching. Stage events
 * go through broadcastEventWith, which gathers the receivers with collectListeners before calling
 * them.
 */
#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.hpp"
#include "platform/render/Painter.hpp"
#include "platform/runtime/Validate.hpp"

namespace platform::display {

void DisplayObjectContainer::bind(runtime::Binding<DisplayObjectContainer>& b) {
    using C = DisplayObjectContainer;
    b.inherit<DisplayObject>()
        .readonly("numChildren", &C::numChildren)
        .property("touchGroup", &C::touchGroup, &C::setTouchGroup)
        .method("addChild", std::function<runtime::Value(C&, runtime::Args)>([](C& c, runtime::Args a) {
                    // An argument that yields no display object changes nothing; the caller gets
                    // its own first argument back either way.
                    auto child = runtime::arg(a, 0).host<DisplayObject>();
                    if (child) c.addChild(child);
                    return runtime::arg(a, 0);
                }))
        .method("removeChild", std::function<runtime::Value(C&, runtime::Args)>([](C& c, runtime::Args a) {
                    auto child = runtime::arg(a, 0).host<DisplayObject>();
                    if (child) c.removeChild(child.get(), runtime::toBoolean(runtime::arg(a, 1)));
                    return runtime::arg(a, 0);
                }))
        .method("removeChildren", std::function<runtime::Value(C&, runtime::Args)>([](C& c, runtime::Args a) {
                    c.removeChildren(0, -1, runtime::toBoolean(runtime::arg(a, 2)));
                    return runtime::Value();
                }));
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: null child");
    // contains walks from this container up through its parents, so an ancestor is refused as a
    // child. Otherwise the tree would hold a cycle and the recursive walks would never end.
    if (child.get() == this || (child->asContainer() && child->asContainer()->contains(this)))
        throw std::invalid_argument("addChild: an object cannot contain itself");
    if (child->disposed() || disposed()) throw std::invalid_argument("addChild: disposed object");
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    if (child->_parent == this) {
        // Already ours, so this is only a move, without events. The count is a legal index for an
        // insertion but not for a move: with 3 children, addChild passes 3, which becomes 2, the
        // top.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child.get();
    }
    if (child->_parent) {
        child->removeFromParent();
        index = std::min(index, numChildren());  // leaving may have changed our children
    }
    DisplayObject* raw = child.get();
    _children.insert(_children.begin() + index, child);
    raw->_parent = this;
    raw->invalidate();
    raw->dispatchEventWith(DisplayEvent::ADDED, true);
    // A listener of the added event may have taken the child away again, and then the stage event
    // must not follow.
    if (raw->_parent == this && stage()) {
        if (auto* c = raw->asContainer())
            c->broadcastEventWith(DisplayEvent::ADDED_TO_STAGE);
        else
            raw->dispatchEventWith(DisplayEvent::ADDED_TO_STAGE);
    }
    return raw;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i, dispose);
}

// The events go out while the child is still linked, so that the removed event can bubble through
// this container; only then is the child taken from the list.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
    std::shared_ptr<DisplayObject> child = _children[index];
    // A listener that removes the same child again during these events ends here; without the flag
    // the events would repeat without end.
    if (child->_leaving) return child;
    child->_leaving = true;
    child->dispatchEventWith(DisplayEvent::REMOVED, true);
    if (child->_parent == this && stage()) {
        if (auto* c = child->asContainer())
            c->broadcastEventWith(DisplayEvent::REMOVED_FROM_STAGE);
        else
            child->dispatchEventWith(DisplayEvent::REMOVED_FROM_STAGE);
    }
    child->_leaving = false;
    // Listeners may have moved the child already.
    if (child->_parent == this) {
        child->_parent = nullptr;
        child->invalidate();
        // Searched anew because listeners may have added or removed siblings, which makes index
        // stale.
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it != _children.end()) _children.erase(it);
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    // Each removal shifts the rest down, so one place is emptied repeatedly: with 5 children,
    // begin 1 and end 3, index 1 is removed three times and the old first and last stay. The
    // second test ends the loop when listeners have shortened the list.
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    // With 3 children, -1 becomes 2, while -4 becomes -1 and gives null.
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : _children)
        if (c->name() == name) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("setChildIndex: not a child");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    if (old == index) return;
    // keep holds the child across the erase, which could otherwise destroy it. index is the final
    // place: moving A from 0 to 2 in A B C D leaves B C D, then B C A D.
    auto keep = _children[old];
    _children.erase(_children.begin() + old);
    _children.insert(_children.begin() + index, std::move(keep));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw std::invalid_argument("swapChildren: not a child");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw std::out_of_range("swapChildrenAt: index out of range");
    std::swap(_children[a], _children[b]);
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    // Stable, so children that compare equal keep their drawing order.
    std::stable_sort(_children.begin(), _children.end(), [&](auto& x, auto& y) { return less(*x, *y); });
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->_parent)
        if (object == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* target) const {
    if (_children.empty()) return DisplayObject::getBounds(target);
    if (_clipRect) {
        Matrix m = getTransformationMatrix(target);
        Rectangle clip = m.transformRect(_clipRect->x, _clipRect->y, _clipRect->width, _clipRect->height);
        return unclippedBounds(target).intersection(clip);
    }
    return unclippedBounds(target);
}

Rectangle DisplayObjectContainer::unclippedBounds(const DisplayObject* target) const {
    Rectangle r;
    // The first box is taken as it is, since uniting it with the empty r would stretch the result
    // to the origin: a child at 100, 100 sized 10 by 10 would give 0, 0, 110, 110.
    bool first = true;
    for (auto& c : _children) {
        Rectangle b = c->getBounds(target);
        r = first ? b : r.united(b);
        first = false;
    }
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (_clipRect && !_clipRect->contains(local.x, local.y)) return nullptr;
    // Last to first, because the last child is drawn on top. The point is carried into each
    // child's own space through the inverse of its matrix.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = _children[i].get();
        Point p = c->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = c->hitTest(p)) return _touchGroup ? this : hit;
    }
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    if (disposed()) return;
    DisplayObject::dispose();
    // Children go without events: the container left the stage already.
    auto children = std::move(_children);
    _children.clear();
    // Every parent is cleared before the first child is disposed, so that one child's disposal
    // finds no sibling still linked to this container.
    for (auto& c : children) c->_parent = nullptr;
    for (auto& c : children) c->dispose();
}

void DisplayObjectContainer::render(render::Painter& painter) {
    if (_clipRect && !painter.clip(*_clipRect)) return;
    // Children live apart on the heap: a long list draws at the speed of memory unless the
    // next ones are on their way while one draws.
    constexpr size_t ahead = 4;
    for (size_t i = 0; i < _children.size(); ++i) {
        // Keeps the look-ahead inside the vector; the last 4 rounds have nothing left to fetch.
        // Seven lines of 64 bytes cover 448 bytes from the object's start.
        if (i + ahead < _children.size()) {
            const char* next = reinterpret_cast<const char*>(_children[i + ahead].get());
            for (int line = 0; line < 7; ++line) __builtin_prefetch(next + 64 * line);
        }
        painter.drawChild(*_children[i]);
    }
}

void DisplayObjectContainer::validateTree() const {
    for (size_t i = 0; i < _children.size(); ++i) {
        const auto& c = _children[i];
        if (!c || c->_parent != this)
            runtime::validationFailed("child " + std::to_string(i) + " of \"" + name() +
                                      "\" names another parent");
        if (auto* cc = c->asContainer()) cc->validateTree();
    }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type) {
    // The event copied to every receiver, kept per depth: it is never dispatched itself.
    static thread_local runtime::DepthSlots<std::optional<runtime::Event>> events(
        [](std::optional<runtime::Event>&) {});
    auto e = events.take();
    // The slot keeps its event between calls, since its reset does nothing, so the type string is
    // assigned only when it differs.
    if (!*e)
        e->emplace(type);
    else if ((*e)->type != type)
        (*e)->type = type;
    broadcast(**e);
}

void DisplayObjectContainer::collectListeners(const std::string& type,
                                              std::vector<std::shared_ptr<DisplayObject>>& out) {
    // Parents come before their children, and siblings in drawing order. A container child tests
    // itself in its own call. The shared pointers in out keep the receivers alive while listeners
    // change the tree.
    if (hasEventListener(type)) out.push_back(self());
    for (auto& c : _children) {
        if (auto* cc = c->asContainer())
            cc->collectListeners(type, out);
        else if (c->hasEventListener(type))
            out.push_back(c);
    }
}

}  // namespace platform::display
