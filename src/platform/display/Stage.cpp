#include "platform/display/Stage.hpp"

namespace platform::display {

Stage::Stage(double width, double height, uint32_t color)
    : _width(width), _height(height), _color(color & 0xFFFFFF) {}

void Stage::bind(runtime::Binding<Stage>& b) {
    b.inherit<DisplayObjectContainer>()
        .readonly("stageWidth", &Stage::stageWidth)
        .readonly("stageHeight", &Stage::stageHeight)
        .property("color", &Stage::color, &Stage::setColor);
}

void Stage::setStageSize(double width, double height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    dispatchEventWith(DisplayEvent::RESIZE);
}

Point Stage::windowToStage(Point w) const {
    if (_viewPort.isEmpty()) return w;
    return {(w.x - _viewPort.x) * _width / _viewPort.width, (w.y - _viewPort.y) * _height / _viewPort.height};
}

void Stage::advanceTime(double passedTime) {
    broadcast(EnterFrameEvent(passedTime));
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (local.x < 0 || local.y < 0 || local.x > _width || local.y > _height) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

}  // namespace platform::display
