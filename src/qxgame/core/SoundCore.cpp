/*
 * Plays one background track and overlapping effects on channels started from DataCore sounds,
 * with both volume settings read from and written to the save. An effect must pass a mute check, a
 * pan check and a repeat list before it starts, and its finish callback lowers the running count.
 * updateSound has to be called regularly, because it alone empties the repeat list and moves the
 * fades on.
 */
#include "qxgame/core/SoundCore.hpp"

#include <algorithm>
#include <cmath>

#include "qxgame/core/DataCore.hpp"

namespace qxgame::core {

using platform::audio::Mixer;

void SoundCore::playBGSound(const std::string& target) {
    if (_bgChannel) {
        if (target == _currentBGSoundName) return;
        _bgChannel->stop();
        _bgChannel = nullptr;
    }
    _currentBGSoundName = target;
    // When no sound is found the name stays recorded without a channel, so asking again for the
    // same track retries the lookup.
    if (auto s = DataCore::getSound(target)) _bgChannel = s->play(99999);
    // Setting each volume to itself pushes the saved level onto the new channel and the mixer.
    bgvolume(bgvolume());
    volume(volume());
}

std::shared_ptr<platform::audio::SoundChannel> SoundCore::playEffect(const std::string& target,
                                                                     double balance, Condition ifFunc) {
    if (volume() == 0) return nullptr;
    double v = 1 - std::fabs(balance);
    if (v < 0) return nullptr;
    if (std::find(soundOld.begin(), soundOld.end(), target) != soundOld.end()) return nullptr;
    soundOld.push_back(target);
    auto s = DataCore::getSound(target);
    if (!s || s->length() == 0) return nullptr;
    auto ch = s->play(0, {v, balance});
    if (!ch) return nullptr;
    ++*_soundCount;
    // The weak count expires with the core, so the callback can tell whether self may still be
    // used.
    std::weak_ptr<int> count = _soundCount;
    SoundCore* self = this;
    ch->onComplete([count, self, ifFunc] {
        auto c = count.lock();
        if (!c) return;  // the core is gone
        if (ifFunc) std::erase_if(self->soundDic, [&](const Fading& f) { return f.condition == ifFunc; });
        --*c;
    });
    if (ifFunc) {
        std::erase_if(soundDic, [&](const Fading& f) { return f.condition == ifFunc; });
        soundDic.push_back({ifFunc, ch});
    }
    return ch;
}

void SoundCore::updateSound() {
    if (fps.due()) soundOld.clear();
    for (auto& f : soundDic) {
        // An effect at full volume fades to silence in about 20 calls.
        if ((*f.condition)() && f.channel->volume() > 0)
            f.channel->setVolume(std::max(0.0, f.channel->volume() - 0.05));
    }
}

void SoundCore::pan(double p) {
    if (!_bgChannel) return;
    _bgChannel->setTransform({std::max(0.0, 1 - std::fabs(p)), p});
}

double SoundCore::bgvolume() const {
    return DataCore::getNumber("bg_sound_volume", 1);
}

void SoundCore::bgvolume(double v) {
    DataCore::updateValue("bg_sound_volume", v);
    DataCore::save();
    if (_bgChannel) _bgChannel->setVolume(v);
}

double SoundCore::volume() const {
    return DataCore::getNumber("sound_volume", 1);
}

void SoundCore::volume(double v) {
    DataCore::updateValue("sound_volume", v);
    DataCore::save();
    Mixer::setVolume(volume());
}

}  // namespace qxgame::core
