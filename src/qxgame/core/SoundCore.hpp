#pragma once
// Music on one looping channel and sound effects with pan, per-tick de-duplication, fades that
// run while a caller's condition holds, and two volumes kept in the save.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Limiter.hpp"
#include "platform/audio/Sound.hpp"

namespace qxgame::core {

class SoundCore {
public:
    using Condition = std::shared_ptr<std::function<bool()>>;

    SoundCore() : fps(6) {}
    platform::anim::Limiter fps;

    void playBGSound(const std::string& target);
    std::shared_ptr<platform::audio::SoundChannel> playEffect(const std::string& target, double balance = 0,
                                                              Condition ifFunc = nullptr);
    void updateSound();
    int playSoundCount() const { return *_soundCount; }
    void pan(double p);
    double bgvolume() const;
    void bgvolume(double v);
    double volume() const;
    void volume(double v);
    const std::string& currentBGSoundName() const { return _currentBGSoundName; }
    const std::shared_ptr<platform::audio::SoundChannel>& bgChannel() const { return _bgChannel; }

private:
    std::shared_ptr<platform::audio::SoundChannel> _bgChannel;
    std::string _currentBGSoundName;
    std::vector<std::string> soundOld;
    struct Fading {
        Condition condition;
        std::shared_ptr<platform::audio::SoundChannel> channel;
    };
    std::vector<Fading> soundDic;
    // Shared with the finish callbacks, which may outlive the core.
    std::shared_ptr<int> _soundCount = std::make_shared<int>(0);
};

}  // namespace qxgame::core
