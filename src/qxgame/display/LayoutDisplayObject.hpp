#pragma once
// The base of full-screen views built from a layout document. Its one direct child is a layout
// group the size of the stage; everything else added to the view goes into that group, the
// built document included (the binding table's "addChild" routes it there).
#include <initializer_list>
#include <memory>

#include "platform/ui/Layout.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class LayoutDisplayObject : public DisplayObjectContainer {
    MUDRIK_BINDABLE(LayoutDisplayObject, "qxgame.display.LayoutDisplayObject")
public:
    using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

    // Views pass an anchor layout, so that document elements can anchor themselves.
    explicit LayoutDisplayObject(std::shared_ptr<platform::ui::Layout> layout);
    static void bind(platform::runtime::Binding<LayoutDisplayObject>& b);

    // Puts the group on the view, sized to the stage. Views call it first in their own.
    void onInit() override;

    // Routes "triggered" of each display (nulls skipped) to onTriggered.
    void addTriggeredEvent(std::initializer_list<platform::display::DisplayObject*> displays);
    // A toolkit button also gets its "triggered" routed; the group itself goes on the view,
    // anything else into the group.
    platform::display::DisplayObject* addChild(DisplayPtr child);
    // As addChild, without routing.
    platform::display::DisplayObject* addChildAt(DisplayPtr child, int index);

    const std::shared_ptr<platform::ui::LayoutGroup>& layout() const { return _layout; }
    // False once the view's document could not be built; such a view leaves the stage as
    // soon as it is put there, and its own onInit returns after the base's.
    bool built() const { return _built; }

protected:
    // Builds the view's document (habits::build) and remembers whether it stood.
    bool buildLayout(const std::string& name, std::initializer_list<const char*> required);
    virtual void onTriggered(platform::runtime::Event& e) { (void)e; }

private:
    void routeTriggered(platform::display::DisplayObject& display);
    std::shared_ptr<platform::ui::LayoutGroup> _layout;
    bool _built = true;
};

}  // namespace qxgame::display
