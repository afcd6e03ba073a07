#pragma once
// A value between a minimum and a maximum, in steps, chosen by dragging a thumb along a
// track. "change" on every new value, while dragging too.
#include <memory>
#include <string>

#include "platform/ui/Control.hpp"

namespace platform::ui {

class Slider : public Control {
    MUDRIK_BINDABLE(Slider, "platform.ui.Slider")
public:
    Slider();
    static std::shared_ptr<Slider> create() { return std::make_shared<Slider>(); }
    static void bind(runtime::Binding<Slider>& b);

    double minimum() const { return _min; }
    double maximum() const { return _max; }
    double step() const { return _step; }
    double value() const { return _value; }
    void setMinimum(double v);
    void setMaximum(double v);
    // 0: any value. Values land on minimum + a whole number of steps (the maximum too).
    void setStep(double v);
    void setValue(double v);
    // "horizontal" (the minimum on the left) or "vertical" (the minimum at the bottom).
    const std::string& direction() const { return _direction; }
    void setDirection(std::string d);

    // Plain quads until set (the theme sets its own).
    void setTrackSkin(std::shared_ptr<display::DisplayObject> skin);
    void setThumbSkin(std::shared_ptr<display::DisplayObject> skin);
    const std::shared_ptr<display::DisplayObject>& thumb() const { return _thumb; }

    display::DisplayObject* hitTest(display::Point local) override;

protected:
    void initialize() override;
    void draw(unsigned flags) override;

private:
    double snap(double v) const;
    void valueAt(display::Point local);
    void onTouch(runtime::Event& e);
    double _min = 0, _max = 1, _step = 0, _value = 0;
    std::string _direction = "horizontal";
    std::shared_ptr<display::DisplayObject> _track, _thumb;
    int _touchId = -1;
};

}  // namespace platform::ui
