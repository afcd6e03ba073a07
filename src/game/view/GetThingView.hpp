#pragma once
// The reward pop-up: a card that names what the player received (a tool, a recipe, a dish) with
// an OK button and, for a recipe, a share button; or, for a recipe fragment, a reveal with a
// turning light and twinkling stars that any tap closes once its first second is over.
#include <memory>
#include <string>
#include <vector>

#include "game/view/RevealGlow.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class GetThingView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(GetThingView, "game.view.GetThingView")
public:
    // data: {id (a four-digit prop id), count, showType ("2" asks for the reveal)}.
    explicit GetThingView(platform::runtime::Value data = platform::runtime::Value::object());
    static void bind(platform::runtime::Binding<GetThingView>& b);
    // Pushes one not modal with the fade; the bag, the recipe book and the cooking view call it.
    static void show(const platform::runtime::Value& data);

    void onInit() override;
    void onFrame() override;  // the reveal's light and stars, from the world's update list
    void closeWindow();
    bool isReveal() const;
    bool isFragment() const;
    // A recipe fragment, "6031" to "6035": the sign-in's reveal asks the same of its rewards.
    static bool isFragmentId(const std::string& id);

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::ui::Label> _title, _msg, _btnLabel, _shareLabel;
    std::shared_ptr<platform::display::Image> _img;
    std::shared_ptr<platform::display::Sprite> _btn, _shareBtn;

    bool isTouch = true;  // false during the reveal's first second
    std::shared_ptr<platform::display::Image> light;
    double scaleNum = 0.015;  // the light's scale change per step
    using Star = RevealStar;
    std::vector<Star> starList;
    // The reveal's item picture and name plate text; null in the card style.
    std::shared_ptr<platform::display::Image> revealImage;
    std::shared_ptr<platform::display::DisplayObject> revealName;
    const std::string& menuName() const { return _menuName; }

private:
    void onTouch(platform::runtime::Event& e);
    void reveal();
    void card();
    std::string id() const;
    platform::runtime::Value _data;
    std::string _menuName;  // the recipe's name, remembered for sharing
};

}  // namespace game::view
