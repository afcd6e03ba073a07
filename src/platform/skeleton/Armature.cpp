/*
 * Turns animation timelines into bone matrices, slot pictures and slot colours. Construction picks
 * each slot's displays, builds nested armatures recursively and takes a first pose. After that
 * advanceTime() moves the animation states, then the nested armatures, and ends in updatePose(),
 * which samples the states from oldest to newest and blends each over the result so far. Starting
 * an animation also poses at once, so the bones and slots match the state list before any time
 * passes. Every pose raises a version number that a display can compare.
 */
#include "platform/skeleton/Armature.hpp"

#include <cmath>
#include <numbers>

#include "platform/runtime/Trace.hpp"

namespace platform::skeleton {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Nested armatures one build may make; data that nests wider or deeper is cut there.
constexpr int kMaxNested = 64;
constexpr size_t kMaxStates = 8;
// Time summed from many steps lands a hair before a play's end; it counts as reached.
constexpr double kTimeEpsilon = 1e-9;

// What one animation adds to a bone: translation and angles are added to the setup,
// scales multiply it.
struct Offset {
    double x = 0, y = 0, rotate = 0, skew = 0, scX = 1, scY = 1;
};

// Turns the shorter way round: the difference is brought into (-180, 180] before weighting. From
// 350 to 10 the raw difference is -340, which becomes 20, so w = 0.5 gives 360 and not 180. The
// result is not wrapped back into one turn.
double lerpAngle(double from, double to, double w) {
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return from + d * w;
}

Offset sampleBone(const AnimationData& anim, int bone, double frame) {
    Offset o;
    int t = anim.boneTimelineOf[bone];
    // A bone the animation does not touch gets the neutral offset, zeros and scales of 1, which
    // leaves its setup unchanged. The same holds below for each empty timeline.
    if (t < 0) return o;
    const BoneTimeline& tl = anim.boneTimelines[t];
    double v[2];
    if (!tl.translate.empty()) tl.translate.sample(frame, v), o.x = v[0], o.y = v[1];
    if (!tl.rotate.empty()) tl.rotate.sample(frame, v), o.rotate = v[0], o.skew = v[1];
    if (!tl.scale.empty()) tl.scale.sample(frame, v), o.scX = v[0], o.scY = v[1];
    return o;
}

}  // namespace

// skY turns the x axis and skX the y axis, so equal angles make a plain rotation. With both at 90
// and scales of 1 the result is a = 0, b = 1, c = -1, d = 0, which sends (1, 0) to (0, 1).
Matrix Matrix::fromTransform(const Transform& t) {
    Matrix m;
    double skX = t.skX * kDegToRad, skY = t.skY * kDegToRad;
    m.a = t.scX * std::cos(skY);
    m.b = t.scX * std::sin(skY);
    m.c = -t.scY * std::sin(skX);
    m.d = t.scY * std::cos(skX);
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

// The right operand is applied first, so a parent goes on the left and a child on the right. The
// child's translation passes through the parent's axes before the parent's own is added.
Matrix Matrix::operator*(const Matrix& l) const {
    Matrix m;
    m.a = a * l.a + c * l.b;
    m.b = b * l.a + d * l.b;
    m.c = a * l.c + c * l.d;
    m.d = b * l.c + d * l.d;
    m.tx = a * l.tx + c * l.ty + tx;
    m.ty = b * l.tx + d * l.ty + ty;
    return m;
}

const DisplayData* Slot::display() const {
    if (!displays || displayIndex < 0 || displayIndex >= static_cast<int>(displays->size())) return nullptr;
    return &(*displays)[displayIndex];
}

Armature* Slot::childArmature() const {
    if (displayIndex < 0 || displayIndex >= static_cast<int>(children.size())) return nullptr;
    return children[displayIndex].get();
}

Matrix Slot::displayMatrix(const Bone& bone) const {
    const DisplayData* d = display();
    // With nothing shown the bone's own matrix is returned, so callers get a usable place either
    // way.
    return d ? bone.world * Matrix::fromTransform(d->transform) : bone.world;
}

// ---------------------------------------------------------------------------------------

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> keep, const AnimationData& data,
                               int playTimes, double fadeTime)
    : _keep(std::move(keep)),
      _data(&data),
      _playTimes(playTimes < 0 ? data.playTimes : playTimes),
      _fadeTime(fadeTime) {}

// An endless state, with a play count of 0, never completes. Two plays of 0.5 seconds complete at
// 1.0, less the epsilon; a finite animation of zero length is complete at once.
bool AnimationState::isCompleted() const {
    return _playTimes > 0 && _time + kTimeEpsilon >= totalTime() * _playTimes;
}

double AnimationState::currentTime() const {
    double total = totalTime();
    if (total <= 0) return 0;
    // A completed state holds its last moment. Without this check the remainder would wrap to 0
    // and the pose would jump back to the start.
    if (isCompleted()) return total;
    // An endless 2-second animation at time 5 is 1 second into its play. A remainder within the
    // epsilon of the end counts as the start of the next play.
    double t = std::fmod(_time, total);
    return t + kTimeEpsilon >= total ? 0 : t;
}

int AnimationState::currentPlayTimes() const {
    double total = totalTime();
    // A play without length cannot be divided by, so a finite count is reported as finished and an
    // endless one as 0.
    if (total <= 0) return _playTimes > 0 ? _playTimes : 0;
    // At time 5 with 2-second plays this is 2.5, cut to 2 finished plays. The cap keeps a very
    // long run within the range of int.
    int n = static_cast<int>(std::min((_time + kTimeEpsilon) / total, 2e9));
    return _playTimes > 0 ? std::min(n, _playTimes) : n;
}

// ---------------------------------------------------------------------------------------

const std::vector<std::string>& Animation::animationNames() const {
    return _owner.data().animationNames;
}

bool Animation::hasAnimation(std::string_view name) const {
    return _owner.data().animation(name) != nullptr;
}

std::shared_ptr<AnimationState> Animation::play(std::string_view name, int playTimes) {
    return fadeIn(name, 0, playTimes);
}

Animation::Animation(Armature& owner) : _owner(owner) {
    _states.reserve(kMaxStates);
    // retire() uses this capacity as its limit, so the spare list never grows past what is
    // reserved here.
    _spare.reserve(kMaxStates + 1);
}

std::shared_ptr<AnimationState> Animation::makeState(const AnimationData& data, int playTimes,
                                                     double fadeTime) {
    for (size_t i = 0; i < _spare.size(); ++i) {
        // A count of 1 means only the spare list holds the state. One still held by _last or by a
        // caller must be left alone, or it would restart as a different animation under its
        // holder.
        if (_spare[i].use_count() != 1) continue;
        auto state = std::move(_spare[i]);
        // Order does not matter among spares, so the last one fills the gap.
        _spare[i] = std::move(_spare.back());
        _spare.pop_back();
        *state = AnimationState(_owner._set, data, playTimes, fadeTime);
        return state;
    }
    return std::make_shared<AnimationState>(_owner._set, data, playTimes, fadeTime);
}

// When the list is full the pointer is left where it was, and the caller's clear() or erase()
// releases it.
void Animation::retire(std::shared_ptr<AnimationState>&& state) {
    if (_spare.size() < _spare.capacity()) _spare.push_back(std::move(state));
}

std::shared_ptr<AnimationState> Animation::fadeIn(std::string_view name, double fadeTime, int playTimes) {
    const AnimationData* data = _owner.data().animation(name);
    // The lookup comes before any change, so an unknown name leaves the running blend untouched.
    if (!data) return nullptr;
    if (fadeTime < 0) fadeTime = data->fadeInTime;
    auto state = makeState(*data, playTimes, fadeTime);
    // A state without a fade has full weight from the start and would hide all older ones, so they
    // leave now.
    if (fadeTime <= 0) {
        for (auto& s : _states) retire(std::move(s));
        _states.clear();
    }
    // Fades started faster than they finish would pile up; the oldest are already mostly hidden.
    if (_states.size() >= kMaxStates) {
        retire(std::move(_states.front()));
        _states.erase(_states.begin());
    }
    _states.push_back(state);
    _last = state;
    _playing = true;
    // Poses now so that the new animation shows before the next advance; with a fade, its weight
    // is still 0 and the old pose stays.
    _owner.updatePose();
    return state;
}

bool Animation::isPlaying() const {
    // _playing starts out true, so _last is what makes this false before the first animation.
    return _playing && _last && !_last->isCompleted();
}

bool Animation::isCompleted() const {
    return _last && _last->isCompleted();
}

const std::string& Animation::lastAnimationName() const {
    static const std::string none;
    return _last ? _last->name() : none;
}

void Animation::advance(double dt) {
    if (!_playing || _states.empty()) return;
    // Older states keep moving during a cross-fade, so the pose being faded out does not freeze.
    for (auto& s : _states) {
        s->_time += dt;
        s->_fadeElapsed += dt;
    }
    // A state that has fully faded in hides everything under it.
    for (size_t i = _states.size(); i-- > 1;) {
        // Searches from the newest down to index 1, since index 0 has nothing under it. With
        // weights 1, 1 and 0.4 the match is index 1, and only index 0 is dropped.
        if (_states[i]->fadeWeight() >= 1) {
            for (size_t j = 0; j < i; ++j) retire(std::move(_states[j]));
            _states.erase(_states.begin(), _states.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------

Armature::Armature(std::shared_ptr<const SkeletonData> set, const ArmatureData& data,
                   std::shared_ptr<const SkeletonData> skinSet, const ArmatureData* skinOwner,
                   const SkinData* skin)
    : _set(std::move(set)), _skinSet(std::move(skinSet)), _data(&data), _animation(*this) {
    // One budget is passed by reference through the whole tree, so the limit counts all nested
    // armatures together and not those of each level.
    Nesting nesting{{}, kMaxNested};
    build(skinOwner, skin, nesting);
}

Armature::Armature(std::shared_ptr<const SkeletonData> set, const ArmatureData& data, Nesting& nesting)
    : _set(std::move(set)), _data(&data), _animation(*this) {
    build(nullptr, nullptr, nesting);
}

void Armature::build(const ArmatureData* skinOwner, const SkinData* other, Nesting& nesting) {
    const ArmatureData& data = *_data;
    nesting.chain.push_back(&data);
    _bones.resize(data.bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) _bones[i].data = &data.bones[i];
    _slots.resize(data.slots.size());
    const SkinData* own = data.defaultSkin();
    // Slots are matched by name through the skin's owner, so a skin without its owner cannot be
    // used.
    if (!skinOwner) other = nullptr;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.data = &data.slots[i];
        bool borrowed = false;
        if (other) {
            // The two armatures may order their slots differently, hence the lookup by name. A
            // missing slot or an empty display list falls back to the default skin.
            int j = skinOwner->slotIndex(s.data->name);
            if (j >= 0 && !other->displays[j].empty()) s.displays = &other->displays[j], borrowed = true;
        }
        if (!s.displays && own) s.displays = &own->displays[i];
        if (!s.displays) continue;
        // Nested armatures come from the data set of the skin that names them.
        const auto& keep = borrowed && _skinSet ? _skinSet : _set;
        const SkeletonData* from = keep.get();
        s.source = from;
        // Sized like the displays so that one index serves both lists; entries that are not
        // armatures stay null.
        s.children.resize(s.displays->size());
        for (size_t k = 0; k < s.displays->size(); ++k) {
            const DisplayData& d = (*s.displays)[k];
            if (d.type != DisplayData::Type::Armature) continue;
            const ArmatureData* child = from ? from->armature(d.path) : nullptr;
            if (!child) {
                runtime::trace("skeleton " + data.name + ": slot " + s.data->name + " nests no armature " +
                               d.path);
                continue;
            }
            // Only the armatures being built around this one are compared. A inside B inside A is
            // cut, while the same armature in two sibling slots is allowed.
            if (std::find(nesting.chain.begin(), nesting.chain.end(), child) != nesting.chain.end()) {
                runtime::trace("skeleton " + data.name + ": " + d.path + " would nest inside itself");
                continue;
            }
            if (nesting.budget <= 0) {
                runtime::trace("skeleton " + data.name + ": too many nested armatures at " + d.path);
                continue;
            }
            // Taken before the child is built, because the child's own build draws on the same
            // budget.
            --nesting.budget;
            // This constructor is private, out of reach of make_shared. Passing keep makes the
            // child hold the data set its definition lives in.
            s.children[k] = std::shared_ptr<Armature>(new Armature(keep, *child, nesting));
            // Nested armatures have no owner to choose for them: they run their default action.
            if (!child->defaultAnimation.empty()) s.children[k]->animation().play(child->defaultAnimation);
        }
    }
    // Leaves the chain so that later siblings may nest this armature too.
    nesting.chain.pop_back();
    updatePose();
}

Bone* Armature::bone(std::string_view name) {
    int i = _data->boneIndex(name);
    return i < 0 ? nullptr : &_bones[i];
}

Slot* Armature::slot(std::string_view name) {
    int i = _data->slotIndex(name);
    return i < 0 ? nullptr : &_slots[i];
}

void Armature::advanceTime(double dt) {
    // Stopping the animation also freezes the nested armatures, since they are advanced only from
    // here.
    if (!_animation._playing) return;
    _animation.advance(dt);
    for (Slot& s : _slots)
        for (auto& c : s.children)
            if (c) c->advanceTime(dt);
    updatePose();
}

void Armature::updatePose() {
    const auto& states = _animation._states;
    for (size_t b = 0; b < _bones.size(); ++b) {
        // Each newer state blends over what the older ones made, by how far it has faded in.
        Offset off;
        for (const auto& s : states) {
            // Timelines are sampled in frames: 0.5 seconds at 24 frames per second is frame 12.
            Offset t = sampleBone(s->data(), static_cast<int>(b), s->currentTime() * s->data().frameRate);
            double w = s->fadeWeight();
            if (w >= 1) {
                // Full weight replaces the blend so far, which is what lets advance() drop the
                // states beneath without a visible change.
                off = t;
                continue;
            }
            // Moves the blend towards the new state: from 10 to 30 at w = 0.25 gives 15. A first
            // state still fading in blends from the neutral offset, that is, from the setup pose.
            off.x += (t.x - off.x) * w;
            off.y += (t.y - off.y) * w;
            off.rotate = lerpAngle(off.rotate, t.rotate, w);
            off.skew = lerpAngle(off.skew, t.skew, w);
            off.scX += (t.scX - off.scX) * w;
            off.scY += (t.scY - off.scY) * w;
        }
        const Transform& setup = _bones[b].data->transform;
        Transform& p = _bones[b].pose;
        p.x = setup.x + off.x;
        p.y = setup.y + off.y;
        // Rotation turns both axes alike; skew is added to the y axis alone.
        p.skY = setup.skY + off.rotate;
        p.skX = setup.skX + off.rotate + off.skew;
        p.scX = setup.scX * off.scX;
        p.scY = setup.scY * off.scY;
    }
    for (int b : _data->boneOrder) {
        Bone& bone = _bones[b];
        Matrix local = Matrix::fromTransform(bone.pose);
        // Reads the parent's finished matrix, so boneOrder has to list every parent before its
        // children. A negative parent marks a root.
        bone.world = bone.data->parent >= 0 ? _bones[bone.data->parent].world * local : local;
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        // Starts from the setup values, which stand when no state is active.
        slot.displayIndex = slot.data->displayIndex;
        slot.color = slot.data->color;
        for (const auto& s : states) {
            const AnimationData& a = s->data();
            int t = a.slotTimelineOf[i];
            const SlotTimeline* tl = t >= 0 ? &a.slotTimelines[t] : nullptr;
            double frame = s->currentTime() * a.frameRate;
            // The newest state decides what is shown: a cross-fade switches pictures at once.
            double shown = slot.data->displayIndex;
            if (tl && !tl->display.empty()) tl->display.sample(frame, &shown);
            // A state without a display timeline puts the setup picture back, even over one an
            // older state chose.
            slot.displayIndex = static_cast<int>(shown);
            ColorTransform target = slot.data->color;
            if (tl && !tl->color.empty()) {
                double v[8];
                tl->color.sample(frame, v);
                target = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
            }
            double w = s->fadeWeight();
            if (w >= 1) {
                slot.color = target;
                continue;
            }
            // Colours do fade, multipliers and offsets alike, each from the value the older states
            // left.
            ColorTransform& c = slot.color;
            c.aM += (target.aM - c.aM) * w, c.rM += (target.rM - c.rM) * w;
            c.gM += (target.gM - c.gM) * w, c.bM += (target.bM - c.bM) * w;
            c.aO += (target.aO - c.aO) * w, c.rO += (target.rO - c.rO) * w;
            c.gO += (target.gO - c.gO) * w, c.bO += (target.bO - c.bO) * w;
        }
    }
    // Raised even if the new pose equals the old one; a display then only does an unneeded
    // refresh.
    ++_poseVersion;
}

}  // namespace platform::skeleton
