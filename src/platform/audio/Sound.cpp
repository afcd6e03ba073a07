/*
 * Opens one SDL_mixer device for the program, decodes bytes into chunks and plays them on numbered
 * mixer slots. Sound::play puts a channel into a free slot of the shared state; that entry keeps
 * the channel, and through it the sound, alive until update, stop or close lets go. Ends are
 * worked out from the runtime clock, so slots are freed and finish callbacks run only as
 * Mixer::update is called.
 */
#include "platform/audio/Sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::audio {

namespace {

struct MixerState {
    std::atomic<bool> open = false;  // read by the loading thread before it decodes
    int frequency = 0, channels = 0, bytesPerSample = 0;
    // Kept here while the mixer is closed too; open() applies it.
    double volume = 1;
    // Which channel owns each mixer slot; a slot is only touched by its owner.
    std::array<std::shared_ptr<SoundChannel>, Mixer::CHANNELS> slots;
};

MixerState& state() {
    static MixerState s;
    return s;
}

// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, anything above 1 gives 128. NaN fails the
// comparison and is silent.
int toMixVolume(double v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}

double now() {
    return runtime::clock().now();
}

}  // namespace

bool Mixer::open(std::string* error) {
    auto& s = state();
    if (s.open) return true;
    auto tryOpen = [](const char* driver) {
        if (driver) {
            // SDL reads the driver hint when the audio subsystem starts, so it has to be shut down
            // before the hint can take effect.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    };
    if (!tryOpen(nullptr)) {
        runtime::trace(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
        if (!tryOpen("dummy")) {
            if (error) *error = std::string("cannot open the mixer: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(CHANNELS);
    Uint16 format = 0;
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    // Set after the format fields, so a thread that sees it true also sees them filled in.
    s.open = true;
    Mix_MasterVolume(toMixVolume(s.volume));
    return true;
}

bool Mixer::isOpen() {
    return state().open;
}

void Mixer::close() {
    auto& s = state();
    if (!s.open) return;
    for (auto& slot : s.slots) {
        if (slot) {
            // Callers may still hold the channel: with its slot at -1, their later calls leave the
            // mixer alone. Finish callbacks do not run on close.
            slot->_slot = -1;
            slot->_stoppedAt = now();
            slot->_sound.reset();
        }
        slot.reset();
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

double Mixer::volume() {
    return state().volume;
}

void Mixer::setVolume(double v) {
    auto& s = state();
    s.volume = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    if (s.open) Mix_MasterVolume(toMixVolume(s.volume));
}

int Mixer::playingCount() {
    auto& s = state();
    return static_cast<int>(
        std::count_if(s.slots.begin(), s.slots.end(), [](auto& c) { return c != nullptr; }));
}

void Mixer::update() {
    auto& s = state();
    double t = now();
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (int i = 0; i < CHANNELS; ++i) {
        auto& c = s.slots[i];
        if (c && t >= c->_end) {
            Mix_HaltChannel(i);
            c->_slot = -1;
            // The planned end, not the time of this call, so position() does not depend on how
            // late update() comes.
            c->_stoppedAt = c->_end;
            ended.push_back(std::move(c));
            c.reset();
        }
    }
    // Callbacks last: they may start new sounds in the slots just freed.
    for (auto& c : ended) {
        // The local list keeps the channel alive during its callback, even when nobody else holds
        // it.
        c->_sound.reset();
        if (auto fn = std::move(c->_onComplete)) fn();
    }
}

// The signatures of the formats the mixer decodes; anything else is not worth its guesses.
static bool looksLikeSound(std::string_view b) {
    auto starts = [&](std::string_view magic, size_t at = 0) { return b.substr(at, magic.size()) == magic; };
    if ((starts("RIFF") && starts("WAVE", 8)) || (starts("FORM") && (starts("AIFF", 8) || starts("AIFC", 8))))
        return true;
    if (starts("OggS") || starts("fLaC") || starts("ID3") || starts("Creative Voice File")) return true;
    // A bare MPEG audio frame: eleven set bits of frame sync.
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
           (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

std::shared_ptr<Sound> Sound::decode(std::string_view bytes, std::string* error, std::string_view name) {
    // Checked before the mixer is opened, so bytes of another kind never start the audio device.
    if (!looksLikeSound(bytes)) {
        if (error) *error = "not a sound file: " + std::string(name);
        return nullptr;
    }
    if (!Mixer::open(error)) return nullptr;
    // This reads the caller's bytes in place; the decoding is finished before they can go away.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The mixer does not always free its source when the bytes are no sound; we close it.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        if (error) *error = "cannot decode the sound " + std::string(name) + ": " + Mix_GetError();
        return nullptr;
    }
    auto& s = state();
    double frameBytes = static_cast<double>(s.channels * s.bytesPerSample);
    // The chunk is already in the mixer's output format. At 44100 Hz, 16-bit stereo, a frame takes
    // 4 bytes, so 176400 bytes last 1000 ms.
    double ms = frameBytes > 0 && s.frequency > 0 ? chunk->alen / frameBytes / s.frequency * 1000.0 : 0;
    // The constructor is private, out of reach for make_shared.
    return std::shared_ptr<Sound>(new Sound(chunk, ms));
}

Sound::~Sound() {
    Mix_FreeChunk(_chunk);
}

std::shared_ptr<SoundChannel> Sound::play(int loops, SoundTransform transform) {
    auto& s = state();
    if (!s.open) return nullptr;
    int slot = -1;
    for (int i = 0; i < Mixer::CHANNELS && slot < 0; ++i)
        if (!s.slots[i]) slot = i;
    if (slot < 0) return nullptr;
    // The mixer takes -1 as repeat for ever, which the end time below could not express; negative
    // values play once.
    loops = std::max(loops, 0);
    if (Mix_PlayChannel(slot, _chunk, loops) < 0) {
        runtime::trace(std::string("audio: cannot play: ") + Mix_GetError());
        return nullptr;
    }
    auto c = std::make_shared<SoundChannel>();
    c->_sound = shared_from_this();
    c->_lengthMs = _lengthMs;
    c->_slot = slot;
    c->_start = now();
    // A 500 ms sound with loops 2, started at 10 s, ends at 11.5 s. The cast comes before the
    // addition so that the largest int does not overflow.
    c->_end = c->_start + _lengthMs / 1000.0 * (static_cast<double>(loops) + 1);
    c->_transform = transform;
    // Needs _slot set. A mixer slot keeps the volume of its last user, so it is written for each
    // play.
    c->apply();
    s.slots[slot] = c;
    return c;
}

double SoundChannel::position() const {
    double len = _lengthMs;
    double t = (playing() ? now() : _stoppedAt) - _start;
    if (!(len > 0)) return 0;
    double ms = t * 1000.0;
    // A channel that ran to its end stands at the end, not back at the start.
    if (!playing() && ms >= len) return len;
    // Time wraps at each repeat: 1200 ms into a looping 500 ms sound is position 200.
    return std::fmod(std::max(ms, 0.0), len);
}

void SoundChannel::stop() {
    if (_slot < 0) return;
    // Remember where it stood, within the play that was running.
    double pos = position();
    _stoppedAt = now();
    // Shifts the start so that position() still gives this place after the stop. A 500 ms sound
    // stopped after 1200 ms stands at 200; with the old start, 1200 would count as past the end
    // and read 500.
    _start = _stoppedAt - pos / 1000.0;
    Mix_HaltChannel(_slot);
    int slot = _slot;
    _slot = -1;
    _sound.reset();
    _onComplete = nullptr;
    state().slots[slot].reset();  // may drop the last reference to this channel: last
}

void SoundChannel::setVolume(double v) {
    _transform.volume = v;
    apply();
}

void SoundChannel::setPan(double p) {
    _transform.pan = p;
    apply();
}

void SoundChannel::setTransform(const SoundTransform& t) {
    _transform = t;
    apply();
}

void SoundChannel::apply() {
    // Without a slot the setting is only stored; the old slot may belong to another channel by
    // now.
    if (_slot < 0) return;
    Mix_Volume(_slot, toMixVolume(_transform.volume));
    double p = std::isfinite(_transform.pan) ? std::clamp(_transform.pan, -1.0, 1.0) : 0.0;
    // Panning only ever takes away from the far side.
    auto gain = [](double g) { return static_cast<Uint8>(std::lround(std::clamp(g, 0.0, 1.0) * 255)); };
    // Pan 0.5 gives left 128 and right 255, as the right gain of 1.5 is clamped to 1.
    Mix_SetPanning(_slot, gain(1 - p), gain(1 + p));
}

}  // namespace platform::audio
