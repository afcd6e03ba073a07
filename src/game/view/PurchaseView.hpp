#pragma once
// Buying a prop for gold or diamonds, 1 to 99 counts at a time. The bag data refuses a spend
// that the balance cannot bear and opens the shortage dialog itself; goods that do not fit give
// the whole price back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class PurchaseView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(PurchaseView, "game.view.PurchaseView")
public:
    // propData: optional {price, currencyType "1" gold or "2" diamonds, num (pack size)}; a
    // missing, zero or empty field keeps its default. fn runs after a purchase that charged.
    explicit PurchaseView(const std::string& propId = "4001", int32_t startPropNum = 1,
                          const platform::runtime::Value& propData = platform::runtime::Value::null(),
                          bool isChangeNum = true, std::function<void()> fn = nullptr);
    static void bind(platform::runtime::Binding<PurchaseView>& b);

    void onInit() override;
    void closeWindow();

    // The count of packs, as shown in _num (always 1..99); setting it redraws the price.
    int32_t buyNum() const;
    void buyNum(int32_t n);
    void buy();

    std::string _propId;
    double propPrice = 100;
    std::string currencyType = "1";
    int32_t propNum = 1;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _btn;
    std::shared_ptr<platform::display::Image> _img, _diminishBtn, _addBtn, _currencyIcon;
    std::shared_ptr<platform::ui::Label> _title, _propNum, _num, _price, _btnLabel, _name, _info;

private:
    void onTouch(platform::runtime::Event& e);
    std::function<void()> _fn;
    int32_t _startNum = 1;
    bool _changeNum = true;
};

}  // namespace game::view
