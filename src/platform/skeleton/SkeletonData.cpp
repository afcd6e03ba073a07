/*
 * Turns the JSON of a skeleton document or texture atlas into typed data, and evaluates the
 * key-frame timelines in it. parseSkeletonData hands armatures to readArmature, which resolves
 * names to indices in the order bones, slots, skins, animations, because later parts refer to
 * earlier ones. The small readers (num, whole, str, list) put a fallback in place of a missing or
 * mistyped field, so reading goes on past bad input. Timelines are stored with running positions
 * and unwrapped angles, which lets Timeline::sample find its frame by binary search and blend
 * plainly, weighted by Curve::apply.
 */
#include "platform/skeleton/SkeletonData.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Trace.hpp"

namespace platform::skeleton {

namespace {

// Accumulated time steps land a hair before a frame boundary; a frame counts as reached
// within this many frames of it.
constexpr double kFrameEpsilon = 1e-6;

void warn(const std::string& where, const std::string& what) {
    runtime::trace("skeleton " + where + ": " + what);
}

// A number written as a string is not converted: "5" yields the fallback just as a missing key
// does. Non-finite values are turned away here too, so callers can compare and clamp the result
// without a NaN check.
double num(const Json& j, const char* key, double fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

// Whole numbers from outside data, clamped before the cast so that no value is out of range.
int whole(const Json& j, const char* key, int fallback, int lo = -1000000, int hi = 1000000) {
    // The fraction is cut toward zero, so 2.9 reads as 2 and -2.9 as -2; 1e12 comes out as 1000000
    // with the default limits. The fallback passes through the same clamp.
    return static_cast<int>(std::clamp(std::trunc(num(j, key, fallback)), double(lo), double(hi)));
}

std::string str(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into j, or to one shared empty array, so j must outlive the result. Loops
// over an absent or mistyped list simply run zero times.
const Json& list(const Json& j, const char* key) {
    static const Json empty = Json::array();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

// Scale falls back to 1 and the rest to 0, so an empty object reads as the identity transform.
Transform readTransform(const Json& j) {
    Transform t;
    t.x = num(j, "x", 0);
    t.y = num(j, "y", 0);
    t.skX = num(j, "skX", 0);
    t.skY = num(j, "skY", 0);
    t.scX = num(j, "scX", 1);
    t.scY = num(j, "scY", 1);
    return t;
}

// Multipliers arrive as percent and are divided here, so aM 50 becomes 0.5 and an absent one
// becomes 1. Offsets are taken over unscaled.
ColorTransform readColor(const Json& j) {
    ColorTransform c;
    c.aM = num(j, "aM", 100) / 100;
    c.rM = num(j, "rM", 100) / 100;
    c.gM = num(j, "gM", 100) / 100;
    c.bM = num(j, "bM", 100) / 100;
    c.aO = num(j, "aO", 0);
    c.rO = num(j, "rO", 0);
    c.gO = num(j, "gO", 0);
    c.bO = num(j, "bO", 0);
    return c;
}

// A usable "curve" array wins over "tweenEasing"; with neither, the frame keeps the default Hold
// and its value stays put until the next key.
Curve readCurve(const Json& frame) {
    Curve c;
    if (!frame.is_object()) return c;
    auto cv = frame.find("curve");
    // Only the first four numbers are read. An array that is too short, or has a non-number among
    // those four, falls through to tweenEasing.
    if (cv != frame.end() && cv->is_array() && cv->size() >= 4 &&
        std::all_of(cv->begin(), cv->begin() + 4, [](const Json& v) { return v.is_number(); })) {
        c.kind = Curve::Kind::Bezier;
        // The x controls are held to 0..1 because Curve::apply needs x to rise steadily to invert
        // it. The y controls are left free, so a curve may overshoot its end value and come back.
        c.x1 = std::clamp((*cv)[0].get<double>(), 0.0, 1.0);
        c.y1 = (*cv)[1].get<double>();
        c.x2 = std::clamp((*cv)[2].get<double>(), 0.0, 1.0);
        c.y2 = (*cv)[3].get<double>();
        return c;
    }
    auto te = frame.find("tweenEasing");
    if (te == frame.end() || !te->is_number()) return c;  // absent or null: hold
    double e = te->get<double>();
    if (!std::isfinite(e)) return c;
    // Zero means an even tween, unlike an absent or null easing, which means no tween at all.
    if (e == 0) {
        c.kind = Curve::Kind::Linear;
    } else {
        c.kind = Curve::Kind::Ease;
        // Beyond -1..1 the quadratic in Curve::apply would leave the 0..1 range near one end; a
        // value of 2 is used as 1.
        c.ease = std::clamp(e, -1.0, 1.0);
    }
    return c;
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign of its
// input, so both ends need a correction: 340 becomes -20, -340 becomes 20, and -180 becomes 180.
double normalizeAngle(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Rewrites an angle column so that plain interpolation turns the way the data asks:
// `clockwise` 0 takes the short way round, N > 0 turns clockwise through N - 1 extra whole
// turns, N < 0 the other way.
void unwrapAngles(Timeline& tl, int column, const std::vector<int>& clockwise) {
    for (size_t i = 1; i < tl.frames.size(); ++i) {
        // prev has already been rewritten by the step before, so turns add up along the column and
        // the frames must be walked in order. The turn from one key to the next is governed by the
        // earlier key's clockwise value, hence i - 1.
        double prev = tl.values[(i - 1) * tl.stride + column];
        double& cur = tl.values[i * tl.stride + column];
        int cw = clockwise.empty() ? 0 : clockwise[i - 1];
        double d = normalizeAngle(cur - prev);
        // Going from 350 to 10, the short way is d = 20. With cw 0 or 1 the new value is 370, with
        // cw 2 it is 730, and with cw -1 d becomes -340, which gives 10. Equal angles give d = 0,
        // so cw 1 or -1 does not turn at all.
        if (cw > 0) {
            if (d < 0) d += 360;
            d += 360.0 * (cw - 1);
        } else if (cw < 0) {
            if (d > 0) d -= 360;
            d -= 360.0 * (-cw - 1);
        }
        cur = prev + d;
    }
}

// Reads a frame list into a timeline; `read` writes the stride values of one frame.
template <class Read>
Timeline readFrames(const Json& frames, int stride, bool tweens, Read read) {
    // A frame's position is the sum of the durations before it: durations 5, 0, 3 give positions
    // 0, 5, 5. Negative durations count as 0, which keeps positions in ascending order, as the
    // binary search in Timeline::frameAt requires.
    Timeline tl;
    tl.stride = stride;
    double position = 0;
    tl.frames.reserve(frames.size());
    tl.values.reserve(frames.size() * stride);
    for (const Json& f : frames) {
        Timeline::Frame fr;
        fr.position = position;
        fr.duration = std::max(0.0, num(f, "duration", 1));
        // Without tweens the curve stays Hold, whatever easing the data carries.
        if (tweens) fr.curve = readCurve(f);
        position += fr.duration;
        tl.frames.push_back(fr);
        // values grows by one stride per frame, even for a malformed entry, so that frame i starts
        // at i * stride. The pointer given to read is good only for that call, since a later
        // resize may move the storage.
        size_t at = tl.values.size();
        tl.values.resize(at + stride);
        read(f, &tl.values[at]);
    }
    return tl;
}

// The end counts the last frame's own duration: positions 0 and 10 with a last duration of 5 end
// at 15.
double timelineEnd(const Timeline& tl) {
    return tl.frames.empty() ? 0 : tl.frames.back().position + tl.frames.back().duration;
}

// The order here has to match the declaration order of ColorTransform, which is how the header
// defines the eight columns of a color timeline.
void writeColor(const ColorTransform& c, double* out) {
    out[0] = c.aM, out[1] = c.rM, out[2] = c.gM, out[3] = c.bM;
    out[4] = c.aO, out[5] = c.rO, out[6] = c.gO, out[7] = c.bO;
}

BoneTimeline readBoneTimeline(const Json& j) {
    BoneTimeline bt;
    const Json& frames = list(j, "frame");
    // A non-empty "frame" list decides the style; the separate translate, rotate and scale lists
    // are then not looked at.
    if (!frames.empty()) {
        // The older style keys whole transforms; split them into the three channels.
        bt.translate = readFrames(frames, 2, true, [](const Json& f, double* v) {
            const Json& t = f.is_object() && f.contains("transform") ? f["transform"] : Json::object();
            v[0] = num(t, "x", 0), v[1] = num(t, "y", 0);
        });
        bt.rotate = readFrames(frames, 2, true, [](const Json& f, double* v) {
            const Json& t = f.is_object() && f.contains("transform") ? f["transform"] : Json::object();
            double skX = num(t, "skX", 0), skY = num(t, "skY", 0);
            // skY serves as the rotation and the remainder as skew: skX 40 with skY 30 gives 30
            // and 10, while a plain rotation gives skew 0.
            v[0] = skY, v[1] = skX - skY;
        });
        bt.scale = readFrames(frames, 2, true, [](const Json& f, double* v) {
            const Json& t = f.is_object() && f.contains("transform") ? f["transform"] : Json::object();
            v[0] = num(t, "scX", 1), v[1] = num(t, "scY", 1);
        });
        // This style has no turn counts here, so both columns take the short way round between
        // keys.
        unwrapAngles(bt.rotate, 0, {});
        unwrapAngles(bt.rotate, 1, {});
        return bt;
    }
    bt.translate = readFrames(list(j, "translateFrame"), 2, true,
                              [](const Json& f, double* v) { v[0] = num(f, "x", 0), v[1] = num(f, "y", 0); });
    const Json& rf = list(j, "rotateFrame");
    bt.rotate = readFrames(
        rf, 2, true, [](const Json& f, double* v) { v[0] = num(f, "rotate", 0), v[1] = num(f, "skew", 0); });
    std::vector<int> clockwise;
    // One entry per rotate frame, malformed ones included, so the list lines up with the timeline
    // that unwrapAngles indexes. The limit of 1000 bounds how many extra turns a file can ask for.
    for (const Json& f : rf) clockwise.push_back(whole(f, "clockwise", 0, -1000, 1000));
    unwrapAngles(bt.rotate, 0, clockwise);
    unwrapAngles(bt.rotate, 1, {});
    bt.scale = readFrames(list(j, "scaleFrame"), 2, true,
                          [](const Json& f, double* v) { v[0] = num(f, "x", 1), v[1] = num(f, "y", 1); });
    return bt;
}

SlotTimeline readSlotTimeline(const Json& j) {
    SlotTimeline st;
    const Json& frames = list(j, "frame");
    if (!frames.empty()) {
        // Display indices are read without tweens, because blending from index 0 to 2 would pass
        // through 1 and show an unrelated picture. The color column from the same frames does
        // tween.
        st.display = readFrames(frames, 1, false,
                                [](const Json& f, double* v) { v[0] = whole(f, "displayIndex", 0); });
        st.color = readFrames(frames, 8, true, [](const Json& f, double* v) {
            writeColor(readColor(f.is_object() && f.contains("color") ? f["color"] : Json::object()), v);
        });
        return st;
    }
    st.display = readFrames(list(j, "displayFrame"), 1, false,
                            [](const Json& f, double* v) { v[0] = whole(f, "value", 0); });
    st.color = readFrames(list(j, "colorFrame"), 8, true, [](const Json& f, double* v) {
        writeColor(readColor(f.is_object() && f.contains("value") ? f["value"] : Json::object()), v);
    });
    return st;
}

// Accepts an action written as an object, {"gotoAndPlay": name}, or as an array, ["gotoAndPlay",
// name]. The first match wins, and other actions are passed over.
std::string readDefaultAnimation(const Json& arm) {
    for (const Json& a : list(arm, "defaultActions")) {
        if (a.is_object()) {
            std::string n = str(a, "gotoAndPlay");
            if (!n.empty()) return n;
        } else if (a.is_array() && a.size() >= 2 && a[0] == "gotoAndPlay" && a[1].is_string()) {
            return a[1].get<std::string>();
        }
    }
    return {};
}

// Works in two steps that must stay in this order: break parent loops, then sort. The second step
// would never finish if a loop remained, since none of its bones could be placed.
void orderBones(ArmatureData& arm, const std::string& where) {
    const int n = static_cast<int>(arm.bones.size());
    // A bone that is its own ancestor becomes a root where the loop closes.
    std::vector<int> state(n, 0);  // 0 unvisited, 1 on the walk, 2 done
    for (int start = 0; start < n; ++start) {
        std::vector<int> walk;
        // Climbs from start towards the root and stops at a bone an earlier walk finished. Meeting
        // state 1 means the climb has come back to a bone of this same walk. If bone 0 has parent
        // 1 and bone 1 has parent 0, the walk goes 0, 1, 0; bone 0 becomes the root and bone 1
        // stays its child.
        for (int b = start; b >= 0 && state[b] != 2; b = arm.bones[b].parent) {
            if (state[b] == 1) {
                warn(where, "bone " + arm.bones[b].name + " is its own ancestor; made a root");
                arm.bones[b].parent = -1;
                break;
            }
            state[b] = 1;
            walk.push_back(b);
        }
        for (int b : walk) state[b] = 2;
    }
    // Parents before children: each pass places the bones whose parent is placed.
    std::vector<bool> placed(n, false);
    arm.boneOrder.clear();
    arm.boneOrder.reserve(n);
    // With loops gone, a pass places at least one bone, so this ends. Parents listed first need a
    // single pass; for parents {1, -1} the first pass places bone 1 and the second bone 0, giving
    // the order 1, 0.
    while (static_cast<int>(arm.boneOrder.size()) < n) {
        for (int b = 0; b < n; ++b) {
            int p = arm.bones[b].parent;
            if (placed[b] || (p >= 0 && !placed[p])) continue;
            placed[b] = true;
            arm.boneOrder.push_back(b);
        }
    }
}

std::unique_ptr<ArmatureData> readArmature(const Json& j, SkeletonData& owner) {
    auto arm = std::make_unique<ArmatureData>();
    arm->name = str(j, "name");
    // A plain back pointer, good only as long as the owning SkeletonData lives. The owner's name
    // and frame rate must be set before this call, as both are used below.
    arm->owner = &owner;
    arm->raw = j;
    arm->frameRate = num(j, "frameRate", owner.frameRate);
    const std::string where = owner.name + "/" + arm->name;
    if (arm->frameRate <= 0) {
        warn(where, "frame rate is not positive; using " + std::to_string(owner.frameRate));
        arm->frameRate = owner.frameRate;
    }

    for (const Json& b : list(j, "bone")) {
        BoneData bd;
        bd.name = str(b, "name");
        bd.transform =
            readTransform(b.is_object() && b.contains("transform") ? b["transform"] : Json::object());
        // Entries are kept even when malformed, so a bone's index equals its place in the JSON
        // list; the parent pass below relies on that.
        arm->bones.push_back(std::move(bd));
    }
    // Parents are resolved in a second pass because a bone may name one that comes later in the
    // list.
    const Json& bonesJson = list(j, "bone");
    for (size_t i = 0; i < arm->bones.size(); ++i) {
        std::string parent = str(bonesJson[i], "parent");
        if (parent.empty()) continue;
        int p = arm->boneIndex(parent);
        if (p < 0 || p == static_cast<int>(i))
            warn(where, "bone " + arm->bones[i].name + " has no parent " + parent + "; made a root");
        else
            arm->bones[i].parent = p;
    }
    orderBones(*arm, where);

    for (const Json& s : list(j, "slot")) {
        SlotData sd;
        sd.name = str(s, "name");
        sd.bone = arm->boneIndex(str(s, "parent"));
        if (sd.bone < 0) {
            warn(where, "slot " + sd.name + " has no bone " + str(s, "parent") + "; skipped");
            // A skipped slot shifts the indices of those after it, so skins and animations look
            // slots up by name and not by their place in the JSON.
            continue;
        }
        sd.displayIndex = whole(s, "displayIndex", 0);
        sd.blendMode = str(s, "blendMode");
        sd.color = readColor(s.is_object() && s.contains("color") ? s["color"] : Json::object());
        arm->slots.push_back(std::move(sd));
    }

    for (const Json& sk : list(j, "skin")) {
        SkinData skin;
        skin.name = str(sk, "name");
        // Sized after the slot list is final, so that a slot index is valid in any skin; slots the
        // skin does not mention keep an empty display list.
        skin.displays.resize(arm->slots.size());
        for (const Json& ss : list(sk, "slot")) {
            int slot = arm->slotIndex(str(ss, "name"));
            if (slot < 0) {
                warn(where, "skin " + skin.name + " names no slot " + str(ss, "name"));
                continue;
            }
            // A slot listed twice in one skin appends to the same list, so the second entry's
            // displays continue the numbering.
            auto& out = skin.displays[slot];
            for (const Json& d : list(ss, "display")) {
                DisplayData dd;
                dd.name = str(d, "name");
                dd.path = str(d, "path");
                if (dd.path.empty()) dd.path = dd.name;
                std::string type = str(d, "type");
                if (type == "armature")
                    dd.type = DisplayData::Type::Armature;
                else if (!type.empty() && type != "image")
                    dd.type = DisplayData::Type::Unsupported;  // keeps the indices of the ones after it
                dd.transform =
                    readTransform(d.is_object() && d.contains("transform") ? d["transform"] : Json());
                const Json& pv = d.is_object() && d.contains("pivot") ? d["pivot"] : Json();
                dd.pivotX = num(pv, "x", 0.5);
                dd.pivotY = num(pv, "y", 0.5);
                out.push_back(std::move(dd));
            }
        }
        arm->skins.push_back(std::move(skin));
    }

    for (const Json& a : list(j, "animation")) {
        AnimationData ad;
        ad.name = str(a, "name");
        ad.frameRate = arm->frameRate;
        // The lower limit turns negative counts into 0, which loops forever; an absent count plays
        // once.
        ad.playTimes = whole(a, "playTimes", 1, 0);
        ad.fadeInTime = std::max(0.0, num(a, "fadeInTime", 0));
        // -1 marks bones and slots the animation does not touch. Timelines are stored densely and
        // reached through these tables.
        ad.boneTimelineOf.assign(arm->bones.size(), -1);
        ad.slotTimelineOf.assign(arm->slots.size(), -1);
        double longest = 0;
        for (const Json& bt : list(a, "bone")) {
            int bone = arm->boneIndex(str(bt, "name"));
            if (bone < 0) {
                warn(where, "animation " + ad.name + " names no bone " + str(bt, "name"));
                continue;
            }
            // If a bone is listed twice, the later timeline takes the table entry; the earlier one
            // is no longer reached but still counts towards the longest end.
            ad.boneTimelineOf[bone] = static_cast<int>(ad.boneTimelines.size());
            ad.boneTimelines.push_back(readBoneTimeline(bt));
            const auto& t = ad.boneTimelines.back();
            longest =
                std::max({longest, timelineEnd(t.translate), timelineEnd(t.rotate), timelineEnd(t.scale)});
        }
        for (const Json& st : list(a, "slot")) {
            int slot = arm->slotIndex(str(st, "name"));
            if (slot < 0) {
                warn(where, "animation " + ad.name + " names no slot " + str(st, "name"));
                continue;
            }
            ad.slotTimelineOf[slot] = static_cast<int>(ad.slotTimelines.size());
            ad.slotTimelines.push_back(readSlotTimeline(st));
            const auto& t = ad.slotTimelines.back();
            longest = std::max({longest, timelineEnd(t.display), timelineEnd(t.color)});
        }
        // The file's own duration wins even when it is shorter than the timelines; the longest
        // end, in frames, is only the fallback.
        ad.duration = std::max(0.0, num(a, "duration", longest));
        arm->animationNames.push_back(ad.name);
        arm->animations.push_back(std::move(ad));
    }
    arm->defaultAnimation = readDefaultAnimation(j);
    return arm;
}

double bezierAxis(double a, double b, double s) {
    // One axis of a cubic from 0 to 1 with control values a and b.
    double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

}  // namespace

// Hold gives weight 0, so the current key's value stays. Ease adds a parabola that vanishes at
// both ends: at t = 0.5, ease 1 gives 0.75 and ease -1 gives 0.25.
double Curve::apply(double t) const {
    switch (kind) {
        case Kind::Hold:
            return 0;
        case Kind::Linear:
            return t;
        case Kind::Ease:
            return t + ease * t * (1 - t);
        case Kind::Bezier: {
            // x(s) rises monotonically for control x in 0..1: solve x(s) = t (Newton, with
            // bisection where the slope flattens), then read y(s).
            double s = t;
            for (int i = 0; i < 8; ++i) {
                double err = bezierAxis(x1, x2, s) - t;
                if (std::abs(err) < 1e-10) return bezierAxis(y1, y2, s);
                double u = 1 - s;
                double slope = 3 * u * u * x1 + 6 * u * s * (x2 - x1) + 3 * s * s * (1 - x2);
                // A nearly flat slope would throw the next step far away, and an s outside 0..1 is
                // off the curve; both leave the loop for the bisection, which starts over on the
                // whole range. Running out of the eight steps ends there too.
                if (slope < 1e-6) break;
                s -= err / slope;
                if (s < 0 || s > 1) break;
            }
            double lo = 0, hi = 1;
            // Forty halvings narrow s to about 1e-12 and cannot diverge, since x(s) only rises.
            for (int i = 0; i < 40; ++i) {
                s = (lo + hi) / 2;
                if (bezierAxis(x1, x2, s) < t)
                    lo = s;
                else
                    hi = s;
            }
            return bezierAxis(y1, y2, (lo + hi) / 2);
        }
    }
    return t;
}

// Finds the first frame that starts after the position and steps back one. With positions 0, 5, 5,
// position 5 gives index 2, so of several frames at one place the last wins. Anything before the
// first frame gives 0.
size_t Timeline::frameAt(double position) const {
    // Last frame whose position has been reached.
    auto it = std::upper_bound(frames.begin(), frames.end(), position + kFrameEpsilon,
                               [](double p, const Frame& f) { return p < f.position; });
    return it == frames.begin() ? 0 : static_cast<size_t>(it - frames.begin() - 1);
}

// The timeline must hold at least one frame, since index 0 is read even then; check empty() first.
// out needs room for stride values.
void Timeline::sample(double position, double* out) const {
    size_t i = frameAt(position);
    const Frame& f = frames[i];
    const double* a = &values[i * stride];
    // The last frame has no successor to blend with, and a zero duration would divide by zero
    // below, so both copy their values unchanged.
    if (i + 1 >= frames.size() || f.curve.kind == Curve::Kind::Hold || f.duration <= 0) {
        std::copy(a, a + stride, out);
        return;
    }
    const double* b = a + stride;
    // frameAt may pick a frame a hair before its start, which would make the progress slightly
    // negative; the clamp removes that and also holds the end.
    double t = std::clamp((position - f.position) / f.duration, 0.0, 1.0);
    double w = f.curve.apply(t);
    for (int k = 0; k < stride; ++k) out[k] = a[k] + (b[k] - a[k]) * w;
}

// Returns the first match, so when names repeat, the later bones cannot be reached by name.
int ArmatureData::boneIndex(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int ArmatureData::slotIndex(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

const AnimationData* ArmatureData::animation(std::string_view n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

const ArmatureData* SkeletonData::armature(std::string_view n) const {
    for (const auto& a : armatures)
        if (a->name == n) return a.get();
    return nullptr;
}

// Never returns null: a document that is not an object yields empty data, whose empty name lets
// the caller tell.
std::shared_ptr<SkeletonData> parseSkeletonData(const Json& json) {
    auto data = std::make_shared<SkeletonData>();
    if (!json.is_object()) {
        warn("data", "skeleton document is not an object");
        return data;
    }
    data->name = str(json, "name");
    if (json.contains("version") && json["version"].is_string())
        data->version = json["version"].get<std::string>();
    // The name and this rate are settled before the armatures are read, because they inherit the
    // rate and use the name in their warnings.
    data->frameRate = num(json, "frameRate", 24);
    if (data->frameRate <= 0) {
        warn(data->name, "frame rate is not positive; using 24");
        data->frameRate = 24;
    }
    for (const Json& a : list(json, "armature")) data->armatures.push_back(readArmature(a, *data));
    return data;
}

const SubTextureData* TextureAtlasData::subTexture(std::string_view n) const {
    for (const auto& s : subTextures)
        if (s.name == n) return &s;
    return nullptr;
}

std::shared_ptr<TextureAtlasData> parseTextureAtlasData(const Json& json) {
    auto atlas = std::make_shared<TextureAtlasData>();
    if (!json.is_object()) {
        warn("atlas", "document is not an object");
        return atlas;
    }
    atlas->name = str(json, "name");
    atlas->imagePath = str(json, "imagePath");
    atlas->width = num(json, "width", 0);
    atlas->height = num(json, "height", 0);
    for (const Json& s : list(json, "SubTexture")) {
        SubTextureData st;
        st.name = str(s, "name");
        st.x = num(s, "x", 0);
        st.y = num(s, "y", 0);
        st.width = num(s, "width", 0);
        st.height = num(s, "height", 0);
        st.frameX = num(s, "frameX", 0);
        st.frameY = num(s, "frameY", 0);
        st.frameWidth = num(s, "frameWidth", 0);
        st.frameHeight = num(s, "frameHeight", 0);
        // Only a JSON true counts as rotated; a string or a number reads as false.
        st.rotated =
            s.is_object() && s.contains("rotated") && s["rotated"].is_boolean() && s["rotated"].get<bool>();
        if (st.name.empty() || st.width <= 0 || st.height <= 0) {
            warn("atlas " + atlas->name, "sub-texture \"" + st.name + "\" has no name or no size; skipped");
            continue;
        }
        atlas->subTextures.push_back(std::move(st));
    }
    return atlas;
}

}  // namespace platform::skeleton
