/*
 * Builds the bar once from flat quads and a text field, then copies the role's level, hit points
 * and facing into them in each onFrame. The role is held weakly, and the bar hides once it is
 * gone.
 */
#include "qxgame/display/HPMini.hpp"

#include <cstdio>

#include "qxgame/display/BaseRole.hpp"

namespace qxgame::display {

using namespace platform;
namespace pd = platform::display;

HPMini::HPMini(const std::shared_ptr<BaseRole>& r) : role(r) {
    _bg = pd::Quad::create(35, 6, 0x333333);
    addChild(_bg);
    _bar = pd::Quad::create(35, 4, r && r->troopid == 1 ? 0x00FFFF : 0xFF0000);
    _bar->setX(1);
    _bar->setY(1);
    addChild(_bar);
    setPivotX(17.5);
    setPivotY(3);
    _box = pd::Quad::create(16, 12, 0x000000);
    _box->setAlpha(0.6);
    _box->setX(-16);
    _box->setY(-6);
    addChild(_box);
    pd::TextFormat format;
    format.font = "white_num_font";
    format.size = 10;
    format.color = 0xFFFFFF;
    _level = pd::TextField::create(16, 16, "40", format);
    _level->setX(-16);
    _level->setY(-9);
    addChild(_level);
}

void HPMini::onFrame() {
    auto r = role.lock();
    setVisible(r && r->isInjured());
    // Visibility required a live role, so r can be used without a test from here on.
    if (!visible()) return;
    // Inside a mirrored role this second flip cancels the first, so the digits read forwards.
    setScaleX(r->scaleX() < 0 ? -1 : 1);
    auto& attr = r->attribute;
    char lv[16];
    std::snprintf(lv, sizeof lv, "%d", attr ? attr->lv() : 0);
    _level->setText(lv);
    // A role without a maximum shows an empty bar rather than dividing by zero.
    int max = attr ? attr->hpmax() : 0;
    // 30 of 120 points give scale 0.25; without the cast, integer division would give 0.
    _bar->setScaleX(max > 0 ? static_cast<double>(r->hp()) / max : 0);
}

}  // namespace qxgame::display
