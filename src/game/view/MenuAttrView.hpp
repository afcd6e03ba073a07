#pragma once
// The recipe-bonus grid: every row of the bonus table as a cell around a centre panel that names
// the selected recipe and its permanent bonus. Learned recipes show their picture, the others a
// silhouette with a question mark. Built in code.
#include <memory>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/Value.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class MenuAttrView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(MenuAttrView, "game.view.MenuAttrView")
public:
    static constexpr uint32_t BACKDROP = 0x3B4B6E, SILHOUETTE = 0x3F4A65;
    static constexpr double COLUMN = 115, ROW = 110;

    MenuAttrView();
    static void bind(platform::runtime::Binding<MenuAttrView>& b);

    void onInit() override;
    void changeShowData(int index = 0);
    // The bonus entries with two empty places inserted before place 8, and two more before place
    // (length - 8) of the lengthened list; on a short list the places clamp to its ends.
    std::vector<platform::runtime::Value> getMenuData() const;
    void closeWindow();

    std::vector<platform::runtime::Value> data;
    int curShowIndex = -1;
    std::shared_ptr<platform::display::TextField> menuNameLabel, menuAttrLabel;
    // For each place its cell picture, or null for an empty place.
    std::vector<std::shared_ptr<platform::display::Image>> list;

    // The bonus text as the panel shows it: the part before "+", then the rest in pink.
    static std::string bonusText(const std::string& info);

private:
    void onTouch(platform::runtime::Event& e);
    platform::display::DisplayObject* _closeBtn = nullptr;
};

}  // namespace game::view
