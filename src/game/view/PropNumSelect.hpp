#pragma once
// The count picker: how many of a stack, from 1 to the stack's count, handed to the caller's
// function under the caller's label ("丢弃", "存放", "取出"). It starts at the whole stack, acts
// as a touch begins and plays no sound.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class PropNumSelect : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(PropNumSelect, "game.view.PropNumSelect")
public:
    using Confirm = std::function<void(const std::string& propId, int32_t num)>;
    explicit PropNumSelect(std::string propId = "", int32_t propNum = 1, Confirm fn = nullptr,
                           std::string btnTxt = "存放");
    static void bind(platform::runtime::Binding<PropNumSelect>& b);

    void onInit() override;
    void closeWindow();
    int32_t selectNum() const;
    // Shows the value within 1 and the maximum.
    void selectNum(int32_t n);

    std::string _propId;
    int32_t _propNum;
    Confirm _fn;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _btn;
    std::shared_ptr<platform::display::Image> _img, _diminishBtn, _addBtn;
    std::shared_ptr<platform::ui::Label> _title, _name, _btnLabel, _num;

private:
    void onTouch(platform::runtime::Event& e);
    std::string _btnTxt;
    platform::display::DisplayObject* _pressed = nullptr;
};

}  // namespace game::view
