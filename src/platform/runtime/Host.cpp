/*
 * Opens an SDL window with a GLES context and drives the frame loop in it. open must succeed
 * before run or timers is used, because it creates the window, the context and the timers they
 * need. Each pass of run turns SDL events and scripted input into events on one dispatcher,
 * updates the timers, calls the frame callback and, unless told to skip, swaps and lets
 * FrameThrottle wait for the frame before. The loop then either advances a manual clock by one
 * step or sleeps until its next deadline.
 */
#include "platform/runtime/Host.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <thread>

#include "platform/input/InputEvents.hpp"
#include "platform/render/GpuContext.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::runtime {

// Set by a successful open and cleared by that Host's destructor. With several Hosts, the one
// opened last holds it.
Host* Host::_current = nullptr;

// Keeps at most one presented frame in flight. Nothing else waits for the driver when the
// clock is fixed or the window has no vsync, and a software rasteriser then queues finished
// frames (each a few megabytes) far faster than it draws them.
class FrameThrottle {
public:
    // Belongs right after the swap. The new fence is made first and the old one waited for next,
    // so on return only the frame just presented can still be pending.
    void presented() {
        if (!_init) start();
        EGLSyncKHR now = _create ? _create(_display, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
        if (now == EGL_NO_SYNC_KHR) glFinish();  // no fences: wait for this frame instead
        drop(true);
        _inFlight = now;
    }
    // Forgets the fence without waiting (the context it belongs to goes).
    void reset() {
        drop(false);
        // Makes the next presented() look up the display and the functions again, for the context
        // that follows.
        _init = false;
    }

private:
    void start() {
        // Set ahead of the early return, so that a display without fences is not queried again on
        // each frame.
        _init = true;
        _display = eglGetCurrentDisplay();
        _create = nullptr;
        const char* ext = _display != EGL_NO_DISPLAY ? eglQueryString(_display, EGL_EXTENSIONS) : nullptr;
        if (!ext || !std::strstr(ext, "EGL_KHR_fence_sync")) return;
        _create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        _wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        _destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        // drop() calls these two unchecked. That holds because no fence is made unless all three
        // functions were found.
        if (!_wait || !_destroy) _create = nullptr;
    }
    void drop(bool wait) {
        if (_inFlight == EGL_NO_SYNC_KHR) return;
        // The flush bit makes sure the fence reaches the driver. Without it the fence might never
        // signal, and this wait has no time limit.
        if (wait) _wait(_display, _inFlight, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        _destroy(_display, _inFlight);
        _inFlight = EGL_NO_SYNC_KHR;
    }
    bool _init = false;
    EGLDisplay _display = EGL_NO_DISPLAY;
    // Fence of the last presented frame, owned here until drop() destroys it.
    EGLSyncKHR _inFlight = EGL_NO_SYNC_KHR;
    PFNEGLCREATESYNCKHRPROC _create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC _wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC _destroy = nullptr;
};

struct Host::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    FrameThrottle throttle;
    // Whether the left button is held, which makes mouse motion count as Moved and not Hover.
    bool mouseDown = false;
};

// GL drivers are loaded behind our back and unloaded at exit; pinning them keeps their
// names in the leak checker's report, so their own exit-time leaks can be told from ours.
static void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and passed over. RTLD_NOLOAD loads
            // nothing new; it lets RTLD_NODELETE mark what is already there.
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Defined here, like the destructor, because unique_ptr needs the complete Native and the header
// only declares it.
Host::Host() : _native(std::make_unique<Native>()) {}

Host::~Host() {
    // The order matters: the fence goes before its context, and the context before its window.
    _native->throttle.reset();
    if (_native->gl) SDL_GL_DeleteContext(_native->gl);
    if (_native->window) SDL_DestroyWindow(_native->window);
    // SDL_Quit would unload the GL driver, whose own exit-time leaks then lose their names.
    if (_native->window || _native->gl) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    // A Host opened later may hold the place by now and must keep it.
    if (_current == this) _current = nullptr;
    if (_manual) setClock(nullptr);
}

bool Host::open(const HostOptions& options, std::string& error) {
    _options = options;
    // Kept above zero because run() divides by it.
    _frameRate = options.frameRate > 0 ? options.frameRate : 60;
    // SDL reads the driver hints while it starts, so they have to be set before SDL_Init.
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // These attributes affect only windows and contexts made afterwards, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!_native->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    _native->gl = SDL_GL_CreateContext(_native->window);
    if (!_native->gl) {
        error = std::string("cannot create a GLES 2.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(_native->window);
        // Nulled so that the destructor neither destroys the window twice nor quits subsystems
        // that SDL_Quit has already ended.
        _native->window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_GL_MakeCurrent(_native->window, _native->gl);
    // Comes after the context is made, when the drivers it brought in are loaded; libraries loaded
    // later are not pinned.
    pinLoadedLibraries();
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    if (options.fixedStep) {
        _manual = std::make_shared<ManualClock>();
        setClock(_manual);
    }
    // Follows setClock, so that clock() is asked only once a manual clock is in place.
    _timers = std::make_unique<Timers>(clock());
    _current = this;
    render::GpuContext::created();
    return true;
}

bool Host::recreateContext(std::string& error) {
    if (!_native->window) {
        error = "no window to draw in";
        return false;
    }
    // Announced while the old context still exists; its fence goes next, then the context itself.
    render::GpuContext::lost();
    _native->throttle.reset();
    if (_native->gl) SDL_GL_DeleteContext(_native->gl);
    _native->gl = SDL_GL_CreateContext(_native->window);
    if (!_native->gl) {
        error = std::string("cannot create a GLES 2.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(_native->window, _native->gl);
    // The new context is already current here, so listeners can create GL objects at once.
    render::GpuContext::created();
    return true;
}

int Host::drawableWidth() const {
    int w = 0, h = 0;
    if (_native->window) SDL_GL_GetDrawableSize(_native->window, &w, &h);
    return w;
}

int Host::drawableHeight() const {
    int w = 0, h = 0;
    if (_native->window) SDL_GL_GetDrawableSize(_native->window, &w, &h);
    return h;
}

void Host::setKeepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Factor from window coordinates, in which SDL reports the mouse, to drawable pixels: a window 978
// wide with a drawable of 1956 gives 2. The width decides for both axes, and a window of no width
// gives 1.
static double pixelScale(SDL_Window* w) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    return ww > 0 ? static_cast<double>(dw) / ww : 1.0;
}

void Host::pump() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                uint32_t code = input::keyCodeFromSdl(ev.key.keysym.sym);
                if (code == 0) break;
                // Only printable ASCII keys carry a character: the A key gives 97, while Return
                // (13) gives 0.
                uint32_t ch = (ev.key.keysym.sym >= 32 && ev.key.keysym.sym < 127) ? ev.key.keysym.sym : 0;
                input::KeyboardEvent k(
                    ev.type == SDL_KEYDOWN ? input::EventType::KEY_DOWN : input::EventType::KEY_UP, code, ch);
                dispatchKey(k);
                break;
            }
            case SDL_TEXTINPUT: {
                input::TextInputEvent t(ev.text.text);
                _events.dispatchEvent(t);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (ev.type == SDL_MOUSEMOTION ? ev.motion.which == SDL_TOUCH_MOUSEID
                                               : ev.button.which == SDL_TOUCH_MOUSEID)
                    break;  // finger events arrive on their own
                double s = pixelScale(_native->window);
                input::TouchPhase phase;
                double x, y;
                if (ev.type == SDL_MOUSEMOTION) {
                    phase = _native->mouseDown ? input::TouchPhase::Moved : input::TouchPhase::Hover;
                    x = ev.motion.x, y = ev.motion.y;
                } else {
                    // Other buttons leave here, before they can change mouseDown.
                    if (ev.button.button != SDL_BUTTON_LEFT) break;
                    _native->mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
                    phase = _native->mouseDown ? input::TouchPhase::Began : input::TouchPhase::Ended;
                    x = ev.button.x, y = ev.button.y;
                }
                input::TouchInputEvent t(0, phase, x * s, y * s);
                dispatchTouch(t);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                auto phase = ev.type == SDL_FINGERDOWN ? input::TouchPhase::Began
                             : ev.type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                       : input::TouchPhase::Moved;
                // The mouse and scripted touches use id 0, so finger ids are shifted by one to
                // stay apart. SDL gives finger positions as fractions of the window: 0.5 across a
                // drawable of 978 pixels is 489.
                input::TouchInputEvent t(static_cast<int>(ev.tfinger.fingerId) + 1, phase,
                                         ev.tfinger.x * drawableWidth(), ev.tfinger.y * drawableHeight());
                dispatchTouch(t);
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    _events.dispatchEventWith(input::EventType::ACTIVATE);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    _events.dispatchEventWith(input::EventType::DEACTIVATE);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _events.dispatchEventWith(input::EventType::ACTIVATE);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                _events.dispatchEventWith(input::EventType::DEACTIVATE);
                break;
            default:
                break;
        }
    }
}

// Keys from SDL and from the script both pass through here, so a replayed back key can end the run
// too.
void Host::dispatchKey(input::KeyboardEvent& k) {
    _events.dispatchEvent(k);
    // The back key's own action, as a phone's system takes it: the program ends unless a
    // listener kept the key for itself.
    if (k.type == input::EventType::KEY_DOWN && k.keyCode == input::KeyCode::BACK && !k.defaultPrevented)
        quit();
}

void Host::dispatchTouch(input::TouchInputEvent& t) {
    _events.dispatchEvent(t);
    if (t.phase == input::TouchPhase::Ended) _events.dispatchEventWith(input::EventType::CLICK);
}

void Host::replay() {
    auto& script = _options.script;
    // Stops at the first entry that is not due yet, so the script has to be sorted by frame. With
    // entries for frames 3, 3 and 5, both of the first two run at frame 3.
    while (_scriptPos < script.size() && script[_scriptPos].frame <= _frameCount) {
        const auto& s = script[_scriptPos++];
        if (s.isKey) {
            input::KeyboardEvent k(s.down ? input::EventType::KEY_DOWN : input::EventType::KEY_UP, s.keyCode);
            dispatchKey(k);
        } else {
            input::TouchInputEvent t(0, s.phase, s.x, s.y);
            dispatchTouch(t);
        }
    }
}

void Host::run(const std::function<void()>& frame) {
    using namespace std::chrono;
    auto next = steady_clock::now();
    while (!_quit) {
        // Tested before any work, so a limit of 0 runs no frame at all.
        if (_options.frames >= 0 && _frameCount >= _options.frames) break;
        pump();
        replay();
        _timers->update();
        frame();
        // Has to be known before the swap, because the screenshot reads the back buffer, whose
        // content is undefined afterwards. With a limit of 3, the last pass is the one where
        // _frameCount is 2.
        bool last = _quit || (_options.frames >= 0 && _frameCount + 1 >= _options.frames);
        if (last && !_options.screenshot.empty()) writeScreenshot(_options.screenshot, &_failure);
        if (!_skipPresent) {
            SDL_GL_SwapWindow(_native->window);
            _native->throttle.presented();
        }
        _skipPresent = false;
        ++_frameCount;
        if (_manual) {
            // Script time moves by exactly one frame however long the drawing took, and no sleep
            // follows.
            _manual->advance(1.0 / _frameRate);
        } else {
            // Counts from the previous deadline and not from now, so small delays are made up. At
            // 60 frames a second a step is 16666666 ns; a loop 20 ms late goes on without
            // sleeping, one 300 ms late starts again from now.
            next += nanoseconds(1000000000ll / _frameRate);
            auto now = steady_clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else if (now - next > milliseconds(250))
                next = now;  // fell behind: do not race to catch up
        }
    }
}

// Needs the context current and the frame not yet swapped. error may be null when only the result
// matters.
bool Host::writeScreenshot(const std::filesystem::path& file, std::string* error) {
    int w = drawableWidth(), h = drawableHeight();
    glFinish();
    auto px = render::readPixels(0, 0, w, h);
    if (!render::writePng(file, px)) {
        if (error) *error = "cannot write screenshot " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform::runtime
