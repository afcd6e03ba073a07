#pragma once
// The posing half of an armature: bones, slots and the animations that move them. Knows
// nothing of drawing; the armature display reads its slots after every advance.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.hpp"

namespace platform::skeleton {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Matrix fromTransform(const Transform& t);
    Matrix operator*(const Matrix& local) const;
    void apply(double x, double y, double& outX, double& outY) const {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }
};

class Armature;

struct Bone {
    const BoneData* data = nullptr;
    Transform pose;  // setup plus what the animations add this frame
    Matrix world;    // in the armature's space
};

struct Slot {
    const SlotData* data = nullptr;
    int displayIndex = 0;  // -1 hides
    ColorTransform color;
    const std::vector<DisplayData>* displays = nullptr;  // of the skin it was built with
    const SkeletonData* source = nullptr;                // the data set those displays belong to
    std::vector<std::shared_ptr<Armature>> children;     // per display: the nested armature, or null
    // The display shown now, or null when hidden or out of range.
    const DisplayData* display() const;
    Armature* childArmature() const;
    // Where the shown display's origin sits, in the armature's space.
    Matrix displayMatrix(const Bone& bone) const;
};

class AnimationState {
public:
    // `keep` is the data set the animation belongs to: a state outlives its armature safely.
    AnimationState(std::shared_ptr<const SkeletonData> keep, const AnimationData& data, int playTimes,
                   double fadeTime);
    const std::string& name() const { return _data->name; }
    const AnimationData& data() const { return *_data; }
    double totalTime() const { return _data->totalTime(); }  // seconds of one play
    int playTimes() const { return _playTimes; }
    // Seconds into the current play; the end of the last play once completed.
    double currentTime() const;
    int currentPlayTimes() const;  // plays finished
    bool isCompleted() const;
    // 0..1: how far the cross-fade into this state has gone.
    double fadeWeight() const { return _fadeTime <= 0 ? 1 : std::min(1.0, _fadeElapsed / _fadeTime); }

private:
    friend class Animation;
    std::shared_ptr<const SkeletonData> _keep;
    const AnimationData* _data;
    int _playTimes;
    double _time = 0;
    double _fadeTime;
    double _fadeElapsed = 0;
};

class Animation {
public:
    explicit Animation(Armature& owner);
    const std::vector<std::string>& animationNames() const;
    bool hasAnimation(std::string_view name) const;
    // playTimes < 0 takes the animation's own count; 0 loops forever. An unknown name changes
    // nothing and gives null.
    std::shared_ptr<AnimationState> play(std::string_view name, int playTimes = -1);
    // Blends from the current pose into the animation over fadeTime seconds (< 0: the
    // animation's own fade-in time).
    std::shared_ptr<AnimationState> fadeIn(std::string_view name, double fadeTime = -1, int playTimes = -1);
    void stop() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const;
    bool isCompleted() const;
    // The state started last and its name ("" before any).
    const std::shared_ptr<AnimationState>& lastAnimationState() const { return _last; }
    const std::string& lastAnimationName() const;

private:
    friend class Armature;
    void advance(double dt);
    // A spent state nobody else holds is started again in place: switching animations
    // allocates nothing once an armature has played a few.
    std::shared_ptr<AnimationState> makeState(const AnimationData& data, int playTimes, double fadeTime);
    void retire(std::shared_ptr<AnimationState>&& state);
    Armature& _owner;
    std::vector<std::shared_ptr<AnimationState>> _states;  // oldest first; newer ones fade over older
    std::vector<std::shared_ptr<AnimationState>> _spare;   // left the blend; reused when unshared
    std::shared_ptr<AnimationState> _last;
    bool _playing = true;
};

class Armature {
public:
    // Displays come from `skin` (a skin of skinOwner, an armature of skinSet) for the slots it
    // names, else from this armature's default skin. `data` must belong to `set`; the
    // armature keeps both sets alive.
    Armature(std::shared_ptr<const SkeletonData> set, const ArmatureData& data,
             std::shared_ptr<const SkeletonData> skinSet = nullptr, const ArmatureData* skinOwner = nullptr,
             const SkinData* skin = nullptr);
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    const ArmatureData& data() const { return *_data; }
    const SkeletonData& skeletonData() const { return *_set; }
    const std::string& name() const { return _data->name; }
    Animation& animation() { return _animation; }
    const Animation& animation() const { return _animation; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    Bone* bone(std::string_view name);
    Slot* slot(std::string_view name);

    // Moves the animations on by dt seconds and poses bones, slots and nested armatures.
    void advanceTime(double dt);
    // Poses from the animations' current times without moving them.
    void updatePose();
    // Bumped by every pose change, so that a display can skip unchanged frames.
    uint64_t poseVersion() const { return _poseVersion; }

private:
    friend class Animation;
    // What the armatures being built around a nested one are, and how many more may be built.
    struct Nesting {
        std::vector<const ArmatureData*> chain;
        int budget;
    };
    Armature(std::shared_ptr<const SkeletonData> set, const ArmatureData& data, Nesting& nesting);
    void build(const ArmatureData* skinOwner, const SkinData* skin, Nesting& nesting);
    std::shared_ptr<const SkeletonData> _set;
    std::shared_ptr<const SkeletonData> _skinSet;
    const ArmatureData* _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    Animation _animation;
    uint64_t _poseVersion = 0;
};

}  // namespace platform::skeleton
