#pragma once
// The cooking screen at a campfire: the recipe strip along the bottom, the selected recipe's
// dish, ingredients (have over need) and batch count above it, and the cook button. Pauses and
// hides the world while open.
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/MovieClip.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class CookingView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(CookingView, "game.view.CookingView")
public:
    using ImagePtr = std::shared_ptr<platform::display::Image>;
    using LabelPtr = std::shared_ptr<platform::ui::Label>;
    using SpritePtr = std::shared_ptr<platform::display::Sprite>;

    static constexpr uint32_t SHORT_COLOR = 0xF86C6E;
    static constexpr int MAX_BATCH = 99;

    CookingView();
    static void bind(platform::runtime::Binding<CookingView>& b);

    void onInit() override;
    void dispose() override;

    int selectNum() const;
    void selectNum(double n);
    platform::runtime::Value getMenuData() const;
    bool checkStuff(double num) const;
    bool cookingFood();
    void markCookingFood(const std::string& foodId);
    void showMenu();
    void closeWindow();

    std::shared_ptr<platform::display::Quad> _bgColor, _menuBg;
    SpritePtr _content, _sprCooking, _cookingBtn;
    LabelPtr _name, _effectInfo, _info, _prop1, _prop2, _prop3, _selectNum, _cookingBtnLabel;
    ImagePtr _foodImg, _propImg1, _propImg2, _propImg3, _diminishNumBtn, _addNumBtn, _closeBtn;
    std::shared_ptr<platform::ui::List> _menuList;

    std::optional<std::string> curMenuId;  // none: nothing or an unlearned slot selected
    const std::shared_ptr<platform::assets::MovieClip>& fire() const { return _fire; }

private:
    void onTouch(platform::runtime::Event& e);
    void onMenuChange();
    void startLesson();
    void stopFire();
    std::shared_ptr<platform::assets::MovieClip> _fire;
    platform::display::DisplayObject* _pressed = nullptr;  // the close or cook button held down
    double _foodX = 0, _foodY = 0;                         // the centre of the dish picture's place
    double _slotX[3] = {}, _slotY[3] = {};                 // the centres of the ingredient slots
};

}  // namespace game::view
