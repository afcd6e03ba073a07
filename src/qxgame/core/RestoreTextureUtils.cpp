/*
 * Covers the screen with a picture while textures are unusable, and keeps the render core stopped
 * for as long as it does. The constructor shows the picture at once. Later a new GPU context shows
 * it again and opens a wait, which ends when the watched stores still alive have reported for that
 * context, or at the timeout. Both endings go through clearBitmap, which restarts the core. The
 * context and store listeners capture a bare this, so the destructor takes them off.
 */
#include "qxgame/core/RestoreTextureUtils.hpp"

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/render/GpuContext.hpp"
#include "qxgame/core/GameRenderCore.hpp"
#include "qxgame/log.hpp"

namespace qxgame::core {

using platform::render::GpuContext;

RestoreTextureUtils::RestoreTextureUtils(NativeScreen screen, GameRenderCore& renderCore,
                                         std::shared_ptr<platform::display::Texture> bmd)
    : _screen(screen), _renderCore(&renderCore), _bitmap(std::move(bmd)) {
    // The context that exists already was the first one.
    _runing = GpuContext::creations() > 0;
    _contextListener = GpuContext::addCreatedListener([this](bool first) { onContextCreated(first); });
    if (!_bitmap) return;
    _display = defalutClass ? defalutClass() : std::make_shared<RestoreTextureSprite>();
    _display->utils = this;
    _display->addChild(platform::display::Quad::create(_screen.width, _screen.height, _screen.color));
    // Fits the height. A 600 by 800 picture on a 1000 by 1600 screen gets scale 2, becomes 1200
    // wide and sits at x -100. A picture of height 0 keeps scale 1, which avoids a division by
    // zero.
    double scale = _bitmap->height() > 0 ? _screen.height / _bitmap->height() : 1;
    auto picture = platform::display::Image::create(_bitmap);
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    // Centred: a narrow screen cuts both sides, a wide one shows the stage colour at both.
    picture->setX(-(_bitmap->width() * scale - _screen.width) / 2);
    picture->setY(0);
    _display->addChild(picture);
    _display->init(scale);
    showBitmap();
}

RestoreTextureUtils::~RestoreTextureUtils() {
    GpuContext::removeListener(_contextListener);
    for (auto& w : _assets)
        if (auto s = w.store.lock()) s->removeEventListener(w.listener);
    if (_timeout && _screen.timers) _screen.timers->cancel(_timeout);
    if (_display) {
        // clear comes before utils is reset, because the loading view reaches its timers through
        // utils. The reset matters when someone else still holds the display, which would
        // otherwise point at a dead object.
        _display->clear();
        _display->removeFromParent();
        _display->utils = nullptr;
    }
}

void RestoreTextureUtils::initAssetses(
    const std::vector<std::shared_ptr<platform::assets::AssetStore>>& arr) {
    // A new list replaces the old one, so the listeners on the earlier stores go first.
    for (auto& w : _assets)
        if (auto s = w.store.lock()) s->removeEventListener(w.listener);
    _assets.clear();
    for (auto& s : arr) {
        if (!s) continue;
        // The store is captured weakly, so that its own listener does not keep it alive.
        auto id = s->addEventListener(platform::assets::AssetStore::TEXTURES_RESTORED,
                                      [this, weak = std::weak_ptr(s)](platform::runtime::Event&) {
                                          auto store = weak.lock();
                                          for (auto& w : _assets)
                                              if (w.store.lock() == store)
                                                  w.restoredAt = GpuContext::creations();
                                          onTexturesRestored();
                                      });
        // A store starts out marked as current and has to report again only after the next context
        // creation.
        _assets.push_back({s, id, GpuContext::creations()});
    }
}

bool RestoreTextureUtils::isShown() const {
    return _display && _screen.root && _display->parent() == _screen.root;
}

void RestoreTextureUtils::showBitmap() {
    // The core stops even when there is no picture or it is already up.
    _renderCore->stop();
    if (!_display || !_screen.root || isShown()) return;
    _screen.root->addChild(_display);
    _display->show();
}

void RestoreTextureUtils::clearBitmap() {
    _renderCore->start();
    if (!isShown()) return;
    _display->removeFromParent();
    _display->clear();
}

void RestoreTextureUtils::onContextCreated(bool first) {
    // The first context has nothing to restore, so it just arms the handler for later ones.
    if (first || !_runing) {
        _runing = true;
        return;
    }
    showBitmap();
    _restoring = true;
    // Stores that were idle have restored already (they hear of the context first): check now.
    if (allRestored()) {
        onTexturesRestored();
        return;
    }
    if (!_screen.timers) return;
    // A second loss during the wait starts the full time again.
    if (_timeout) _screen.timers->cancel(_timeout);
    _timeout = _screen.timers->after(RESTORE_TIMEOUT_MS, [this] {
        // The timer has fired, so its id must not be cancelled later.
        _timeout = 0;
        if (!_restoring) return;
        // Reports that arrive after this are ignored, and TEXTURES_RESTORED is not sent for this
        // context.
        _restoring = false;
        log("纹理恢复超时，不再等待", static_cast<int>(RESTORE_TIMEOUT_MS), "ms");
        clearBitmap();
    });
}

// With 3 creations so far, a store marked 2 holds the wait open. Stores that have been destroyed
// do not count, and an empty list passes at once.
bool RestoreTextureUtils::allRestored() const {
    int now = GpuContext::creations();
    for (auto& w : _assets) {
        auto s = w.store.lock();
        // A store that was loading restores once its queue is done, so its mark lags until then.
        if (s && w.restoredAt < now) return false;
    }
    return true;
}

void RestoreTextureUtils::onTexturesRestored() {
    // Stores hear of a new context before this does; those reports are counted when it comes.
    if (!_restoring || !allRestored()) return;
    // Cleared before the event goes out, so a report that arrives during the dispatch cannot
    // finish the same wait twice.
    _restoring = false;
    if (_timeout && _screen.timers) _screen.timers->cancel(_timeout);
    _timeout = 0;
    clearBitmap();
    _renderCore->dispatchEventWith(TEXTURES_RESTORED, true);
}

}  // namespace qxgame::core
