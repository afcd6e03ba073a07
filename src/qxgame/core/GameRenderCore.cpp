/*
 * Drives the display tree in two separate steps per native frame: advanceFrame moves time on,
 * render draws. Both do nothing until start() is called. A held-back drawing does not stop the
 * animation clock, and runderType sets the gates that decide which frames are drawn.
 */
#include "qxgame/core/GameRenderCore.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Clock.hpp"

namespace qxgame::core {

GameRenderCore::GameRenderCore(std::shared_ptr<platform::display::Stage> stage, bool useGl)
    : autoSkip(60, 2),
      _stage(std::move(stage)),
      _root(std::make_shared<platform::display::Sprite>()),
      _painter(std::make_unique<platform::render::Painter>(useGl)) {
    _stage->addChild(_root);
    runderType(RunderType::MEDIUM);
}

GameRenderCore::~GameRenderCore() = default;

void GameRenderCore::advanceFrame(double passed) {
    if (!_started) return;
    platform::anim::Juggler::shared().advanceTime(passed);
    _stage->advanceTime(passed);
}

bool GameRenderCore::render(int fbWidth, int fbHeight) {
    if (!_started) return false;
    if (!unSkip && autoSkip.requestFrameSkip()) return false;
    // Asked last, so a frame dropped by the skip rule never reaches the limiter.
    if (!_limiter.due()) return false;
    _painter->renderStage(*_stage, fbWidth, fbHeight);
    if (_stats) {
        _stats->setX(_stage->stageWidth() - platform::display::StatsDisplay::WIDTH);
        // Checked after each drawn frame; a change of order therefore shows from the next drawing
        // on.
        if (_stage->numChildren() == 0 || _stage->getChildAt(_stage->numChildren() - 1) != _stats.get())
            _stage->addChild(_stats);  // stays on top of what was added since
        _stats->update(_painter->drawCalls(), platform::runtime::clock().now());
    }
    return true;
}

void GameRenderCore::showStats(bool on) {
    if (on && !_stats) {
        _stats = std::make_shared<platform::display::StatsDisplay>();
        _stats->setX(_stage->stageWidth() - platform::display::StatsDisplay::WIDTH);
        _stage->addChild(_stats);
    } else if (!on && _stats) {
        _stats->removeFromParent(true);
        _stats = nullptr;
    }
}

// Medium, for example, runs natively at 60, draws at most 50 times a second and bypasses the skip
// rule. An unknown type is stored but leaves rates and gates unchanged.
void GameRenderCore::runderType(const std::string& type) {
    _runderType = type;
    int native = 0;
    if (type == RunderType::HIGH) {
        native = 60;
        fps(60);
        unSkip = false;
    } else if (type == RunderType::MEDIUM) {
        native = 60;
        fps(50);
        unSkip = true;
    } else if (type == RunderType::LOW) {
        native = 30;
        fps(30);
        unSkip = true;
    }
    if (native && setNativeFrameRate) setNativeFrameRate(native);
}

}  // namespace qxgame::core
