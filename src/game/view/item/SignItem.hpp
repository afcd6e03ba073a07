#pragma once
// One day of the sign-in board. Every rule of a day runs when the tile is given its row: whether
// it can be claimed, a pending tap (claim or details) and how it looks afterwards.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/BaseItem.hpp"

namespace game::view::item {

class SignItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(SignItem, "game.view.item.SignItem")
public:
    SignItem();
    static void bind(platform::runtime::Binding<SignItem>& b);
    void setData(const platform::runtime::Value& data) override;
    void dispose() override;

    // One pulse of the marker: to 0.9 and back up to 1.1, then again until the day is claimed.
    void onScale();
    static int32_t signLastDay();
    static void signLastDay(int32_t day);

    int day() const { return _day; }
    bool claimable() const;  // marker up, not claimed

    std::shared_ptr<platform::display::Image> bg, img, marker, overlay;
    std::shared_ptr<platform::display::TextField> title, count;
    bool isStopScale = false;

private:
    void claim(const platform::runtime::Value& row);
    void showClaimed();
    void showMarker();
    void reset();
    // Asks for the server date and keeps it as the claim's date; the reply holds nothing of the tile.
    static void getTime();
    int _day = 0;
    bool _pulsing = false;
};

}  // namespace game::view::item
