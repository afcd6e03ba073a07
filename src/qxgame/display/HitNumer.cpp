/*
 * Polls the role's hit count in each onFrame and drives the pop, the timer and the fade from
 * changes in it. It also writes the count: the end of the fade sets it back to 0.
 */
#include "qxgame/display/HitNumer.hpp"

#include <cstdio>

#include "platform/display/Stage.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace qxgame::display {

using namespace platform;
namespace pd = platform::display;

void HitNumer::onInit() {
    DisplayObjectContainer::onInit();
    pd::TextFormat format;
    format.font = "hitfont_font";
    format.size = 40;
    format.color = 0xFFFFFF;
    _text = pd::TextField::create(300, 640, "9999", format);
    _text->setPivotX(150);
    _text->setPivotY(320);
    pd::Stage* stage = this->stage() ? this->stage() : pd::Stage::current();
    // With the pivot at half of the 300 width, the field's right edge meets the stage's right edge
    // at scale 1.
    _text->setX((stage ? stage->stageWidth() : 0) - 150);
    _text->setY(200);
    _text->setAlpha(0);
    _text->setTouchable(false);
    _text->setSkewX(0.25);
    addChild(_text);
}

void HitNumer::onFrame() {
    auto r = role.lock();
    if (!r || !_text) return;
    int count = r->hit;
    // This test must precede the idle branch below, which zeroes the count on each step: a new hit
    // first lifts the timer to 60, so it is not wiped.
    if (count != _lastCount && count != 0) {
        _lastCount = count;
        _text->setScale(1.3);
        _displayTime = DISPLAY_TIME;
    }
    if (_displayTime > 0) {
        char label[16];
        std::snprintf(label, sizeof label, "%dh", count);
        _text->setText(label);
        double target = count == 0 ? 0 : 1;
        _text->setAlpha(_text->alpha() + (target - _text->alpha()) * 0.2);
        _text->setScale(_text->scaleX() + (1 - _text->scaleX()) * 0.35);
    }
    --_displayTime;
    if (_displayTime < 0) {
        if (_text->alpha() > 0) _text->setAlpha(_text->alpha() - 0.1);
        if (_text->alpha() <= 0) {
            r->hit = 0;
            // Without this, a new run that starts at the same count as the last one would not pop.
            _lastCount = 0;
            _text->setAlpha(0);
        }
    }
}

}  // namespace qxgame::display
