/*
 * Runs the game from the command line to the exit status. Arguments are parsed first, then the
 * folders, map and seed are set while no host is open yet, and only after that are the window and
 * the game built. Each pass of the run loop measures the time since the last one and hands it to
 * the game. The save is flushed after the loop. The status is 2 for bad arguments and 1 when the
 * host, its run or the save fails.
 */
#include <cstdio>

#include "app/Mudrik.hpp"
#include "app/Options.hpp"
#include "platform/display/Stage.hpp"
#include "platform/files/Files.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Host.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/ui/TextInput.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"

namespace {

// Where the hero stands and what it shows, so that a test can find its moments in the run itself.
void traceHero(int64_t frame) {
    // Until a world with a hero exists, nothing is printed for the frame.
    auto world = qxgame::core::GameCore::currentWorld();
    auto hero = world ? world->role() : nullptr;
    if (!hero) return;
    std::printf("hero %lld %.0f %.0f %s\n", static_cast<long long>(frame), hero->x(), hero->y(),
                hero->actionName().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    if (!app::parseOptions(args, options, error)) {
        std::fprintf(stderr, "mudrik: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::USAGE, stdout);
        return 0;
    }
    platform::files::Folders::applicationStorage() = options.storage;
    platform::files::Folders::useDefaults(options.assets);
    if (!options.map.empty()) qxgame::core::CoreStarup::testTmxPath(options.map);
    // The test is for presence, not value, so a given seed of 0 still counts.
    if (options.seed) platform::runtime::Random::seed(*options.seed);

    platform::runtime::Host host;
    if (!host.open(options.host, error)) {
        std::fprintf(stderr, "mudrik: %s\n", error.c_str());
        return 1;
    }
    app::Mudrik mudrik(host, options.host.fixedStep);
    auto stage = mudrik.core()->stage();
    platform::ui::TextInput::listenToHost(host.events());  // typing reaches the focused input
    platform::display::Stage::setCurrent(stage);
    // Window touches, in framebuffer pixels, land on the stage where the renderer put it.
    host.events().addEventListener(platform::input::EventType::TOUCH, [&](platform::runtime::Event& e) {
        auto& t = static_cast<platform::input::TouchInputEvent&>(e);
        auto p = stage->windowToStage({t.x, t.y});
        stage->processTouch(t.id, platform::input::phaseName(t.phase), p.x, p.y);
    });
    mudrik.core()->addEventListener(
        qxgame::core::RestoreTextureUtils::TEXTURES_RESTORED,
        [](platform::runtime::Event&) { std::puts("mudrik: textures restored"); });
    // Read just before the loop, so that the setup above is not counted in the first frame's time.
    double last = platform::runtime::clock().now();
    host.run([&] {
        // The default of -1 matches no frame counted from zero. A failed recreation is only
        // reported here, and the frame goes on.
        if (host.frameCount() == options.loseContextAt) {
            std::string why;
            if (host.recreateContext(why))
                std::printf("mudrik: GPU context recreated at frame %lld\n",
                            static_cast<long long>(host.frameCount()));
            else
                std::fprintf(stderr, "mudrik: %s\n", why.c_str());
        }
        // Read after any context change, so the time that took is part of this frame: 10.00 before
        // and 10.25 now passes 0.25.
        double now = platform::runtime::clock().now();
        double passed = now - last;
        last = now;
        mudrik.frame(passed);
        if (options.traceHero) traceHero(host.frameCount());
    });
    // The stage belongs to the game built above, so the global reference goes before main's locals
    // are destroyed.
    platform::display::Stage::setCurrent(nullptr);
    int status = 0;
    // However the run ended (its frames, the back key, a closed window), the save is on disk.
    if (auto& store = qxgame::core::DataCore::shareData; store && !store->flush()) {
        std::fprintf(stderr, "mudrik: cannot write the save to %s\n", store->path().c_str());
        status = 1;
    }
    if (!host.failure().empty()) {
        std::fprintf(stderr, "mudrik: %s\n", host.failure().c_str());
        status = 1;
    }
    return status;
}
