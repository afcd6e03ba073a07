#pragma once
// The display framework's root driver: the stage with its root, the animation clock, and
// two gates in front of every drawing (the deadline skip rule and a render-rate limiter).
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Limiter.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/StatsDisplay.hpp"
#include "platform/render/Painter.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "qxgame/core/AutoSkipUtils.hpp"

namespace qxgame::core {

class GameRenderCore : public platform::runtime::EventDispatcher {
public:
    // The native frame rate the host runs at; set by the render type.
    static inline std::function<void(int)> setNativeFrameRate;
    static inline std::function<int()> nativeFrameRate;

    // useGl false walks and batches without drawing (logic tests).
    GameRenderCore(std::shared_ptr<platform::display::Stage> stage, bool useGl);
    ~GameRenderCore() override;

    const std::shared_ptr<platform::display::Stage>& stage() const { return _stage; }
    // The display root that holds the scene and the views.
    const std::shared_ptr<platform::display::Sprite>& root() const { return _root; }

    void start() { _started = true; }
    void stop() { _started = false; }
    bool isStarted() const { return _started; }

    // One native frame: the animation clock, then the frame event of the display tree.
    void advanceFrame(double passedSeconds);
    // Draws the frame unless a gate holds it back; true when it was drawn.
    bool render(int framebufferWidth, int framebufferHeight);

    std::string runderType() const { return _runderType; }
    void runderType(const std::string& type);
    void fps(int rate) { _limiter.setRate(rate); }
    double limiterRate() const { return _limiter.rate(); }

    // The statistics display at the stage's right edge, refreshed after every drawn frame.
    void showStats(bool on);
    const std::shared_ptr<platform::display::StatsDisplay>& stats() const { return _stats; }

    AutoSkipUtils autoSkip;
    bool unSkip = false;
    // As the document class asked for them; the GL context is made before the core, so the
    // anti-aliasing level is only kept and logged.
    std::string renderMode = "auto";
    std::string profile = "baselineConstrained";
    int antiAliasing = 0;
    platform::render::Painter& painter() { return *_painter; }

private:
    std::shared_ptr<platform::display::Stage> _stage;
    std::shared_ptr<platform::display::Sprite> _root;
    std::unique_ptr<platform::render::Painter> _painter;
    std::shared_ptr<platform::display::StatsDisplay> _stats;
    platform::anim::Limiter _limiter{60};
    std::string _runderType;
    bool _started = false;
};

}  // namespace qxgame::core
