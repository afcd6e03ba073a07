#pragma once
// The root of the display tree: a logical size that the renderer scales into the window.
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Touch.hpp"

namespace platform::display {

class Stage : public DisplayObjectContainer {
    MUDRIK_BINDABLE(Stage, "platform.display.Stage")
public:
    Stage(double width, double height, uint32_t color = 0x000000);
    static void bind(runtime::Binding<Stage>& b);
    // The stage the program shows (set by main); null in logic tests.
    static Stage* current() { return _current.get(); }
    static void setCurrent(std::shared_ptr<Stage> stage) { _current = std::move(stage); }

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    void setStageSize(double width, double height);  // dispatches "resize" when it changes
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }

    // Dispatches "enterFrame" with the passed seconds to every object that listens for it.
    void advanceTime(double passedTime);
    // Where the renderer put the stage in the window, in framebuffer pixels.
    const Rectangle& viewPort() const { return _viewPort; }
    void setViewPort(const Rectangle& r) { _viewPort = r; }
    // A framebuffer pixel position in stage coordinates.
    Point windowToStage(Point window) const;

    // A touch at a point in stage coordinates, phase one of TouchPhase's. A touch that begins
    // takes the object under it as its target; moves and the end go to that same target.
    // Hovers go to whatever is under the point.
    void processTouch(int id, const std::string& phase, double x, double y);
    // Off: while one finger is down, a second one that begins is not heard.
    bool multitouchEnabled = true;
    const std::vector<Touch>& touches() const { return _touches; }

    // Inside the stage, a point that hits nothing hits the stage itself.
    DisplayObject* hitTest(Point local) override;

private:
    static inline std::shared_ptr<Stage> _current;
    double _width, _height;
    uint32_t _color;
    Rectangle _viewPort;
    std::vector<Touch> _touches;  // current ones; an ended touch leaves as its event goes out
};

}  // namespace platform::display
