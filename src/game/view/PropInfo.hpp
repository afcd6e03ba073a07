#pragma once
// The prop dialog over the bag book: a prop's picture, name and description, and by its type a
// tool's attributes, a dish's or item's use effect or the number held; its buttons equip or use
// the prop, discard all or part of a stack, and put dishes and placeable props into the HUD's
// two quick slots (the second bought first). Its close function runs on every way out.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class PropInfo : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(PropInfo, "game.view.PropInfo")
public:
    using Value = platform::runtime::Value;
    // propData: {id, num, windowName ("equipBox" for the equipped tool)}; fn runs on closing;
    // fn2 takes the flags {updateEquip, updateBagList} of what the opener should refresh.
    explicit PropInfo(Value propData = Value::null(), Value fn = Value::null(), Value fn2 = Value::null());
    static void bind(platform::runtime::Binding<PropInfo>& b);

    void onInit() override;
    void changeData();
    void showQuickBtn();
    // Puts the prop into quick slot btnIndex (a second tap takes it out) and redraws both slots.
    void setEquipProp(int btnIndex = 1, const std::string& propId = "");
    void useProp();
    void closeWindow();

    Value _fn, _fn2, _data;
    std::string infoType;
    std::shared_ptr<platform::display::Sprite> propBtn1, propBtn2;
    std::shared_ptr<platform::display::Image> propImg1, propImg2;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Image> _closeBtn, _zarp, _img, _trashBtn, _currencyIcon;
    std::shared_ptr<platform::display::Sprite> _content, _equipAttr, _priceContent;
    std::shared_ptr<platform::ui::Label> _propName, _info, _attr, _effect, _priceLabel, _count;
    std::shared_ptr<platform::ui::Button> _useBtn;

    // The quick-slot button n (1 or 2), null when the prop has none.
    platform::display::Sprite* quickButton(int n) const { return n == 1 ? propBtn1.get() : propBtn2.get(); }

protected:
    void onTriggered(platform::runtime::Event& e) override;

private:
    std::string id() const;
    std::string windowName() const;
    void onTouch(platform::runtime::Event& e);
    void drawQuickSlots();
    void discard();
    void discardCount(int32_t n);
    void changed(bool equip, bool bagList);
    void startGuides();
    platform::display::DisplayObject* _touched = nullptr;
};

}  // namespace game::view
