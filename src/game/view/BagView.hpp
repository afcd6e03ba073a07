#pragma once
// The bag book: the hero's picture, title, tool, hit points and attack on the left page; the
// bag grid, the tasks and the recipes as three tabs on the right. Always the first page of a
// store frame, which pauses the world; the book hides the world while it lives.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class BagView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(BagView, "game.view.BagView")
public:
    using ImagePtr = std::shared_ptr<platform::display::Image>;
    using LabelPtr = std::shared_ptr<platform::ui::Label>;
    using SpritePtr = std::shared_ptr<platform::display::Sprite>;
    using ListPtr = std::shared_ptr<platform::ui::List>;

    BagView();
    static void bind(platform::runtime::Binding<BagView>& b);

    void onInit() override;
    void dispose() override;

    void updateEquip();
    void updateBagList();
    void updateCurrency() {}  // the store frame's header shows the balances
    void changeBtn(const std::string& name = "bag");
    void changeTaskBtn(const std::string& name = "cur");
    void showView(const SpritePtr& page);
    void showBag();
    void showTask();
    void showMenu();
    void showMenuAttrView();
    void onCloseWindow();

    std::shared_ptr<platform::display::Quad> _bgColor;
    SpritePtr _content, _sprBag, _sprTask, _sprMenu, _equipBox, _markSprite;
    ImagePtr _btnBag, _btnTask, _btnMenu, _attrBtn, _shareBtn, _roleTitleBg, _img_zarp, _equipImg, _hp;
    ImagePtr _curTaskBtn, _finishTaskBtn, _redPoint, _mark, _menu_img;
    LabelPtr _roleTitle, _equipName, _equipInfo, _hpLabel, _attackTxt, _attackNum, _taskCount, _taskNum;
    LabelPtr _menu_name, _menu_stuff, _menu_buff, _menu_info;
    ListPtr _propList, _taskList, _menuList;

    std::string btnState, taskBtnState;
    std::vector<SpritePtr> viewArr;

    // The mask of the hit-point bar; its width is the fill.
    const std::shared_ptr<platform::display::Quad>& hpMask() const { return _hpMask; }
    static constexpr double HP_WIDTH = 103;

    // What the prop dialog gets: clearing the grid's selection, and the refresh by flags.
    platform::runtime::Value closeFunction();
    platform::runtime::Value changeFunction();
    // Pushes the prop dialog on a grid record with the book's two functions.
    void openPropInfo(const platform::runtime::Value& record);

private:
    void onTouch(platform::runtime::Event& e);
    void onGridChange();
    void onMenuChange();
    void showTaskList(const platform::runtime::Value& tasks);
    void startGuides();
    void fillZarp();
    std::shared_ptr<platform::display::Quad> _hpMask;
    platform::display::DisplayObject* _touched = nullptr;  // where the touch on the book began
    double _menuImgX = 0, _menuImgY = 0;                   // the centre of the recipe picture place
};

}  // namespace game::view
