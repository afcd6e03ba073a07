/*
 * Judges a terrain mode string for its debug colour, its visibility and whether it counts as
 * through, and steps the fade of pieces that react to the hero. A mode not listed here comes out
 * white, visible and not through.
 */
#include "qxgame/tmx/MapCanvas.hpp"

#include <algorithm>

#include "platform/runtime/Value.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::tmx {

using platform::runtime::Value;

uint32_t MapSpriteMode::getColor(const std::string& m) {
    if (m == NOT_PENETRATE) return 0x00FF00;
    if (m == VISIBLE_STES) return 0x0000FF;
    if (m == NOT_VISIBLE_STES) return 0xFF0000;
    return 0xFFFFFF;
}

bool MapSpriteMode::visible(const std::string& m) {
    return m != NOT_VISIBLE_STES && m != NOT_VISIBLE_NOT_PENETRATE;
}

bool MapSpriteMode::through(const std::string& m) {
    return m == VISIBLE_STES || m == NOT_VISIBLE_STES || m == DYNAMIC_VISIBLE;
}

void MapCanvas::bind(platform::runtime::Binding<MapCanvas>& b) {
    b.inherit<platform::display::Canvas>();
    b.readonly("mode", [](MapCanvas& c) { return c.hasMode ? Value(c.mode) : Value::null(); });
}

void MapCanvas::onFrame() {
    if (mode != MapSpriteMode::DYNAMIC_VISIBLE) return;
    auto w = world.lock();
    if (!w || !w->role()) return;
    auto b = body.lock();
    // A piece whose body is gone, or a hero without one, counts as not touched, so the piece fades
    // back in.
    const auto& hero = w->role()->body();
    bool touched = b && hero && b->touches(*hero);
    double a = alpha();
    if (!touched && a < 1)
        a = std::min(1.0, a + 0.1);
    else if (touched && a > 0)
        a = std::max(0.0, a - 0.1);
    setAlpha(a);
    if (image) image->setAlpha(a);
}

void MapCanvas::dispose() {
    // The body is held weakly, so it may be gone already or live on without the canvas. With the
    // world reset below, a later onFrame returns early.
    if (auto b = body.lock()) b->userData.clear();
    body.reset();
    world.reset();
    image = nullptr;
    platform::display::Canvas::dispose();
}

}  // namespace qxgame::tmx
