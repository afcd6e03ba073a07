#include "app/Mudrik.hpp"

#include "app/GameMain.hpp"
#include "game/data/Game.hpp"
#include "game/utils/AppDataUpdateUtils.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/display/Overlay.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/RestoreLoadingView.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"
#include "sdk/ZarpSDK.hpp"

namespace app {

using game::data::Game;
namespace EventType = platform::input::EventType;
using platform::runtime::Event;

Mudrik::Mudrik(platform::runtime::Host& host, bool fixedStep) : _host(host), _fixedStep(fixedStep) {
    game::utils::AppDataUpdateUtils::mode = "android/curVersion";
    Game::initSDK();
    onInit();
}

Mudrik::~Mudrik() {
    for (auto id : _listeners) _host.events().removeEventListener(id);
    // The scene, the stores and the interpreter hold one another; take them apart in order.
    qxgame::core::GameCore::currentWorld(nullptr);
    if (core()) core()->stage()->dispose();
    _main.reset();
    // The wrapper talks to the extension context while it goes; both are statics.
    Game::zarpsdk = nullptr;
    qxgame::script::Script::shutdown();
    platform::audio::Mixer::close();
}

void Mudrik::onInit() {
    qxgame::core::RestoreTextureUtils::defalutClass = [] {
        return std::make_shared<qxgame::core::RestoreLoadingView>();
    };
    qxgame::core::DataCore::saveID = SAVE_ID;
    _host.setFrameRate(60);
    stageW = _host.drawableWidth();
    stageH = _host.drawableHeight();
    Game::zarpsdk->log("----stageW----" + std::to_string(stageW));
    Game::zarpsdk->log("----stageH----" + std::to_string(stageH));
    start();
    _listeners.push_back(_host.events().addEventListener(
        EventType::KEY_DOWN, [this](Event& e) { onDown(static_cast<platform::input::KeyboardEvent&>(e)); }));
    _listeners.push_back(
        _host.events().addEventListener(EventType::ACTIVATE, [this](Event&) { onActivateKeepAwake(); }));
    _listeners.push_back(
        _host.events().addEventListener(EventType::DEACTIVATE, [this](Event&) { onDeactivateKeepAwake(); }));
    keepAwake(true);
}

void Mudrik::start() {
    auto& host = _host;
    qxgame::core::GameRenderCore::setNativeFrameRate = [&host](int fps) { host.setFrameRate(fps); };
    qxgame::core::GameRenderCore::nativeFrameRate = [&host] { return host.frameRate(); };
    qxgame::display::registerDisplayClasses();
    qxgame::core::ScriptCore::install();
    qxgame::ai::AiHeart::install();
    // Content without a start-up picture simply starts without one.
    auto picture =
        platform::display::Texture::fromFile(platform::files::Folders::application() / "loading.png");
    qxgame::core::RenderCoreOptions options;
    options.debug = true;  // the game's main class hides the figures again
    initRenderCore(
        "project.xml",
        [this] {
            _main = std::make_shared<RuntimeMain>(*core());
            core()->root()->addChild(_main);
        },
        550, host.events(), host.drawableWidth(), host.drawableHeight(), host.isPc(), true,
        std::move(picture), options);
    core()->stage()->setColor(0x000000);
}

void Mudrik::keepAwake(bool value) {
    _host.setKeepAwake(value);
}

void Mudrik::onActivateKeepAwake() {
    keepAwake(true);
}

void Mudrik::onDeactivateKeepAwake() {
    keepAwake(false);
    if (_main) _main->uploadStoredSave();
}

void Mudrik::onDown(platform::input::KeyboardEvent& e) {
    if (e.keyCode != platform::input::KeyCode::BACK) return;
    e.preventDefault();
    if (Game::zarpsdk) Game::zarpsdk->exit();
}

void Mudrik::frame(double passed) {
    // A run on a fixed step is deterministic frame for frame: loading and the server's answers
    // arrive within the frame that waits for them instead of whenever their threads get round
    // to it.
    if (_fixedStep)
        platform::assets::pumpUntil([] { return platform::assets::idle() && platform::net::idle(); });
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
