#pragma once
// One row of the game's choice panel: the option's text on the "main_key" button picture.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/BaseItem.hpp"

namespace game::other {

class PoltSelectItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(PoltSelectItem, "game.other.PoltSelectItem")
public:
    static constexpr double WIDTH = 400, HEIGHT = 51;
    static void bind(platform::runtime::Binding<PoltSelectItem>& b) { b.inherit<BaseItem>(); }
    // The row: an object whose "message" is the option's text as stored.
    void setData(const platform::runtime::Value& data) override;
    const std::shared_ptr<platform::display::TextField>& label() const { return _label; }

protected:
    void initialize() override;

private:
    void build();
    std::shared_ptr<platform::display::Image> _background;
    std::shared_ptr<platform::display::TextField> _label;
};

}  // namespace game::other
