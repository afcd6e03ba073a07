/*
 * Redirects children into an inner layout group, so the toolkit can arrange them, while the view
 * itself stays a plain container. The group exists from construction, so a subclass can build its
 * document before the view reaches the stage; onInit then attaches and sizes the group, or takes
 * the view off again if the build failed. Button events from anywhere in the group meet in
 * onTriggered.
 */
#include "qxgame/display/LayoutDisplayObject.hpp"

#include "platform/display/Events.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace qxgame::display {

using namespace platform;
using Base = platform::display::DisplayObjectContainer;

LayoutDisplayObject::LayoutDisplayObject(std::shared_ptr<platform::ui::Layout> layout)
    : _layout(platform::ui::LayoutGroup::create(std::move(layout))) {}

void LayoutDisplayObject::bind(runtime::Binding<LayoutDisplayObject>& b) {
    using L = LayoutDisplayObject;
    b.inherit<DisplayObjectContainer>();
    // The layout builder adds the built root through this entry.
    b.method("addChild", std::function<runtime::Value(L&, runtime::Args)>([](L& v, runtime::Args a) {
                 // A value that holds no display object adds nothing; the argument is handed back
                 // either way.
                 if (auto child = runtime::arg(a, 0).host<platform::display::DisplayObject>())
                     v.addChild(child);
                 return runtime::arg(a, 0);
             }));
    b.readonly("layout", [](L& v) { return v._layout; });
}

bool LayoutDisplayObject::buildLayout(const std::string& name, std::initializer_list<const char*> required) {
    // The flag starts true, so a view that never builds a document still passes the check in
    // onInit.
    _built = habits::build(name, *this, required);
    return _built;
}

void LayoutDisplayObject::onInit() {
    DisplayObjectContainer::onInit();
    if (!_built) {
        removeFromParent(false);
        return;
    }
    Base::addChild(_layout);
    // Falls back to the current stage when the view has none; with neither, the group keeps its
    // own size.
    auto* s = stage() ? stage() : platform::display::Stage::current();
    if (s) _layout->setSize(s->stageWidth(), s->stageHeight());
}

void LayoutDisplayObject::routeTriggered(platform::display::DisplayObject& display) {
    // The listener keeps a bare pointer to the view, so the display must not trigger after the
    // view is destroyed.
    display.addEventListener(platform::display::DisplayEvent::TRIGGERED,
                             [this](runtime::Event& e) { onTriggered(e); });
}

void LayoutDisplayObject::addTriggeredEvent(
    std::initializer_list<platform::display::DisplayObject*> displays) {
    for (auto* d : displays)
        if (d) routeTriggered(*d);
}

platform::display::DisplayObject* LayoutDisplayObject::addChild(DisplayPtr child) {
    if (!child) return nullptr;
    // Routing happens while child still holds the pointer, which the moves below give away. Such a
    // button needs no addTriggeredEvent call.
    if (dynamic_cast<platform::ui::BasicButton*>(child.get())) routeTriggered(*child);
    if (child == _layout) return Base::addChild(std::move(child));
    return _layout->addChild(std::move(child));
}

platform::display::DisplayObject* LayoutDisplayObject::addChildAt(DisplayPtr child, int index) {
    if (!child) return nullptr;
    if (child == _layout) return Base::addChildAt(std::move(child), index);
    // The index counts places inside the group, not on the view.
    return _layout->addChildAt(std::move(child), index);
}

}  // namespace qxgame::display
