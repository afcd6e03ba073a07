/*
 * Feeds time and touches into the display tree as events. windowToStage gives the coordinates that
 * processTouch expects; processTouch updates one entry in _touches, finds a target through hitTest
 * when needed, and dispatches one event to it.
 */
#include "platform/display/Stage.hpp"

#include <algorithm>

#include "platform/runtime/Clock.hpp"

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
    // The new size is stored before the event, so listeners already read it.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    dispatchEventWith(DisplayEvent::RESIZE);
}

Point Stage::windowToStage(Point w) const {
    // An empty viewport would divide by zero. Otherwise, with x 100, width 800 and a stage 400
    // wide, pixel 500 maps to 200.
    if (_viewPort.isEmpty()) return w;
    return {(w.x - _viewPort.x) * _width / _viewPort.width, (w.y - _viewPort.y) * _height / _viewPort.height};
}

void Stage::advanceTime(double passedTime) {
    broadcast(EnterFrameEvent(passedTime));
}

void Stage::processTouch(int id, const std::string& phase, double x, double y) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.id == id; });
    if (it == _touches.end()) {
        if (phase == TouchPhase::MOVED || phase == TouchPhase::ENDED) return;  // began elsewhere or was lost
        // Only ids not yet in the list are checked, so a known hover can still turn into a press.
        if (!multitouchEnabled && phase == TouchPhase::BEGAN &&
            std::any_of(_touches.begin(), _touches.end(),
                        [](const Touch& o) { return o.phase != TouchPhase::HOVER; }))
            return;
        Touch t;
        t.id = id;
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        _touches.push_back(t);
        // push_back may reallocate, so the iterator is taken afresh.
        it = _touches.end() - 1;
    }
    // Only the touch being processed carries a new phase in this event.
    for (auto& t : _touches) t.phase = TouchPhase::STATIONARY;
    Touch& t = *it;
    t.previousGlobalX = t.globalX, t.previousGlobalY = t.globalY;
    t.globalX = x, t.globalY = y;
    t.phase = phase;
    t.timestamp = runtime::clock().now();
    if (phase == TouchPhase::BEGAN || phase == TouchPhase::HOVER) {
        DisplayObject* hit = hitTest({x, y});
        t.setTarget(hit ? hit->self() : nullptr);
        if (phase == TouchPhase::BEGAN) ++t.tapCount;
    }
    // Taken before the erase below, which invalidates t; the shared pointer also keeps the target
    // alive during dispatch.
    std::shared_ptr<DisplayObject> target = t.targetPtr();
    TouchEvent event(_touches);
    // A hover without a target, such as one outside the stage, is not kept.
    if (phase == TouchPhase::ENDED || (phase == TouchPhase::HOVER && !target)) {
        // Gone before the listeners run, so that they may start new touches.
        _touches.erase(it);
    }
    if (target && !target->disposed()) target->dispatchEvent(event);
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The far edges count as inside; children reaching beyond the stage cannot be hit there.
    if (local.x < 0 || local.y < 0 || local.x > _width || local.y > _height) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

}  // namespace platform::display
