/*
 * Keeps a play time in seconds, turns it into a frame number at the clip's rate and swaps the
 * image's texture when that number changes.
 */
#include "platform/assets/MovieClip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::assets {

MovieClip::MovieClip(std::vector<std::shared_ptr<display::Texture>> frames, double fps, bool loop)
    : display::Image(frames.empty() ? nullptr : frames.front()),
      _frames(std::move(frames)),
      _fps(fps),
      _loop(loop) {
    if (_frames.empty()) throw std::invalid_argument("MovieClip: no frames");
    // Written as a negation so that NaN is refused too.
    if (!(_fps > 0)) throw std::invalid_argument("MovieClip: the frame rate must be above 0");
}

void MovieClip::bind(runtime::Binding<MovieClip>& b) {
    b.inherit<display::Image>();
}

void MovieClip::advanceTime(double seconds) {
    if (!_playing || !(seconds > 0)) return;
    double total = duration();
    _time += seconds;
    if (_loop)
        _time = std::fmod(_time, total);
    else if (_time > total)
        _time = total;
    // At 24 fps, 0.125 s gives frame 3. A clip that does not loop can stand at its full duration,
    // where this equals numFrames(); the min below keeps it on the last frame.
    int frame = static_cast<int>(_time * _fps + 1e-9);  // a whole number of frames lands on its frame
    show(std::min(frame, numFrames() - 1));
}

void MovieClip::setCurrentFrame(int frame) {
    frame = std::clamp(frame, 0, numFrames() - 1);
    // The time moves too, so the next advanceTime goes on from here.
    _time = frame / _fps;
    show(frame);
}

void MovieClip::show(int frame) {
    if (frame == _current) return;
    _current = frame;
    setTexture(_frames[frame]);
}

}  // namespace platform::assets
