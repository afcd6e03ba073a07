#pragma once
// Sounds and the channels that play them, over one shared mixer. A channel's life is
// measured on the program's clock, not by the device: a channel ends, and its finish
// callback runs, once the sound's length times its plays has passed on the clock. Under
// the dummy driver or a manual clock everything therefore behaves as on a real device.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace platform::audio {

class SoundChannel;

struct SoundTransform {
    double volume = 1;  // 0..1
    double pan = 0;     // -1 left .. 1 right
};

class Sound : public std::enable_shared_from_this<Sound> {
public:
    // WAV, Ogg Vorbis and, where the mixer supports it, MP3. Null and a reason naming the
    // file (name) when the bytes are no sound file ("not a sound file: NAME"), do not decode,
    // or no mixer can be opened.
    static std::shared_ptr<Sound> decode(std::string_view bytes, std::string* error = nullptr,
                                         std::string_view name = {});
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    double length() const { return _lengthMs; }  // milliseconds
    // Plays 1 + loops times. Null when every channel of the mixer is busy.
    std::shared_ptr<SoundChannel> play(int loops = 0, SoundTransform transform = {});

private:
    explicit Sound(Mix_Chunk* chunk, double lengthMs) : _chunk(chunk), _lengthMs(lengthMs) {}
    friend class Mixer;
    Mix_Chunk* _chunk;
    double _lengthMs;
};

class SoundChannel {
public:
    // Where the running play is, in milliseconds from the sound's start.
    double position() const;
    bool playing() const { return _slot >= 0; }
    // Ends at once; the finish callback does not run.
    void stop();
    double volume() const { return _transform.volume; }
    double pan() const { return _transform.pan; }
    void setVolume(double v);
    void setPan(double p);
    const SoundTransform& transform() const { return _transform; }
    void setTransform(const SoundTransform& t);
    // Runs on the main thread, from Mixer::update, when the last play has ended.
    void onComplete(std::function<void()> fn) { _onComplete = std::move(fn); }

private:
    friend class Mixer;
    friend class Sound;
    void apply();
    std::shared_ptr<Sound> _sound;
    int _slot = -1;
    double _lengthMs = 0;
    double _start = 0, _end = 0, _stoppedAt = 0;  // seconds on the clock
    SoundTransform _transform;
    std::function<void()> _onComplete;
};

// The one mixer of the program. It opens on first use; without a usable device it falls
// back to the dummy driver so that sounds still load and channels still end on time.
class Mixer {
public:
    static bool open(std::string* error = nullptr);
    static void close();  // stops every channel
    static bool isOpen();
    static constexpr int CHANNELS = 32;
    // The global volume: scales every channel, music included; 0 mutes everything.
    static double volume();
    static void setVolume(double v);
    // Ends the channels whose time is up and runs their finish callbacks. The host calls it
    // once per native frame.
    static void update();
    static int playingCount();
};

}  // namespace platform::audio
