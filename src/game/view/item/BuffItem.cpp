/*
 * Shows one buff as an animated icon that starts to blink near its end. There is no timer here:
 * setData is the clock, and each new row advances the frame and, if needed, the alpha by one step.
 * A row equal to the stored one changes neither.
 */
#include "game/view/item/BuffItem.hpp"

#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/log.hpp"

namespace game::view::item {

using platform::runtime::Value;

void BuffItem::initialize() {
    BaseItem::initialize();
    build();
}

// Rows may be filled before the list validates them.
void BuffItem::build() {
    if (_img) return;
    setSize(SIZE, SIZE);
    setTouchable(false);
    _img = platform::display::Image::create(platform::display::Texture::fromColor(1, 1, 0x00000000));
    _img->setTouchable(false);
    addChild(_img);
}

void BuffItem::setData(const Value& data) {
    // The list fills a cell again with the same row when it measures or re-lays it: one frame a
    // refresh means one frame a new row.
    bool fresh = !this->data().strictEquals(data);
    // Must follow the comparison above, which needs the previous row still stored.
    BaseItem::setData(data);
    build();
    if (!data.isObject()) return;
    std::string icon = platform::runtime::toString(data.get("icon"));
    if (icon != _icon) {
        _icon = icon;
        auto atlas = qxgame::core::DataCore::getTextureAtlas("gqq_state_icon");
        _frames = atlas ? atlas->getTextures(icon) : decltype(_frames){};
        if (_frames.empty()) qxgame::log("界面图片缺失", "gqq_state_icon", icon);
        _frame = -1;
    }
    if (!fresh) return;
    if (!_frames.empty()) {
        // Starting from -1, the first new row shows frame 0; with 4 frames, 3 wraps back to 0.
        _frame = (_frame + 1) % static_cast<int>(_frames.size());
        _img->setTexture(_frames[_frame]);
        _img->readjustSize();
        // Pivoting on the middle keeps frames of different sizes centred at 16, 16.
        _img->setPivotX(_img->width() / 2);
        _img->setPivotY(_img->height() / 2);
        _img->setX(SIZE / 2);
        _img->setY(SIZE / 2);
    }
    auto buff = data.get("buff").host<qxgame::buff::BuffRef>();
    int32_t left = buff ? buff->currentTime() : 0;
    if (left >= 10) {
        _img->setAlpha(1);
        return;
    }
    // Alpha drops by 0.01 a row until it is below 0.5, then climbs back to 1 and turns again. A
    // row without a buff has 0 left, so it blinks too.
    double a = _img->alpha() + _blink;
    if (a < 0.5) _blink = 0.01;
    if (a >= 1) {
        a = 1;
        _blink = -0.01;
    }
    _img->setAlpha(a);
}

void BuffItem::bind(platform::runtime::Binding<BuffItem>& b) {
    b.inherit<BaseItem>();
}

}  // namespace game::view::item
