#pragma once
// A one-way platform that goes to and fro over a range set by its map properties.
#include "qxgame/display/EventActor.hpp"

namespace qxgame::display {

class MoveSteps : public EventActor {
    MUDRIK_BINDABLE(MoveSteps, "qxgame.display.MoveSteps")
public:
    static inline const std::vector<std::string> PNAME = {"speedX", "speedY", "moveX", "moveY"};
    explicit MoveSteps(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<MoveSteps>& b);

    // The range from the current position: [x + i, x] for i < 0, else [x, x + i].
    void moveX(int i);
    void moveY(int i);
    // A fifth of the value, in pixels per logic step.
    void speedX(int i) { _speedX = i / 5; }
    void speedY(int i) { _speedY = i / 5; }
    int speedX() const { return _speedX; }
    int speedY() const { return _speedY; }
    int minX() const { return _minX; }
    int maxX() const { return _maxX; }
    int minY() const { return _minY; }
    int maxY() const { return _maxY; }

    void onInit() override;
    void onFrame() override;

private:
    bool _backX = false, _backY = false;  // false: toward larger values
    int _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
    int _speedX = 10, _speedY = 10;
};

}  // namespace qxgame::display
