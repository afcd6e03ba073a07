#pragma once
// The map of one region: every map of it as a spot, grey while unexplored, the hero's map with
// a pulsing marker and the hero's picture, and switches to the neighbouring regions. A tap on a
// spot names its map. The world stays paused until Back, across any number of switches.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace game::view {

class GameMapView : public qxgame::display::TouchDisplayObject {
    MUDRIK_BINDABLE(GameMapView, "game.view.GameMapView")
public:
    // Without a tag, the region of the current map.
    explicit GameMapView(std::string tag = "");
    static void bind(platform::runtime::Binding<GameMapView>& b);

    void onInit() override;
    void onTouchEnd(const platform::display::Touch& touch) override;
    void onClose();
    static std::string getMapName(const std::string& tag);

    std::string tag;
    std::shared_ptr<platform::display::Sprite> mapSprite;
    std::shared_ptr<platform::display::Image> marker, hero;
    std::shared_ptr<platform::display::TextField> title;
    std::shared_ptr<platform::ui::Button> backBtn;

private:
    void moveMarker(const platform::display::DisplayObject& spot);
    void showGuide();
    void withoutArt();
};

}  // namespace game::view
