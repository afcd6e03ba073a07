#include "qxgame/core/CoreStarup.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Sound.hpp"
#include "platform/display/Overlay.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Host.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/log.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/SuperTextureAtlas.hpp"

namespace qxgame::core {

LogicalStage logicalStage(double vw, double vh, int HDHeight) {
    if (vw == 0) vw = 800;
    if (vh == 0) vh = 550;
    double hscale = vh / HDHeight;
    int width = static_cast<int>(std::trunc((vw - vh) / hscale + HDHeight));
    return {vw, vh, hscale, width, HDHeight};
}

CoreStarup::~CoreStarup() {
    // The picture refers to this core.
    if (restoreTextureUtils && _mCore) {
        GameCore::clearLoadingPicture = nullptr;
        restoreTextureUtils.reset();
    }
    if (_nativeStage) {
        _nativeStage->removeEventListener(_activateId);
        _nativeStage->removeEventListener(_deactivateId);
    }
}

void CoreStarup::runderTypeHook(int i) {
    static const char* types[] = {"high", "medium", "low"};
    if (i >= 0 && i <= 2) GameCore::testRunderType = types[i];
}

void CoreStarup::nativePath(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    DataCore::webAssetsPath = p;
}

void CoreStarup::initRenderCore(const std::string& configPath, std::function<void()> mainClass, int HDHeight,
                                platform::runtime::EventDispatcher& nativeStage, double viewportWidth,
                                double viewportHeight, bool isPc, bool useGl,
                                std::shared_ptr<platform::display::Texture> loadContextImage,
                                const RenderCoreOptions& options) {
    double vw = _viewRect ? _viewRect->width : viewportWidth;
    double vh = _viewRect ? _viewRect->height : viewportHeight;
    _logical = logicalStage(vw, vh, HDHeight);
    auto stage = std::make_shared<platform::display::Stage>(_logical.width, _logical.height);
    stage->multitouchEnabled = options.isMultitouch;
    _mCore = std::make_unique<GameCore>(configPath, stage, nativeStage, useGl);
    _mCore->baseDisplay = this;
    _mCore->renderMode = options.runMode;
    _mCore->profile = options.gpuProfile;
    _mCore->antiAliasing = options.antiAliasing;
    log("scale", _logical.scale, "stage", _logical.width, _logical.height, "viewport", _logical.viewportWidth,
        _logical.viewportHeight, "multitouch", options.isMultitouch, "isPc", isPc);
    // The activation listeners and the loading picture exist before the main class is made.
    _nativeStage = &nativeStage;
    _activateId = nativeStage.addEventListener(platform::input::EventType::ACTIVATE,
                                               [this](platform::runtime::Event&) { onActivate(); });
    _deactivateId = nativeStage.addEventListener(platform::input::EventType::DEACTIVATE,
                                                 [this](platform::runtime::Event&) { onDeactivate(); });
    // The core's own start-up runs first, so that everything the main class touches exists.
    _mCore->onRootCreated();
    _mCore->start();
    auto* host = platform::runtime::Host::current();
    NativeScreen screen{&platform::display::Overlay::layer(),
                        viewportWidth > 0 ? viewportWidth : _logical.viewportWidth,
                        viewportHeight > 0 ? viewportHeight : _logical.viewportHeight, 0x000000,
                        host ? &host->timers() : nullptr};
    restoreTextureUtils = std::make_unique<RestoreTextureUtils>(screen, *_mCore, std::move(loadContextImage));
    GameCore::clearLoadingPicture = [] {
        if (restoreTextureUtils) restoreTextureUtils->clearBitmap();
    };
    if (options.debug) _mCore->showStats(true);
    if (mainClass) mainClass();
    if (options.runMode == "software") utils::SuperTextureAtlas::support = true;
    std::vector<std::shared_ptr<platform::assets::AssetStore>> stores;
    if (DataCore::assetsMap) stores.push_back(DataCore::assetsMap->assets);
    stores.push_back(DataCore::otherStore());
    restoreTextureUtils->initAssetses(stores);
}

void CoreStarup::run(const std::string& mapName) {
    if (_mCore) _mCore->loadTMXMap(mapName, std::nullopt);
}

void CoreStarup::onActivate() {
    if (_mCore) _mCore->start();
    if (_isPhone) platform::audio::Mixer::setVolume(_currentValue);
}

void CoreStarup::onDeactivate() {
    if (_mCore) _mCore->stop();
    if (_isPhone) {
        _currentValue = platform::audio::Mixer::volume();
        platform::audio::Mixer::setVolume(0);
    }
}

}  // namespace qxgame::core
