#pragma once
// The game-over view: back to the campsite (the map's progress is lost) or a revive on the spot,
// free three times a day, then for diamonds at a price that rises with use. It pauses the world
// while it is open; the two actors in its dialog keep moving on the world's update list.
#include <cstdint>
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class OverView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(OverView, "game.view.OverView")
public:
    // The world usually sets the two functions after constructing the view.
    explicit OverView(platform::runtime::Value backFn = platform::runtime::Value::null(),
                      platform::runtime::Value reviveFn = platform::runtime::Value::null());
    static void bind(platform::runtime::Binding<OverView>& b);

    void onInit() override;
    // Runs from the world's update list once back was tapped: hands over 120 after-steps later.
    void onFrameAfter() override;
    void removeDragonActor();

    int32_t consumeDiamond = 20;  // the price of the latest revive tap
    platform::runtime::Value _backFn, _reviveFn;
    bool isBackHome = false;  // from then on touches are ignored
    int32_t curFrame = 0;     // after-steps since back

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::ui::Label> _title, _msg, _tips, _num;
    std::shared_ptr<platform::display::Sprite> _backBtn, _reviveBtn;
    std::shared_ptr<platform::ui::Label> _backBtnLabel, _reviveBtnLabel;
    std::shared_ptr<platform::display::Image> _diamondIcon;

    // The dialog's two actors; null when their armature is not loaded.
    const std::shared_ptr<qxgame::display::DragonActor>& businessman() const { return _businessman; }
    const std::shared_ptr<qxgame::display::DragonActor>& hero() const { return _hero; }

private:
    void onTouch(platform::runtime::Event& e);
    void onBack();
    void onRevive();
    std::shared_ptr<qxgame::display::DragonActor> actor(const std::string& armature);
    std::shared_ptr<qxgame::display::DragonActor> _businessman, _hero;
};

}  // namespace game::view
