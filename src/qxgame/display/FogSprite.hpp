#pragma once
// A light hole in the fog overlay: the fog picture, screen-blended, growing and fading in while
// shown, fading out when closed, following its display.
#include <memory>

#include "platform/display/Image.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class FogSprite : public DisplayObjectContainer {
public:
    FogSprite(std::shared_ptr<platform::display::DisplayObject> display, double maxScaleX, double maxScaleY);

    double maxAlpha = 0.8;

    void onFrame() override;
    void close() { _isShow = false; }
    void show() { _isShow = true; }
    bool isShow() const { return _isShow; }
    // The hole's offset from its display.
    void setPXY(int x, int y) {
        _offsetX = x;
        _offsetY = y;
    }
    std::shared_ptr<platform::display::DisplayObject> ref() const { return _display.lock(); }

private:
    std::weak_ptr<platform::display::DisplayObject> _display;
    double _maxScaleX, _maxScaleY;
    double _offsetX = 0, _offsetY = 0;
    bool _isShow = true;
};

}  // namespace qxgame::display
