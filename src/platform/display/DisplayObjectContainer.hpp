#pragma once
// An ordered list of children, drawn first to last (the last is on top).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
    MUDRIK_BINDABLE(DisplayObjectContainer, "platform.display.DisplayObjectContainer")
public:
    static void bind(runtime::Binding<DisplayObjectContainer>& b);

    DisplayObjectContainer* asContainer() override { return this; }
    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }
    // Throws platform::runtime::ValidationError unless every child below names its holder as
    // its parent.
    void validateTree() const;

    // A child that already has a parent leaves it first; adding a child of this container
    // again moves it to the given place.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    template <class T>
    T* add(std::shared_ptr<T> child) {
        addChild(child);
        return child.get();
    }
    // Returns the removed child (still alive unless disposed), or null when it is not ours.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes children [begin, end]; end < 0 means the last one.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    // A negative index counts from the end (-1 is the top child). Null when out of range.
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;
    // Children hit inside a touch group report the group itself as the target.
    bool touchGroup() const { return _touchGroup; }
    void setTouchGroup(bool on) { _touchGroup = on; }

    // Children show (and take touches) only inside this rectangle of the container's space.
    // The renderer clips to its axis-aligned bounds on the stage.
    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> r) { _clipRect = r; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;
    void render(render::Painter& painter) override;

    // Dispatches a copy of a non-bubbling event to this object and every descendant that
    // listens for it. The receivers are collected first, so listeners may change the tree.
    // Each receiver gets a fresh copy; the lists and copies are kept per depth of broadcasting,
    // so a broadcast allocates nothing once its event type has been sent at that depth.
    template <class E>
    void broadcast(const E& e) {
        using Receivers = std::vector<std::shared_ptr<DisplayObject>>;
        static thread_local runtime::DepthSlots<Receivers> lists([](Receivers& v) { v.clear(); });
        static thread_local runtime::DepthSlots<std::optional<E>> copies([](std::optional<E>& c) {
            if (c) c->data = runtime::Value();
        });
        auto receivers = lists.take();
        collectListeners(e.type, *receivers);
        auto copy = copies.take();
        for (auto& r : *receivers) {
            if (r->disposed()) continue;
            if (*copy)
                **copy = e;
            else
                copy->emplace(e);
            r->dispatchEvent(**copy);
        }
    }
    void broadcastEventWith(const std::string& type);

protected:
    Rectangle unclippedBounds(const DisplayObject* targetSpace) const;
    void collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out);

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
    bool _touchGroup = false;
    std::optional<Rectangle> _clipRect;
};
}  // namespace platform::display
