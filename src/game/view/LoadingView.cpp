/*
 * Builds the picture and caption shown during a map load. The constructor only looks up the map's
 * name; onInit needs the stage size, so it does the drawing there and adds one to the saved count
 * of loads.
 */
#include "game/view/LoadingView.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameMapData.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

LoadingView::LoadingView(const std::optional<std::string>& mapFile) {
    if (!mapFile || !data::Game::mapData) return;
    // Cuts the file name at its first dot, so "town.a.json" looks up "town"; without a dot the
    // whole name is used. An unknown map gives an empty caption.
    _name = data::Game::mapData->getName(mapFile->substr(0, mapFile->find('.'))).value_or("");
}

void LoadingView::bind(runtime::Binding<LoadingView>& b) {
    b.inherit<DisplayObjectContainer>();
    b.readonly("displayName", [](LoadingView& v) { return v._name; });
}

int32_t LoadingView::loadingtimes() {
    return qxgame::core::DataCore::getInt("loading_times");
}

void LoadingView::loadingtimes(int32_t n) {
    qxgame::core::DataCore::updateValue("loading_times", runtime::Value(static_cast<double>(n)));
}

void LoadingView::onInit() {
    DisplayObjectContainer::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    addChild(display::Quad::create(w, h, 0x3B4B6D));
    loadingtimes(loadingtimes() + 1);
    std::string picture = "loading_" + std::to_string(1 + runtime::Random::global().nextInt(10));
    // Without the texture the ground and the caption still appear.
    if (auto t = habits::texture(picture, "LoadingView")) {
        auto image = display::Image::create(t);
        image->setX((w - image->width()) / 2);
        // Centres the picture 30 above the middle: at stage height 480, a picture 100 high starts
        // at 160, and the caption at 270.
        image->setY(h / 2 - 30 - image->height() / 2);
        addChild(image);
    }
    display::TextFormat format;
    format.font = "Verdana";
    format.size = 14;
    format.color = 0xFFFFFF;
    auto label = display::TextField::create(w, 40, _name, format);
    label->setY(h / 2 + 30);
    addChild(label);
}

}  // namespace game::view
