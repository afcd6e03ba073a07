#pragma once
// An image that steps through a list of textures at a frame rate; whoever owns it advances
// it (a juggler, or its owner's own step).
#include <memory>
#include <vector>

#include "platform/anim/Juggler.hpp"
#include "platform/display/Image.hpp"

namespace platform::assets {

class MovieClip : public display::Image, public anim::Animatable {
    MUDRIK_BINDABLE(MovieClip, "platform.assets.MovieClip")
public:
    // frames must not be empty; fps above 0.
    MovieClip(std::vector<std::shared_ptr<display::Texture>> frames, double fps, bool loop = true);
    static void bind(runtime::Binding<MovieClip>& b);

    void advanceTime(double seconds) override;
    // A clip that does not loop completes on its last frame.
    bool isComplete() const override { return !_loop && _time >= duration(); }
    void play() { _playing = true; }
    void stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    int numFrames() const { return static_cast<int>(_frames.size()); }
    int currentFrame() const { return _current; }
    void setCurrentFrame(int frame);
    double fps() const { return _fps; }
    bool loop() const { return _loop; }
    double duration() const { return _frames.size() / _fps; }

private:
    void show(int frame);
    std::vector<std::shared_ptr<display::Texture>> _frames;
    double _fps, _time = 0;
    bool _loop, _playing = true;
    int _current = 0;
};

}  // namespace platform::assets
