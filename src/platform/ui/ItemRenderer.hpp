#pragma once
// The contract between a list and the cells it creates, recycles and fills: the row, its
// index, the list, the factory id and the selection. Cells derive from one of the two
// bases below (a basic button, so it has touch states, or a layout group) and override
// setData / setIsSelected to draw, calling the base first.
#include <memory>
#include <string>

#include "platform/runtime/Value.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutGroup.hpp"

namespace platform::ui {

class List;

namespace RendererEvent {
// Dispatched by a cell whose selection changed: "change", then "stageChange".
inline const std::string CHANGE = "change";
inline const std::string STAGE_CHANGE = "stageChange";
}  // namespace RendererEvent

class ItemRenderer {
public:
    virtual ~ItemRenderer() = default;
    int index() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    // The list that created the cell; null once the list is gone.
    List* owner() const { return _owner; }
    virtual void setOwner(List* owner) { _owner = owner; }
    const std::string& factoryID() const { return _factoryID; }
    virtual void setFactoryID(std::string id) { _factoryID = std::move(id); }
    const runtime::Value& data() const { return _data; }
    // Stores the row.
    virtual void setData(const runtime::Value& data);
    bool isSelected() const { return _selected; }
    // The same value does nothing; a change is stored, invalidates "selected" and "state",
    // and dispatches "change" then "stageChange".
    virtual void setIsSelected(bool selected);

    virtual display::DisplayObject& rendererDisplay() = 0;

protected:
    virtual void invalidateRenderer(unsigned flags) = 0;

private:
    int _index = -1;
    List* _owner = nullptr;
    std::string _factoryID;
    runtime::Value _data;
    bool _selected = false;
};

// Tap-to-select: a tap that begins and ends on the cell (and that no scrolling list took)
// selects it; with tapToDeselect a tap on a selected cell deselects it.
class TapToSelect {
public:
    TapToSelect(ItemRenderer& renderer);
    ~TapToSelect();
    TapToSelect(const TapToSelect&) = delete;
    TapToSelect& operator=(const TapToSelect&) = delete;
    bool tapToDeselect = false;
    bool isEnabled = true;

private:
    void onTouch(runtime::Event& e);
    ItemRenderer& _renderer;
    std::weak_ptr<runtime::HostObject> _display;
    runtime::ListenerId _listener = 0;
    int _touchId = -1;
};

class ButtonItemRenderer : public BasicButton, public ItemRenderer {
    MUDRIK_BINDABLE(ButtonItemRenderer, "platform.ui.ButtonItemRenderer")
public:
    static void bind(runtime::Binding<ButtonItemRenderer>& b);
    display::DisplayObject& rendererDisplay() override { return *this; }

protected:
    void invalidateRenderer(unsigned flags) override { invalidate(flags); }
};

class LayoutGroupItemRenderer : public LayoutGroup, public ItemRenderer {
    MUDRIK_BINDABLE(LayoutGroupItemRenderer, "platform.ui.LayoutGroupItemRenderer")
public:
    using LayoutGroup::LayoutGroup;
    static void bind(runtime::Binding<LayoutGroupItemRenderer>& b);
    display::DisplayObject& rendererDisplay() override { return *this; }

protected:
    void invalidateRenderer(unsigned flags) override { invalidate(flags); }
};

}  // namespace platform::ui
