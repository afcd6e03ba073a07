#pragma once
// The screen shown while a map loads: a random picture over a blue-grey ground and the map's
// display name. It counts the loads it shows for the HUD's daily skin tip; the next world's
// replaceScene takes it down.
#include <cstdint>
#include <optional>
#include <string>

#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class LoadingView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(LoadingView, "game.view.LoadingView")
public:
    explicit LoadingView(const std::optional<std::string>& mapFile = std::nullopt);
    static void bind(platform::runtime::Binding<LoadingView>& b);

    // The save key "loading_times"; 0 when missing.
    static int32_t loadingtimes();
    static void loadingtimes(int32_t n);

    const std::string& displayName() const { return _name; }
    void onInit() override;

private:
    std::string _name;
};

}  // namespace game::view
