#pragma once
// The first confirmation of a save reset: "sure" leads to the second, "close" back to the title.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class ResetView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(ResetView, "game.view.ResetView")
public:
    static void bind(platform::runtime::Binding<ResetView>& b);
    void onInit() override;

    std::shared_ptr<platform::display::Image> picture;
    std::shared_ptr<platform::ui::Button> sure, close;

protected:
    // The picture that carries the question; the second confirmation asks again.
    virtual std::string question() const { return "ResetSure"; }
    virtual void onSure();
    void onClose();
    void leave();
};

}  // namespace game::view
