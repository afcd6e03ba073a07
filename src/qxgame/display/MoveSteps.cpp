/*
 * Drives a physics body back and forth between two limits per axis, turning round when a limit is
 * passed. The range is taken from the position at the moment moveX or moveY is called, so the
 * platform must be placed first. The axes run independently, and one with an empty range or zero
 * speed is left alone.
 */
#include "qxgame/display/MoveSteps.hpp"

#include "platform/runtime/Convert.hpp"

namespace qxgame::display {

using namespace platform;

MoveSteps::MoveSteps(const std::string& target, int fps) : EventActor(target, fps) {}

void MoveSteps::moveX(int i) {
    int at = runtime::doubleToInt32(x());
    // From x = 100, i = -40 gives the range 60 to 100 and i = 40 gives 100 to 140; i = 0 leaves it
    // empty, which turns the axis off.
    _minX = i < 0 ? at + i : at;
    _maxX = i < 0 ? at : at + i;
}

void MoveSteps::moveY(int i) {
    int at = runtime::doubleToInt32(y());
    _minY = i < 0 ? at + i : at;
    _maxY = i < 0 ? at : at + i;
}

void MoveSteps::onInit() {
    EventActor::onInit();
    isCanHit(true);
    isThrough(true);
}

void MoveSteps::onFrame() {
    EventActor::onFrame();
    if (!_body) return;
    // The limit test runs before the physics step, which still carries the platform one
    // step past the limit; it comes back from the next step on.
    if (_minX != _maxX && _speedX != 0) {
        xMove(_backX ? -_speedX : _speedX);
        auto p = _body->position();
        // With a range of 100 to 140, a body found at 150 is put back at 140 and the direction
        // flips; exactly 140 does not turn it yet.
        if (!_backX && p.x > _maxX) {
            _body->setPosition({static_cast<double>(_maxX), p.y});
            _backX = true;
        } else if (_backX && p.x < _minX) {
            _body->setPosition({static_cast<double>(_minX), p.y});
            _backX = false;
        }
    }
    if (_minY != _maxY && _speedY != 0) {
        yMove(_backY ? -_speedY : _speedY);
        // Read again, because the horizontal part may just have moved the body.
        auto p = _body->position();
        if (!_backY && p.y > _maxY) {
            _body->setPosition({p.x, static_cast<double>(_maxY)});
            _backY = true;
        } else if (_backY && p.y < _minY) {
            _body->setPosition({p.x, static_cast<double>(_minY)});
            _backY = false;
        }
    }
}

void MoveSteps::bind(runtime::Binding<MoveSteps>& b) {
    b.inherit<EventActor>();
    // The setter divides by 5 and the getter does not multiply back: writing 50 reads as 10.
    b.property(
        "speedX", [](MoveSteps& m) { return m.speedX(); }, [](MoveSteps& m, int v) { m.speedX(v); });
    b.property(
        "speedY", [](MoveSteps& m) { return m.speedY(); }, [](MoveSteps& m, int v) { m.speedY(v); });
    // Reads back the width without its sign: writing -40 reads as 40.
    b.property(
        "moveX", [](MoveSteps& m) { return m.maxX() - m.minX(); }, [](MoveSteps& m, int v) { m.moveX(v); });
    b.property(
        "moveY", [](MoveSteps& m) { return m.maxY() - m.minY(); }, [](MoveSteps& m, int v) { m.moveY(v); });
}

}  // namespace qxgame::display
