#pragma once
// The wardrobe: a page of the store frame with one card per skin in a sideways list that comes
// to rest with one card centred and selected. The selected card chooses an owned skin or buys
// one for diamonds.
#include <memory>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace game::view {

class SkinListView : public qxgame::display::TouchDisplayObject {
    MUDRIK_BINDABLE(SkinListView, "game.view.SkinListView")
public:
    SkinListView();
    static void bind(platform::runtime::Binding<SkinListView>& b);
    void onInit() override;
    void onFrame() override;
    void onTouchEnd(const platform::display::Touch& touch) override;
    void dispose() override;

    // Every row of the skin table, as {attribute: text}; none when it is missing.
    static std::vector<platform::runtime::Value> rows();

    static inline std::shared_ptr<platform::ui::List> _bag;
    int _lockIndex = 0;  // the card held centred; -1 while the list is let go
    std::shared_ptr<platform::display::Image> bg;

private:
    void onSelect();
    void selectRole(const platform::runtime::Value& row);
    void buyRole(const platform::runtime::Value& row);
    std::shared_ptr<platform::ui::List> _list;
};

}  // namespace game::view
