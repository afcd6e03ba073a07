#pragma once
// The base of the application's document class: turns the window into a logical stage that is
// always HDHeight high and as wide as the window's aspect ratio makes it, and starts the core.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/RestoreTextureUtils.hpp"

namespace qxgame::core {

// The logical stage for a viewport: HDHeight high, width from the aspect ratio.
struct LogicalStage {
    double viewportWidth, viewportHeight;
    double scale;
    int width, height;
};
LogicalStage logicalStage(double viewportWidth, double viewportHeight, int HDHeight);

// What the document class asks of the render core beside the stage.
struct RenderCoreOptions {
    bool debug = false;  // shows the statistics display
    std::string gpuProfile = "auto";
    bool isMultitouch = true;
    std::string runMode = "auto";  // "software" switches the large-atlas splitter on
    int antiAliasing = 4;
};

class CoreStarup {
public:
    virtual ~CoreStarup();

    // Test hooks, unset in the game.
    static inline std::optional<std::string> testPath;
    static void testTmxPath(std::string p) { testPath = std::move(p); }
    static void uesRole(std::string r) { GameCore::testRole = std::move(r); }
    static void runderTypeHook(int i);
    static void nativePath(std::string p);
    // The viewport of a later initRenderCore, in native pixels.
    void viewRect(const platform::display::Rectangle& r) { _viewRect = r; }
    // Changes map without an entry point.
    void run(const std::string& mapName);
    // The loading picture, made by initRenderCore.
    static inline std::unique_ptr<RestoreTextureUtils> restoreTextureUtils;

    GameCore* core() const { return _mCore.get(); }
    const LogicalStage& logical() const { return _logical; }

    void onActivate();
    void onDeactivate();

protected:
    // nativeStage: raw input and activation events; viewport in native pixels; useGl false for
    // logic runs without a GL context. mainClass runs once the core's root exists.
    // loadContextImage: the start-up picture; with one the core stays stopped until it is cleared.
    void initRenderCore(const std::string& configPath, std::function<void()> mainClass, int HDHeight,
                        platform::runtime::EventDispatcher& nativeStage, double viewportWidth,
                        double viewportHeight, bool isPc, bool useGl = true,
                        std::shared_ptr<platform::display::Texture> loadContextImage = nullptr,
                        const RenderCoreOptions& options = {});
    double _currentValue = 1;
    bool _isPhone = false;
    std::optional<platform::display::Rectangle> _viewRect;

private:
    std::unique_ptr<GameCore> _mCore;
    LogicalStage _logical{};
    platform::runtime::EventDispatcher* _nativeStage = nullptr;
    platform::runtime::ListenerId _activateId = 0, _deactivateId = 0;
};

}  // namespace qxgame::core
