#pragma once
// The native side: SDL window with a GLES 2.0 context (or SDL's offscreen driver when
// headless), the event pump and the native frame loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputScript.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/EventDispatcher.hpp"

namespace platform::runtime {

struct HostOptions {
    bool headless = false;
    int64_t frames = -1;  // stop after this many frames; -1 runs until quit
    bool fixedStep = false;
    std::string title = "Mudrik";
    int width = 978;  // window size in pixels (the stage is 550 high; 16:9 wide)
    int height = 550;
    int frameRate = 60;
    std::filesystem::path screenshot;          // PNG of the last frame
    std::vector<input::ScriptedInput> script;  // replayed input
};

class Host {
public:
    static Host* current() { return _current; }

    Host();
    ~Host();
    // False and a reason when SDL or GL cannot start.
    bool open(const HostOptions& options, std::string& error);
    // Runs the loop: every native frame pumps input (raising events on events()), advances
    // timers, calls frame(), then swaps. Returns when quit() or the frame limit ends it.
    void run(const std::function<void()>& frame);
    void quit() { _quit = true; }
    // Why the run, though it ended, did not do all it was asked (the last frame's screenshot
    // could not be written); empty when it did.
    const std::string& failure() const { return _failure; }
    // This frame drew nothing: keep the last drawn picture on screen instead of presenting a
    // back buffer whose content is undefined. Applies to the current frame only.
    void skipPresent() { _skipPresent = true; }

    // Raw input and activation ("keyDown", "keyUp", "touch", "click", "activate", "deactivate").
    EventDispatcher& events() { return _events; }
    Timers& timers() { return *_timers; }
    int frameRate() const { return _frameRate; }
    void setFrameRate(int fps) { _frameRate = fps > 0 ? fps : 60; }
    int64_t frameCount() const { return _frameCount; }
    int drawableWidth() const;
    int drawableHeight() const;
    bool headless() const { return _options.headless; }
    bool isPc() const { return true; }
    void setKeepAwake(bool on);
    // Destroys the GL context and makes a new one, as a phone may do behind our back: every
    // GL object is forgotten, and listeners of GpuContext hear of the loss and the creation.
    bool recreateContext(std::string& error);
    // Reads the current back buffer into a PNG.
    bool writeScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

private:
    void pump();
    void replay();
    void dispatchKey(input::KeyboardEvent& k);
    // The touch, then the click a release makes.
    void dispatchTouch(input::TouchInputEvent& t);
    static Host* _current;
    HostOptions _options;
    struct Native;
    std::unique_ptr<Native> _native;
    EventDispatcher _events;
    std::unique_ptr<Timers> _timers;
    std::shared_ptr<ManualClock> _manual;
    int _frameRate = 60;
    int64_t _frameCount = 0;
    size_t _scriptPos = 0;
    bool _quit = false;
    bool _skipPresent = false;
    std::string _failure;
};

}  // namespace platform::runtime
