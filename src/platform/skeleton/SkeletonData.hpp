#pragma once
// Parsed skeleton and atlas data: what the JSON pair of a data set holds, read once and
// shared by every armature built from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Json.hpp"

namespace platform::skeleton {

using Json = runtime::Json;

// Angles in degrees; the format gives rotation as skew (skX == skY for a plain rotation).
struct Transform {
    double x = 0, y = 0, skX = 0, skY = 0, scX = 1, scY = 1;
};

// Multipliers 0..1 (the files give percent), offsets 0..255.
struct ColorTransform {
    double aM = 1, rM = 1, gM = 1, bM = 1;
    double aO = 0, rO = 0, gO = 0, bO = 0;
    bool operator==(const ColorTransform&) const = default;
};

// The easing of a tween from one key frame to the next.
struct Curve {
    enum class Kind : uint8_t { Hold, Linear, Ease, Bezier };
    Kind kind = Kind::Hold;
    double ease = 0;                        // -1 (slow start) .. 1 (slow end)
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;  // control points of a cubic from (0,0) to (1,1)
    // Progress 0..1 through the tween -> weight of the next frame's value.
    double apply(double t) const;
};

// Key frames of N values each. Positions and durations count frames of the armature's rate.
struct Timeline {
    struct Frame {
        double position = 0;
        double duration = 0;
        Curve curve;
    };
    int stride = 0;
    std::vector<Frame> frames;
    std::vector<double> values;  // frames.size() * stride
    bool empty() const { return frames.empty(); }
    // Writes stride values at a frame position (clamped to the timeline).
    void sample(double position, double* out) const;
    // Index of the key frame in effect at a position.
    size_t frameAt(double position) const;
};

struct BoneTimeline {
    Timeline translate;  // x, y added to the setup
    Timeline rotate;     // rotate, skew (degrees) added to the setup
    Timeline scale;      // x, y multiplying the setup
};

struct SlotTimeline {
    Timeline display;  // display index, held
    Timeline color;    // ColorTransform fields in declaration order
};

struct AnimationData {
    std::string name;
    double duration = 0;  // frames
    double frameRate = 24;
    int playTimes = 1;  // 0 loops forever
    double fadeInTime = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<int> boneTimelineOf;  // per bone of the armature: index into boneTimelines or -1
    std::vector<SlotTimeline> slotTimelines;
    std::vector<int> slotTimelineOf;  // per slot
    double totalTime() const { return frameRate > 0 ? duration / frameRate : 0; }
};

struct BoneData {
    std::string name;
    int parent = -1;
    Transform transform;
};

struct SlotData {
    std::string name;
    int bone = -1;
    int displayIndex = 0;
    std::string blendMode;
    ColorTransform color;
};

struct DisplayData {
    enum class Type : uint8_t { Image, Armature, Unsupported };
    Type type = Type::Image;
    std::string name;
    std::string path;  // texture name: path when given, else name
    Transform transform;
    double pivotX = 0.5, pivotY = 0.5;
};

struct SkinData {
    std::string name;
    std::vector<std::vector<DisplayData>> displays;  // per slot of the armature
};

struct SkeletonData;

struct ArmatureData {
    std::string name;
    double frameRate = 24;
    std::vector<BoneData> bones;
    std::vector<int> boneOrder;  // parents before children
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // the first is the default
    std::vector<AnimationData> animations;
    std::vector<std::string> animationNames;
    std::string defaultAnimation;  // from defaultActions; empty when none
    Json raw;                      // the armature's JSON as read, for fields callers read themselves
    SkeletonData* owner = nullptr;

    int boneIndex(std::string_view n) const;
    int slotIndex(std::string_view n) const;
    const AnimationData* animation(std::string_view n) const;
    const SkinData* defaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
};

struct SkeletonData {
    std::string name;
    std::string version;
    double frameRate = 24;
    std::vector<std::unique_ptr<ArmatureData>> armatures;
    const ArmatureData* armature(std::string_view n) const;
};

// Bad input is logged (trace) with where it was found and skipped; what is sound is kept.
// A document without armatures or name still parses; the caller decides whether it is of use.
std::shared_ptr<SkeletonData> parseSkeletonData(const Json& json);

struct SubTextureData {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
    // Trimmed pictures: where the region sits inside its untrimmed frame; frameWidth 0 = untrimmed.
    double frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
    bool rotated = false;
};

struct TextureAtlasData {
    std::string name;
    std::string imagePath;
    double width = 0, height = 0;
    std::vector<SubTextureData> subTextures;
    const SubTextureData* subTexture(std::string_view n) const;
};

std::shared_ptr<TextureAtlasData> parseTextureAtlasData(const Json& json);

}  // namespace platform::skeleton
