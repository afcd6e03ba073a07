#pragma once
// The loading picture over the GPU view: shown while the game starts and after every lost GPU
// context until the watched stores have their textures back. While it shows, the core is stopped.
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/core/RestoreTextureSprite.hpp"

namespace qxgame::core {

class GameRenderCore;

// The native side the picture lives on.
struct NativeScreen {
    platform::display::Sprite* root = nullptr;    // drawn above the GPU view (the overlay layer)
    double width = 0, height = 0;                 // full-screen size in native pixels
    uint32_t color = 0x000000;                    // the native stage's colour
    platform::runtime::Timers* timers = nullptr;  // native timers, which run while the core is stopped
};

class RestoreTextureUtils {
public:
    static constexpr const char* TEXTURES_RESTORED = "texturesRestored";
    // How long a lost context may keep the picture up when a store never reports back.
    static constexpr double RESTORE_TIMEOUT_MS = 10000;

    static inline std::function<std::shared_ptr<RestoreTextureSprite>()> defalutClass = [] {
        return std::make_shared<RestoreTextureSprite>();
    };

    // Without a picture nothing is ever shown; showBitmap and clearBitmap only stop and start the core.
    RestoreTextureUtils(NativeScreen screen, GameRenderCore& renderCore,
                        std::shared_ptr<platform::display::Texture> bmd);
    ~RestoreTextureUtils();
    RestoreTextureUtils(const RestoreTextureUtils&) = delete;
    RestoreTextureUtils& operator=(const RestoreTextureUtils&) = delete;

    void initAssetses(const std::vector<std::shared_ptr<platform::assets::AssetStore>>& arr);
    void showBitmap();
    void clearBitmap();
    const std::shared_ptr<RestoreTextureSprite>& display() const { return _display; }
    bool isShown() const;
    const NativeScreen& screen() const { return _screen; }

private:
    void onContextCreated(bool first);
    void onTexturesRestored();
    bool allRestored() const;
    struct Watched {
        std::weak_ptr<platform::assets::AssetStore> store;
        platform::runtime::ListenerId listener;
        int restoredAt;  // the context creation this store last restored its textures for
    };
    NativeScreen _screen;
    GameRenderCore* _renderCore;
    std::shared_ptr<platform::display::Texture> _bitmap;
    bool _runing = false;
    bool _restoring = false;  // a new context is waiting for the stores
    std::vector<Watched> _assets;
    std::shared_ptr<RestoreTextureSprite> _display;
    int _contextListener = 0;
    platform::runtime::TimerId _timeout = 0;
};

}  // namespace qxgame::core
