#include "platform/runtime/Host.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Clipboard.hpp"
#include "platform/sdk/DesktopExtension.hpp"

using namespace platform;

// How a run ends before its frame limit: the back key the program left alone, or the native
// extension's exit; a back key that a listener keeps leaves the run going.
TEST(Host, BackKeyAndExtensionExitEndTheRun) {
    EXPECT_EQ(input::keyCodeFromSdl(SDLK_ESCAPE), input::KeyCode::BACK);  // a desktop's back key
    struct Case {
        const char* name;
        bool keepBackKey;
        int64_t exitAt;
        int64_t frames;
    };
    for (auto c : {Case{"back key", false, -1, 3}, Case{"back key kept", true, -1, 10},
                   Case{"extension exit", true, 4, 5}}) {
        SCOPED_TRACE(c.name);
        runtime::HostOptions o;
        o.headless = true;
        o.fixedStep = true;
        o.frames = 10;
        o.width = o.height = 16;
        input::ScriptedInput back;
        back.frame = 2;
        back.keyCode = input::KeyCode::BACK;
        o.script = {back};
        runtime::Host host;
        std::string error;
        if (!host.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
        host.events().addEventListener(input::EventType::KEY_DOWN, [&](runtime::Event& e) {
            if (c.keepBackKey) static_cast<input::KeyboardEvent&>(e).preventDefault();
        });
        sdk::DesktopExtension ext;
        host.run([&] {
            if (host.frameCount() == c.exitAt) ext.call("exit");
        });
        EXPECT_EQ(host.frameCount(), c.frames);
        EXPECT_TRUE(host.failure().empty());
    }
}

// A release raises the runtime's click after its touch, once; a press alone raises none. What is
// put on the clipboard reads back, with or without the video driver's own clipboard.
TEST(Host, AReleaseClicksOnceAfterItsTouchAndTheClipboardKeepsACopy) {
    runtime::clipboard::setText("before the window");
    EXPECT_EQ(runtime::clipboard::text(), "before the window");
    runtime::HostOptions o;
    o.headless = true;
    o.fixedStep = true;
    o.frames = 6;
    o.width = o.height = 16;
    auto touch = [](int64_t frame, input::TouchPhase phase) {
        input::ScriptedInput s;
        s.frame = frame;
        s.isKey = false;
        s.phase = phase;
        s.x = s.y = 4;
        return s;
    };
    o.script = {touch(1, input::TouchPhase::Began), touch(2, input::TouchPhase::Moved),
                touch(3, input::TouchPhase::Ended)};
    runtime::Host host;
    std::string error;
    if (!host.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
    std::vector<std::string> seen;
    host.events().addEventListener(input::EventType::TOUCH, [&](runtime::Event& e) {
        seen.push_back(input::phaseName(static_cast<input::TouchInputEvent&>(e).phase));
    });
    host.events().addEventListener(input::EventType::CLICK,
                                   [&](runtime::Event&) { seen.push_back("click"); });
    host.run([] {});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended", "click"}));
    runtime::clipboard::setText("https://example.test/share?uuid=1&sign=x");
    EXPECT_EQ(runtime::clipboard::text(), "https://example.test/share?uuid=1&sign=x");
}
