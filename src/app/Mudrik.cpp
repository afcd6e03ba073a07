#include "app/Mudrik.hpp"

#include "platform/assets/MainThread.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/display/Overlay.hpp"
#include "platform/files/Files.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/RestoreLoadingView.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"

namespace app {

Mudrik::Mudrik(platform::runtime::Host& host, std::function<void()> mainClass, bool fixedStep)
    : _host(host), _fixedStep(fixedStep) {
    qxgame::core::DataCore::saveID = SAVE_ID;
    host.setFrameRate(60);
    host.setKeepAwake(true);
    qxgame::core::GameRenderCore::setNativeFrameRate = [&host](int fps) { host.setFrameRate(fps); };
    qxgame::core::GameRenderCore::nativeFrameRate = [&host] { return host.frameRate(); };
    qxgame::display::registerDisplayClasses();
    qxgame::core::ScriptCore::install();
    qxgame::ai::AiHeart::install();
    qxgame::core::RestoreTextureUtils::defalutClass = [] {
        return std::make_shared<qxgame::core::RestoreLoadingView>();
    };
    // Content without a start-up picture simply starts without one.
    auto picture =
        platform::display::Texture::fromFile(platform::files::Folders::application() / "loading.png");
    qxgame::core::RenderCoreOptions options;
    options.debug = true;
    initRenderCore("project.xml", std::move(mainClass), 550, host.events(), host.drawableWidth(),
                   host.drawableHeight(), host.isPc(), true, std::move(picture), options);
    core()->showStats(false);  // the players never see the figures
    core()->stage()->setColor(0x000000);
}

Mudrik::~Mudrik() {
    // The scene, the stores and the interpreter hold one another; take them apart in order.
    qxgame::core::GameCore::currentWorld(nullptr);
    if (core()) core()->stage()->dispose();
    qxgame::script::Script::shutdown();
    platform::audio::Mixer::close();
}

void Mudrik::frame(double passed) {
    // A run on a fixed step is deterministic frame for frame: loading finishes within the frame
    // that waits for it instead of whenever the loading thread gets round to it.
    if (_fixedStep) platform::assets::pumpUntil([] { return platform::assets::idle(); });
    platform::assets::pump();
    platform::audio::Mixer::update();
    core()->advanceFrame(passed);
    bool drawn = core()->render(_host.drawableWidth(), _host.drawableHeight());
    platform::display::Overlay::render(core()->painter(), _host.drawableWidth(), _host.drawableHeight());
    // A frame the gates held back, with no cover over it, is not presented: the back buffer
    // holds nothing defined then.
    if (!drawn && platform::display::Overlay::layer().numChildren() == 0) _host.skipPresent();
}

}  // namespace app
