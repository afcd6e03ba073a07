#pragma once
// A control whose children a layout places; without a layout the children stay where they
// are put. Its size is the one asked for, else its content's.
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Control.hpp"
#include "platform/ui/Layout.hpp"

namespace platform::ui {

class LayoutGroup : public Control {
    MUDRIK_BINDABLE(LayoutGroup, "platform.ui.LayoutGroup")
public:
    explicit LayoutGroup(std::shared_ptr<Layout> layout = nullptr);
    static std::shared_ptr<LayoutGroup> create(std::shared_ptr<Layout> layout = nullptr) {
        return std::make_shared<LayoutGroup>(std::move(layout));
    }
    static void bind(runtime::Binding<LayoutGroup>& b);

    const std::shared_ptr<Layout>& layout() const { return _layout; }
    void setLayout(std::shared_ptr<Layout> layout);
    // Stretched over the whole group, beneath the children.
    const std::shared_ptr<display::DisplayObject>& backgroundSkin() const { return _background; }
    void setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin);
    // Children that change size outside the toolkit's knowledge call for this.
    void invalidateLayout() { invalidate(Invalidation::LAYOUT); }

protected:
    void draw(unsigned flags) override;
    std::vector<display::DisplayObject*> layoutItems() const;

private:
    void childAdded(runtime::Event& e);
    void childRemoved(runtime::Event& e);
    std::shared_ptr<Layout> _layout;
    std::shared_ptr<display::DisplayObject> _background;
    std::map<const display::DisplayObject*, runtime::ListenerId> _resizeListeners;
};

}  // namespace platform::ui
