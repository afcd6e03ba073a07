// Writes the demo's skeletal roles: for the hero "gqq1", the monster "tofu1" and the bonus monsters
// "durian", "yuanbao", "turkey2" and "xianyu3", the data set
// NAME_ske.json, its atlas NAME_tex.json and the picture NAME_tex.png, with one animation per
// role action; and the campsite's skeletal NPC "businessman", which only stands idle, into
// NPC_DIR (OUT_DIR when not given). Each set is read back through the runtime and every
// animation played before the tool reports success.
//   demo-skeleton OUT_DIR [NPC_DIR]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Texture.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"

namespace fs = std::filesystem;
using platform::skeleton::Json;

namespace {

// The actions every role shows, in the role descriptions' names.
const char* const kIdle = "待机";
// These strings are written as animation names into the skeleton files. An action is found by its
// name there, so editing one of them renames it in every set that uses it.
const char* const kWalk = "行走";
const char* const kRun = "跑步";
const char* const kJump = "跳跃";
const char* const kFall = "降落";
const char* const kLand = "落地";
const char* const kHurt = "受伤";
const char* const kKnocked = "打飞";
const char* const kFallDown = "倒落";
const char* const kGetUp = "起身";
const char* const kDefend = "防御";
const char* const kAttack = "普通攻击";
const char* const kAirAttack = "空中攻击";
// The hero's own.
const char* const kPush = "推";
const char* const kClimb = "爬";
const char* const kInWater = "掉水里";
const char* const kDie = "死亡";
const char* const kThrow = "丢";
const char* const kLift = "提砍";
const char* const kThird = "三砍";
const char* const kSpatula = "普通攻击_锅铲";
// The game-over dialog's: dazed, then falling over when the player goes back to camp.
const char* const kDizzy = "眩晕";
const char* const kFaint = "复活界面_晕倒";

// A picture drawn from filled shapes, each with a dark outline.
struct Canvas {
    int width, height;
    std::vector<uint8_t> rgba;
    Canvas(int w, int h) : width(w), height(h), rgba(w * h * 4, 0) {}
    // Overwrites the pixel with an opaque colour, given as 0xRRGGBB: 0xF2C9A0 stores F2, C9, A0
    // and FF. There is no blending, so the last shape drawn wins, and points outside the picture
    // are ignored.
    void put(int x, int y, uint32_t rgb) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgba[(y * width + x) * 4];
        p[0] = rgb >> 16, p[1] = rgb >> 8, p[2] = rgb, p[3] = 255;
    }
    // inside(px, py) over the cell centres of the box; the rim of the shape is drawn dark.
    void shape(int x0, int y0, int w, int h, uint32_t rgb,
               const std::function<bool(double, double)>& inside) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double px = x + 0.5, py = y + 0.5;
                if (!inside(px, py)) continue;
                // A cell belongs to the rim when one of its four neighbours is outside the shape.
                // The test is therefore also called with points beyond the box, such as x -0.5,
                // and must answer false there for a side that touches the box to get its outline.
                bool rim =
                    !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
                put(x0 + x, y0 + y, rim ? 0x2A2230 : rgb);
            }
    }
    void box(int x0, int y0, int w, int h, uint32_t rgb, double radius = 2) {
        shape(x0, y0, w, h, rgb, [=](double x, double y) {
            if (x < 0 || y < 0 || x > w || y > h) return false;
            // Finds the nearest point of the box shrunk by radius on every side; a point belongs
            // to the box when it is no farther than radius from it, which rounds the corners.
            // radius must not exceed half the shorter side, because std::clamp needs its lower
            // bound to be no larger than its upper one.
            double cx = std::clamp(x, radius, w - radius), cy = std::clamp(y, radius, h - radius);
            return std::hypot(x - cx, y - cy) <= radius;
        });
    }
    void ellipse(int x0, int y0, int w, int h, uint32_t rgb) {
        shape(x0, y0, w, h, rgb, [=](double x, double y) {
            // Distances are scaled so that the edge lies at 1 in both directions. Points beyond
            // the box fail this test by themselves, so no bounds check is needed as in box.
            double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            return dx * dx + dy * dy <= 1;
        });
    }
};

// One named rectangle of a picture. The builders below write these rectangles by hand next to the
// drawing calls, so whoever moves a shape must move its region too.
struct Region {
    std::string name;
    int x, y, w, h;
};

Json frame(int duration, const Json& values, bool tween = true) {
    Json f = values;
    // duration is the number of frames until the next key, not a position in time. tweenEasing 0
    // asks for an even change from this key to the next.
    f["duration"] = duration;
    if (tween) f["tweenEasing"] = 0;
    return f;
}

// Key frames of one channel as (frame, value) pairs; the last one closes the animation.
Json keys(const char* key, std::vector<std::pair<int, double>> points) {
    Json out = Json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        // Turns absolute frames into durations: keys at 0, 12 and 24 get 12, 12 and 0. The points
        // must be in ascending order and start at 0, because the first frame number itself is not
        // written.
        int d = i + 1 < points.size() ? points[i + 1].first - points[i].first : 0;
        out.push_back(frame(d, {{key, points[i].second}}));
    }
    return out;
}

// Builds the JSON of one animation. rotate, moveX, moveY, scale, show and flash return the object
// so that calls can be chained. The duration is given apart from the key points, so the last point
// of each channel should fall on it. playTimes 0 loops and 1 plays once.
struct Animation {
    Json json;
    Animation(const char* name, int duration, int playTimes) {
        json = {{"name", name},
                {"duration", duration},
                {"playTimes", playTimes},
                {"bone", Json::array()},
                {"slot", Json::array()}};
    }
    // Finds the entry of a bone or adds it, so several channels of one bone end up in the same
    // entry. The reference points into the array and may dangle once another bone is added, so use
    // it at once.
    Json& bone(const std::string& name) {
        for (Json& b : json["bone"])
            if (b["name"] == name) return b;
        json["bone"].push_back({{"name", name}});
        return json["bone"].back();
    }
    Animation& rotate(const std::string& b, std::vector<std::pair<int, double>> points) {
        // Assigning the channel replaces keys set earlier for the same bone.
        bone(b)["rotateFrame"] = keys("rotate", std::move(points));
        return *this;
    }
    Animation& moveY(const std::string& b, std::vector<std::pair<int, double>> points) {
        // Shares translateFrame with moveX, so within one animation a bone can move along one
        // axis; a second call for the same bone replaces the first.
        bone(b)["translateFrame"] = keys("y", std::move(points));
        return *this;
    }
    Animation& moveX(const std::string& b, std::vector<std::pair<int, double>> points) {
        bone(b)["translateFrame"] = keys("x", std::move(points));
        return *this;
    }
    Animation& scale(const std::string& b, std::vector<std::tuple<int, double, double>> points) {
        Json out = Json::array();
        for (size_t i = 0; i < points.size(); ++i) {
            auto [at, x, y] = points[i];
            // Same conversion from frames to durations as in keys, which can't be used here
            // because it writes one value a key and scaling needs two.
            int d = i + 1 < points.size() ? std::get<0>(points[i + 1]) - at : 0;
            out.push_back(frame(d, {{"x", x}, {"y", y}}));
        }
        bone(b)["scaleFrame"] = out;
        return *this;
    }
    Animation& show(const std::string& slot, int displayIndex) {
        // One key holds the chosen picture for the whole animation. displayIndex counts the
        // displays the skin lists for the slot, as in index 1 for a hurt face. Unlike bone, this
        // adds a new entry each time, so name a slot once in an animation across show and flash.
        json["slot"].push_back(
            {{"name", slot}, {"displayFrame", {{{"duration", json["duration"]}, {"value", displayIndex}}}}});
        return *this;
    }
    Animation& flash(const std::string& slot) {
        // Green and blue drop to 55 percent at frame 2 and are back to normal at frame 6, so the
        // picture blinks red. An empty value means the unchanged colour.
        json["slot"].push_back(
            {{"name", slot},
             {"colorFrame",
              {frame(2, {{"value", Json::object()}}), frame(4, {{"value", {{"gM", 55}, {"bM", 55}}}}),
               frame(0, {{"value", Json::object()}})}}});
        return *this;
    }
};

// x and y shift the picture from its bone. The pivot is a fraction of the picture's size and says
// which point of it sits there: 0.5, 0 hangs it by the middle of its top edge. name must be one of
// the atlas regions.
Json display(const std::string& name, double x, double y, double pivotX = 0.5, double pivotY = 0.5) {
    return {{"name", name}, {"transform", {{"x", x}, {"y", y}}}, {"pivot", {{"x", pivotX}, {"y", pivotY}}}};
}

Json atlasJson(const std::string& name, const Canvas& c, const std::vector<Region>& regions) {
    Json subs = Json::array();
    for (const Region& r : regions)
        subs.push_back({{"name", r.name}, {"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}});
    // imagePath has to agree with the name under which write stores the PNG.
    return {{"name", name},
            {"imagePath", name + "_tex.png"},
            {"width", c.width},
            {"height", c.height},
            {"SubTexture", subs}};
}

// The hero: a cook in a white hat, standing on the origin and facing right. One data set holds
// its looks: "gqq1" (ladle; throws what is equipped), "gqq2" (the kitchen knife and its combo),
// and the golden-apron skins "gqq1_5" and "gqq2_5" of each.
void hero(Json& ske, Json& tex, Canvas& c) {
    // The two tools are both 10 x 30 and the two torsos both 18 x 26, so skins can swap them
    // without changing offsets or pivots.
    std::vector<Region> regions = {
        {"head", 0, 0, 20, 20},       {"hat", 20, 0, 18, 14},    {"torso", 40, 0, 18, 26},
        {"arm", 60, 0, 7, 18},        {"leg", 68, 0, 8, 26},     {"ladle", 78, 0, 10, 30},
        {"head_hurt", 90, 0, 20, 20}, {"knife", 112, 0, 10, 30}, {"torso_5", 124, 0, 18, 26}};
    c.ellipse(0, 0, 20, 20, 0xF2C9A0);
    c.put(14, 8, 0x2A2230), c.put(14, 9, 0x2A2230), c.put(15, 8, 0x2A2230), c.put(15, 9, 0x2A2230);
    c.box(20, 6, 18, 8, 0xFFFFFF, 1);
    c.ellipse(22, 0, 14, 9, 0xFFFFFF);
    c.box(40, 0, 18, 26, 0xD9553B, 4);
    c.box(60, 0, 7, 18, 0xF2C9A0, 3);
    c.box(68, 0, 8, 26, 0x3A4A8C, 3);
    // The handle is drawn first, so that the ladle's bowl covers its upper end.
    c.box(82, 8, 3, 22, 0x8A5A32, 1);
    c.ellipse(78, 0, 10, 10, 0xB8C0C8);
    c.ellipse(90, 0, 20, 20, 0xF2C9A0);
    // Two crossing diagonals of 4 px make the shut eye of the hurt head.
    for (int k = 0; k < 4; ++k) c.put(103 + k, 7 + k, 0x2A2230), c.put(106 - k, 7 + k, 0x2A2230);
    c.box(115, 18, 4, 12, 0x5A3A22, 1);  // the knife's handle, then its broad blade
    c.box(112, 0, 10, 19, 0xD8DEE6, 2);
    c.box(124, 0, 18, 26, 0xE8B830, 4);
    c.box(128, 8, 10, 14, 0xFFF0A0, 2);
    tex = atlasJson("gqq1", c, regions);

    // y points down, so negative values go up, and each bone is placed relative to its parent. The
    // hip sits at -26, the length of a leg, so that the feet touch the origin. The last bone sits
    // in the hand: the arm hangs 16 px below the shoulder, and the turn by -90 holds the tool at a
    // right angle to it.
    Json bones = {
        {{"name", "root"}},
        {{"name", "hip"}, {"parent", "root"}, {"transform", {{"y", -26}}}},
        {{"name", "body"}, {"parent", "hip"}},
        {{"name", "head"}, {"parent", "body"}, {"transform", {{"y", -28}}}},
        {{"name", "armB"}, {"parent", "body"}, {"transform", {{"x", -2}, {"y", -23}}}},
        {{"name", "armF"}, {"parent", "body"}, {"transform", {{"x", 2}, {"y", -23}}}},
        {{"name", "legB"}, {"parent", "hip"}, {"transform", {{"x", -3}}}},
        {{"name", "legF"}, {"parent", "hip"}, {"transform", {{"x", 3}}}},
        {{"name", "ladle"}, {"parent", "armF"}, {"transform", {{"y", 16}, {"skX", -90}, {"skY", -90}}}},
    };
    // Slots are listed from back to front. The far arm and leg come first and are darkened to 80
    // percent, and the tool comes before the near arm so that the hand covers its grip. The tool
    // starts hidden with displayIndex -1; actions that use it call show("ladle", 0).
    Json slots = {
        {{"name", "armB"}, {"parent", "armB"}, {"color", {{"rM", 80}, {"gM", 80}, {"bM", 80}}}},
        {{"name", "legB"}, {"parent", "legB"}, {"color", {{"rM", 80}, {"gM", 80}, {"bM", 80}}}},
        {{"name", "legF"}, {"parent", "legF"}},
        {{"name", "torso"}, {"parent", "body"}},
        {{"name", "head"}, {"parent", "head"}},
        {{"name", "hat"}, {"parent", "head"}},
        {{"name", "ladle"}, {"parent", "ladle"}, {"displayIndex", -1}},
        {{"name", "armF"}, {"parent", "armF"}},
    };
    // Builds the skin of one look. The looks differ just in tool and torso, while slot names stay
    // the same, so the shared animations fit all of them. The second head picture is the one that
    // show("head", 1) selects.
    auto skinOf = [](const std::string& tool, const std::string& torso) {
        return Json{{"name", ""},
                    {"slot",
                     {{{"name", "armB"}, {"display", {display("arm", 0, 0, 0.5, 0.1)}}},
                      {{"name", "legB"}, {"display", {display("leg", 0, 0, 0.5, 0)}}},
                      {{"name", "legF"}, {"display", {display("leg", 0, 0, 0.5, 0)}}},
                      {{"name", "torso"}, {"display", {display(torso, 0, -13)}}},
                      {{"name", "head"}, {"display", {display("head", 0, -8), display("head_hurt", 0, -8)}}},
                      {{"name", "hat"}, {"display", {display("hat", 0, -20)}}},
                      {{"name", "ladle"}, {"display", {display(tool, 0, 0, 0.5, 0.9)}}},
                      {{"name", "armF"}, {"display", {display("arm", 0, 0, 0.5, 0.1)}}}}}};
    };

    // The actions every look shows.
    std::vector<Animation> common;
    common.emplace_back(kIdle, 24, 0);
    // The last key repeats the first, so the loop closes without a jump. The other looping actions
    // follow the same rule.
    common.back().moveY("body", {{0, 0}, {12, 1}, {24, 0}}).rotate("armF", {{0, 0}, {12, -5}, {24, 0}});
    common.back().rotate("armB", {{0, 0}, {12, 5}, {24, 0}});
    common.emplace_back(kWalk, 24, 0);
    // The legs swing against each other, and each arm swings against the leg on its own side.
    common.back()
        .rotate("legF", {{0, -25}, {12, 25}, {24, -25}})
        .rotate("legB", {{0, 25}, {12, -25}, {24, 25}});
    common.back()
        .rotate("armF", {{0, 20}, {12, -20}, {24, 20}})
        .rotate("armB", {{0, -20}, {12, 20}, {24, -20}});
    // The hip rises twice in a cycle, at frames 6 and 18, when the legs pass each other upright.
    common.back().moveY("hip", {{0, 0}, {6, -2}, {12, 0}, {18, -2}, {24, 0}});
    common.emplace_back(kRun, 16, 0);
    common.back()
        .rotate("legF", {{0, -40}, {8, 40}, {16, -40}})
        .rotate("legB", {{0, 40}, {8, -40}, {16, 40}});
    common.back()
        .rotate("armF", {{0, 40}, {8, -40}, {16, 40}})
        .rotate("armB", {{0, -40}, {8, 40}, {16, -40}});
    // Equal first and last keys hold a pose for the whole action, here a forward lean of 12
    // degrees.
    common.back()
        .rotate("body", {{0, 12}, {16, 12}})
        .moveY("hip", {{0, 0}, {4, -3}, {8, 0}, {12, -3}, {16, 0}});
    common.emplace_back(kJump, 8, 1);
    // Played once, this ends in its final pose: legs apart and both arms turned 150 degrees
    // upward, one on each side.
    common.back().rotate("legF", {{0, 0}, {8, -30}}).rotate("legB", {{0, 0}, {8, 20}});
    common.back().rotate("armF", {{0, 0}, {8, -150}}).rotate("armB", {{0, 0}, {8, 150}});
    common.emplace_back(kFall, 12, 0);
    common.back()
        .rotate("armF", {{0, -120}, {6, -100}, {12, -120}})
        .rotate("armB", {{0, 120}, {6, 100}, {12, 120}});
    common.back().rotate("legF", {{0, -10}, {12, -10}}).rotate("legB", {{0, 10}, {12, 10}});
    common.emplace_back(kLand, 6, 1);
    // The hip sinks by 6 at frame 2 and comes back, while the legs spread to make the knees seem
    // to give way.
    common.back().moveY("hip", {{0, 0}, {2, 6}, {6, 0}}).rotate("legF", {{0, 0}, {2, -20}, {6, 0}});
    common.back().rotate("legB", {{0, 0}, {2, 20}, {6, 0}});
    common.emplace_back(kHurt, 8, 1);
    // The body ends at -8 rather than 0, so the role is still leaning back when the action is
    // over.
    common.back().rotate("body", {{0, 0}, {2, -15}, {8, -8}}).rotate("head", {{0, 0}, {2, -10}, {8, 0}});
    common.back().rotate("armF", {{0, 0}, {2, -40}, {8, -20}}).show("head", 1).flash("torso");
    common.emplace_back(kKnocked, 12, 0);
    common.back().rotate("root", {{0, -20}, {6, -40}, {12, -20}}).rotate("armF", {{0, -150}, {12, -150}});
    common.back().rotate("armB", {{0, 150}, {12, 150}}).show("head", 1);
    common.emplace_back(kFallDown, 12, 1);
    // The root lies at the feet, so a turn of -90 degrees lays the whole figure on its back, away
    // from the side it faces.
    common.back().rotate("root", {{0, 0}, {12, -90}}).show("head", 1);
    common.emplace_back(kGetUp, 12, 1);
    // Starts at -90, where the fall ended, so the two actions join without a jump.
    common.back().rotate("root", {{0, -90}, {12, 0}}).rotate("legF", {{0, -40}, {12, 0}});
    common.emplace_back(kDefend, 8, 0);
    common.back().rotate("armF", {{0, -80}, {8, -80}}).rotate("armB", {{0, -70}, {8, -70}});
    common.back().rotate("body", {{0, -5}, {8, -5}}).show("ladle", 0);
    common.emplace_back(kAttack, 12, 1);
    // The arm is held raised for 4 frames, then comes down from -150 to 30 in the next 4.
    common.back().rotate("armF", {{0, -150}, {4, -150}, {8, 30}, {12, 0}}).show("ladle", 0);
    common.back().rotate("body", {{0, -6}, {4, -6}, {8, 10}, {12, 0}});
    // Index 1 is the key at frame 4, so the curve shapes just the downward stroke from frame 4 to
    // 8.
    common.back().bone("armF")["rotateFrame"][1]["curve"] = {0.2, 0.8, 0.4, 1};  // a quick, heavy swing
    common.emplace_back(kAirAttack, 10, 1);
    common.back().rotate("armF", {{0, 0}, {5, 180}, {10, 0}}).show("ladle", 0);
    // With the direction fixed, the way from 180 to 0 goes on forward instead of back over the
    // half already turned. The loop needs references, or it would change copies.
    for (Json& f : common.back().bone("armF")["rotateFrame"]) f["clockwise"] = 1;  // one whole turn
    common.emplace_back(kPush, 24, 0);
    // Body and arms hold still, leaning against the load, while the legs go on stepping.
    common.back().rotate("body", {{0, 20}, {24, 20}}).rotate("armF", {{0, -80}, {24, -80}});
    common.back().rotate("armB", {{0, -75}, {24, -75}});
    common.back()
        .rotate("legF", {{0, -20}, {12, 15}, {24, -20}})
        .rotate("legB", {{0, 15}, {12, -20}, {24, 15}});
    common.emplace_back(kClimb, 16, 0);
    // The arms take turns: at frame 0 the near one is high at -160 and the far one lower at 120,
    // and at frame 8 they have swapped.
    common.back()
        .rotate("armF", {{0, -160}, {8, -120}, {16, -160}})
        .rotate("armB", {{0, 120}, {8, 160}, {16, 120}});
    common.back().rotate("legF", {{0, -30}, {8, 0}, {16, -30}}).rotate("legB", {{0, 0}, {8, -30}, {16, 0}});
    common.emplace_back(kInWater, 16, 1);
    // The root itself sinks by 12 px, which takes the whole figure down while both arms wave.
    common.back()
        .moveY("root", {{0, 0}, {16, 12}})
        .rotate("armF", {{0, -150}, {4, -110}, {8, -150}, {16, -110}});
    common.back().rotate("armB", {{0, 150}, {4, 110}, {8, 150}, {16, 110}}).show("head", 1);
    // The fall takes 24 frames; the lying pose after it breathes, and loops from frame 24. It
    // lasts past frame 50, where the world opens the game-over view.
    common.emplace_back(kDie, 60, 1);
    common.back().rotate("root", {{0, 0}, {12, -90}, {60, -90}}).show("head", 1);
    // The body's height is 0 at frame 24 and again at 60, so going back to frame 24 makes no jump.
    // In between it lifts by 1 px every 12 frames.
    common.back().moveY("body", {{0, 0}, {24, 0}, {30, -1}, {36, 0}, {42, -1}, {48, 0}, {54, -1}, {60, 0}});

    common.emplace_back(kDizzy, 24, 0);
    common.back().rotate("head", {{0, -8}, {6, 0}, {12, 8}, {18, 0}, {24, -8}}).show("head", 1);
    common.back().rotate("body", {{0, -4}, {12, 4}, {24, -4}});
    common.back()
        .rotate("armF", {{0, 30}, {12, 20}, {24, 30}})
        .rotate("armB", {{0, -30}, {12, -20}, {24, -30}});
    common.emplace_back(kFaint, 24, 1);
    // A lean of 10 degrees forward comes before the fall backward, which is over at frame 18. The
    // body then bounces by 2 px before it lies still.
    common.back().rotate("root", {{0, 0}, {4, 10}, {18, -90}, {24, -90}}).show("head", 1);
    common.back().moveY("body", {{0, 0}, {18, 0}, {21, -2}, {24, 0}});

    std::vector<Animation> gqq1Only;  // the throw of an equipped placeable, and the spatula's toss
    gqq1Only.emplace_back(kSpatula, 12, 1);
    gqq1Only.back().rotate("armF", {{0, 0}, {5, -160}, {8, 30}, {12, 0}}).show("ladle", 0);
    gqq1Only.emplace_back(kThrow, 10, 1);
    // No tool is shown here: the hand is empty while it swings over the head.
    gqq1Only.back().rotate("armF", {{0, 0}, {4, -170}, {7, 40}, {10, 0}});
    gqq1Only.back().rotate("body", {{0, 0}, {4, -8}, {7, 8}, {10, 0}});
    std::vector<Animation> gqq2Only;  // the knife's rising slash and its spinning third cut
    gqq2Only.emplace_back(kLift, 14, 1);
    gqq2Only.back().rotate("armF", {{0, 40}, {6, 40}, {10, -170}, {14, -120}}).show("ladle", 0);
    gqq2Only.back().moveY("hip", {{0, 0}, {10, -4}, {14, 0}});
    gqq2Only.emplace_back(kThird, 16, 1);
    // The root turns the whole figure once around, from 0 through 180 to 360, with the near arm
    // stretched out.
    gqq2Only.back().rotate("root", {{0, 0}, {8, 180}, {16, 360}}).rotate("armF", {{0, -90}, {16, -90}});
    gqq2Only.back().show("ladle", 0);
    for (Json& f : gqq2Only.back().bone("root")["rotateFrame"]) f["clockwise"] = 1;

    // Puts one look together. The actions in common go first and the look's own after them; bones
    // and slots are the same for all four looks.
    auto armature = [&](const std::string& name, const std::string& tool, const std::string& torso,
                        const std::vector<Animation>& own) {
        Json animations = Json::array();
        for (auto& a : common) animations.push_back(a.json);
        for (auto& a : own) animations.push_back(a.json);
        return Json{{"name", name},
                    {"type", "Armature"},
                    {"frameRate", 24},
                    {"bone", bones},
                    {"slot", slots},
                    {"skin", {skinOf(tool, torso)}},
                    {"animation", animations},
                    {"defaultActions", {{{"gotoAndPlay", kIdle}}}}};
    };
    // All four armatures are in one data set and draw from the one atlas above. The looks ending
    // in _5 differ from their namesakes just in the torso picture.
    ske = {{"name", "gqq1"},
           {"version", "5.5"},
           {"frameRate", 24},
           {"armature",
            {armature("gqq1", "ladle", "torso", gqq1Only), armature("gqq2", "knife", "torso", gqq2Only),
             armature("gqq1_5", "ladle", "torso_5", gqq1Only),
             armature("gqq2_5", "knife", "torso_5", gqq2Only)}}};
}

// The moves of a soft monster whose body bone stands half its height above the origin: the
// tofu's, which the bonus monsters share.
std::vector<Animation> softMoves(double half) {
    // Squashing about the centre lifts the bottom; moving down by half the loss keeps it on the ground.
    auto squash = [half](Animation& a, std::vector<std::tuple<int, double, double>> s) {
        std::vector<std::pair<int, double>> drop;
        // With half 15 and a y scale of 0.8, the body is 12 high on either side of its centre. The
        // drop of 3 takes that centre from -15 to -12, so the bottom stays at 0. A stretch gives a
        // negative drop and lifts the centre.
        for (auto [at, x, y] : s) drop.push_back({at, half * (1 - y)});
        // This sets both the scale and the translation of "body", so a further moveY on that bone
        // would undo the correction.
        a.scale("body", s).moveY("body", drop);
    };
    std::vector<Animation> anims;
    anims.emplace_back(kIdle, 24, 0);
    squash(anims.back(), {{0, 1, 1}, {12, 1.06, 0.92}, {24, 1, 1}});
    anims.emplace_back(kWalk, 16, 0);
    // Walking is a hop of the root by 6 px. The monster has no legs, so nothing else needs to
    // move.
    anims.back().moveY("root", {{0, 0}, {8, -6}, {16, 0}});
    anims.emplace_back(kRun, 10, 0);
    anims.back().moveY("root", {{0, 0}, {5, -9}, {10, 0}});
    anims.emplace_back(kJump, 6, 1);
    squash(anims.back(), {{0, 1, 1}, {6, 0.9, 1.15}});
    anims.emplace_back(kFall, 6, 0);
    squash(anims.back(), {{0, 0.92, 1.1}, {6, 0.92, 1.1}});
    anims.emplace_back(kLand, 6, 1);
    squash(anims.back(), {{0, 1, 1}, {2, 1.2, 0.8}, {6, 1, 1}});
    anims.emplace_back(kHurt, 8, 1);
    // The moves name the slots eyeB, eyeF and body, and choose picture 1 for the eyes. A skeleton
    // that takes these moves must have those slots and a second picture for both eyes.
    anims.back().rotate("body", {{0, 0}, {2, -10}, {8, 0}}).show("eyeB", 1).show("eyeF", 1).flash("body");
    anims.emplace_back(kKnocked, 12, 0);
    anims.back().rotate("root", {{0, 0}, {6, -180}, {12, -360}}).show("eyeB", 1).show("eyeF", 1);
    // Fixes the turn as counter-clockwise, so that 0, -180 and -360 make a full roll and the loop
    // goes on from the same position.
    for (Json& f : anims.back().bone("root")["rotateFrame"]) f["clockwise"] = -1;
    anims.emplace_back(kFallDown, 10, 1);
    // Ends flattened at 1.3 x 0.5, which is the pose the next action, getting up, starts from.
    squash(anims.back(), {{0, 1, 1}, {10, 1.3, 0.5}});
    anims.back().show("eyeB", 1).show("eyeF", 1);
    anims.emplace_back(kGetUp, 10, 1);
    squash(anims.back(), {{0, 1.3, 0.5}, {10, 1, 1}});
    anims.emplace_back(kDefend, 8, 0);
    squash(anims.back(), {{0, 1.1, 0.85}, {8, 1.1, 0.85}});
    anims.emplace_back(kAttack, 12, 1);
    // Draws back 4 px, rams 14 px to the left, the side it faces, and returns to its place.
    anims.back().moveX("root", {{0, 0}, {3, 4}, {6, -14}, {12, 0}});
    anims.emplace_back(kAirAttack, 10, 1);
    anims.back().rotate("body", {{0, 0}, {5, 180}, {10, 0}});
    for (Json& f : anims.back().bone("body")["rotateFrame"]) f["clockwise"] = 1;

    return anims;
}

// The monster: a wobbling block of tofu with a face, standing on the origin and facing left (a
// game role draws its monsters mirrored, so they face the way they walk).
void tofu(Json& ske, Json& tex, Canvas& c) {
    // The hurt eye is 6 x 6 and the normal one 4 x 6; both are hung by their centres, so swapping
    // them doesn't shift the face.
    std::vector<Region> regions = {
        {"body", 0, 0, 30, 30}, {"eye", 32, 0, 4, 6}, {"eye_hurt", 38, 0, 6, 6}, {"mouth", 46, 0, 8, 4}};
    c.box(0, 0, 30, 30, 0xF4EED8, 6);
    c.box(32, 0, 4, 6, 0x2A2230, 2);
    for (int k = 0; k < 6; ++k) c.put(38 + k, k, 0x2A2230), c.put(43 - k, k, 0x2A2230);
    c.box(46, 0, 8, 4, 0xC0505A, 2);
    tex = atlasJson("tofu1", c, regions);

    // The body bone sits 15 up, half the 30 px block, which puts the bottom on the origin. The
    // face is a child of the body, so it squashes and tilts with it, and its x of -4 makes the
    // monster look to the left.
    Json bones = {{{"name", "root"}},
                  {{"name", "body"}, {"parent", "root"}, {"transform", {{"y", -15}}}},
                  {{"name", "face"}, {"parent", "body"}, {"transform", {{"x", -4}, {"y", -2}}}}};
    Json slots = {{{"name", "body"}, {"parent", "body"}},
                  {{"name", "eyeB"}, {"parent", "face"}},
                  {{"name", "eyeF"}, {"parent", "face"}},
                  {{"name", "mouth"}, {"parent", "face"}}};
    Json skin = {{"name", ""},
                 {"slot",
                  {{{"name", "body"}, {"display", {display("body", 0, 0)}}},
                   {{"name", "eyeB"}, {"display", {display("eye", -5, -3), display("eye_hurt", -5, -3)}}},
                   {{"name", "eyeF"}, {"display", {display("eye", 5, -3), display("eye_hurt", 5, -3)}}},
                   {{"name", "mouth"}, {"display", {display("mouth", 0, 5)}}}}}};
    // The value must stay half the body's height, equal to the body bone's distance from the
    // origin, or squashing would lift or sink the block.
    std::vector<Animation> anims = softMoves(15);
    Json animations = Json::array();
    for (auto& a : anims) animations.push_back(a.json);
    ske = {{"name", "tofu1"},
           {"version", "5.5"},
           {"frameRate", 24},
           {"armature",
            {{{"name", "tofu1"},
              {"type", "Armature"},
              {"bone", bones},
              {"slot", slots},
              {"skin", {skin}},
              {"animation", animations},
              {"defaultActions", {{{"gotoAndPlay", kIdle}}}}}}}};
}

// The black tomato boss: a big dark tomato with a leafy crown, standing on the origin and facing
// left as the monsters do; it rams in its attack.
void tomatoBlack(Json& ske, Json& tex, Canvas& c) {
    // The regions stand in a row with gaps of 2 px, so neighbouring pictures don't touch in the
    // atlas.
    std::vector<Region> regions = {{"body", 0, 0, 56, 50},
                                   {"leaf", 58, 0, 24, 10},
                                   {"eye", 84, 0, 6, 8},
                                   {"eye_hurt", 92, 0, 8, 8},
                                   {"mouth", 102, 0, 14, 5}};
    c.ellipse(0, 0, 56, 50, 0x3A1420);
    c.ellipse(10, 8, 12, 8, 0x6A2A3A);
    c.ellipse(58, 0, 24, 10, 0x2E6A2A);
    c.box(84, 0, 6, 8, 0xF0E060, 2);
    for (int k = 0; k < 8; ++k) c.put(92 + k, k, 0xF0E060), c.put(99 - k, k, 0xF0E060);
    c.box(102, 0, 14, 5, 0xE04040, 2);
    tex = atlasJson("tomato_black", c, regions);

    // The body's centre is 25 up, half of its 50 px. The crown sits at -24, 1 px inside the top
    // edge, so that it overlaps the body.
    Json bones = {{{"name", "root"}},
                  {{"name", "body"}, {"parent", "root"}, {"transform", {{"y", -25}}}},
                  {{"name", "crown"}, {"parent", "body"}, {"transform", {{"y", -24}}}},
                  {{"name", "face"}, {"parent", "body"}, {"transform", {{"x", -8}, {"y", -2}}}}};
    // The crown comes after the body and is therefore drawn in front of it.
    Json slots = {{{"name", "body"}, {"parent", "body"}},
                  {{"name", "crown"}, {"parent", "crown"}},
                  {{"name", "eyeB"}, {"parent", "face"}},
                  {{"name", "eyeF"}, {"parent", "face"}},
                  {{"name", "mouth"}, {"parent", "face"}}};
    Json skin = {{"name", ""},
                 {"slot",
                  {{{"name", "body"}, {"display", {display("body", 0, 0)}}},
                   {{"name", "crown"}, {"display", {display("leaf", 0, 0)}}},
                   {{"name", "eyeB"}, {"display", {display("eye", -8, -6), display("eye_hurt", -8, -6)}}},
                   {{"name", "eyeF"}, {"display", {display("eye", 6, -6), display("eye_hurt", 6, -6)}}},
                   {{"name", "mouth"}, {"display", {display("mouth", 0, 9)}}}}}};
    auto squash = [](Animation& a, std::vector<std::tuple<int, double, double>> s) {
        std::vector<std::pair<int, double>> drop;
        // 25 is half the body's height, as in its bone. On landing, a y scale of 0.85 gives a drop
        // of 3.75.
        for (auto [at, x, y] : s) drop.push_back({at, 25 * (1 - y)});
        a.scale("body", s).moveY("body", drop);
    };
    std::vector<Animation> anims;
    anims.emplace_back(kIdle, 24, 0);
    squash(anims.back(), {{0, 1, 1}, {12, 1.04, 0.95}, {24, 1, 1}});
    anims.back().rotate("crown", {{0, -5}, {12, 5}, {24, -5}});
    anims.emplace_back(kWalk, 20, 0);
    // Rocking the root turns the whole tomato about its point on the ground, which gives a waddle
    // without any legs.
    anims.back().rotate("root", {{0, -6}, {10, 6}, {20, -6}});
    anims.emplace_back(kRun, 12, 0);
    anims.back().rotate("root", {{0, -10}, {6, 10}, {12, -10}});
    anims.emplace_back(kJump, 6, 1);
    squash(anims.back(), {{0, 1, 1}, {6, 0.9, 1.12}});
    anims.emplace_back(kFall, 6, 0);
    squash(anims.back(), {{0, 0.94, 1.08}, {6, 0.94, 1.08}});
    anims.emplace_back(kLand, 6, 1);
    squash(anims.back(), {{0, 1, 1}, {2, 1.15, 0.85}, {6, 1, 1}});
    anims.emplace_back(kHurt, 8, 1);
    anims.back().rotate("body", {{0, 0}, {2, 8}, {8, 0}}).show("eyeB", 1).show("eyeF", 1).flash("body");
    anims.emplace_back(kKnocked, 12, 0);
    anims.back().rotate("root", {{0, 0}, {6, 20}, {12, 0}}).show("eyeB", 1).show("eyeF", 1);
    anims.emplace_back(kFallDown, 10, 1);
    squash(anims.back(), {{0, 1, 1}, {10, 1.25, 0.6}});
    anims.back().show("eyeB", 1).show("eyeF", 1);
    anims.emplace_back(kGetUp, 10, 1);
    squash(anims.back(), {{0, 1.25, 0.6}, {10, 1, 1}});
    anims.emplace_back(kDefend, 8, 0);
    squash(anims.back(), {{0, 1.08, 0.9}, {8, 1.08, 0.9}});
    anims.emplace_back(kAttack, 14, 1);
    // Takes a run-up of 6 px, rams 20 px to the left by frame 8 and is back in place at frame 14.
    anims.back().moveX("root", {{0, 0}, {4, 6}, {8, -20}, {14, 0}});
    anims.emplace_back(kAirAttack, 10, 1);
    anims.back().rotate("body", {{0, 0}, {5, -180}, {10, 0}});

    Json animations = Json::array();
    for (auto& a : anims) animations.push_back(a.json);
    ske = {{"name", "tomato_black"},
           {"version", "5.5"},
           {"frameRate", 24},
           {"armature",
            {{{"name", "tomato_black"},
              {"type", "Armature"},
              {"bone", bones},
              {"slot", slots},
              {"skin", {skin}},
              {"animation", animations},
              {"defaultActions", {{{"gotoAndPlay", kIdle}}}}}}}};
}

// The bonus monsters the game world may bring into a fight: a round body with a face and a tuft
// on top, standing on the origin and facing left as the monsters do, with the tofu's moves and a
// ram ("攻击") that the flying ingot plays as its skill.
struct BonusLook {
    const char* name;
    int w, h;             // the body
    uint32_t body, tuft;  // colours
    bool spikes;          // dots of the tuft's colour over the body
};

void bonusMonster(const BonusLook& b, Json& ske, Json& tex, Canvas& c) {
    // Left edges of tuft, eye, hurt eye and mouth, each 2 px behind the picture before it. For a
    // body 40 wide they are 42, 68, 74 and 82, and the mouth ends at 92. main has to make the
    // picture wide enough for this.
    int tx = b.w + 2, ex = tx + 26, hx = ex + 6, mx = hx + 8;
    std::vector<Region> regions = {{"body", 0, 0, b.w, b.h},
                                   {"tuft", tx, 0, 24, 10},
                                   {"eye", ex, 0, 4, 6},
                                   {"eye_hurt", hx, 0, 6, 6},
                                   {"mouth", mx, 0, 10, 4}};
    c.ellipse(0, 0, b.w, b.h, b.body);
    // Rows are 8 px apart and every second one is moved by 4: y 6 gives 6 / 8 = 0 and starts at x
    // 6, y 14 gives 1 and starts at x 10. The dots are drawn over the body, so they must come
    // after it.
    if (b.spikes)
        for (int y = 6; y + 4 < b.h; y += 8)
            for (int x = 6 + (y / 8 % 2) * 4; x + 4 < b.w; x += 8) c.box(x, y, 3, 3, b.tuft, 1);
    c.ellipse(tx, 0, 24, 10, b.tuft);
    c.box(ex, 0, 4, 6, 0x2A2230, 2);
    for (int k = 0; k < 6; ++k) c.put(hx + k, k, 0x2A2230), c.put(hx + 5 - k, k, 0x2A2230);
    c.box(mx, 0, 10, 4, 0xC0505A, 2);
    tex = atlasJson(b.name, c, regions);

    // Kept as a double, so a body of odd height would still stand exactly on the origin.
    double half = b.h / 2.0;
    // The tuft's centre is 2 px below the top of the body. The face moves to the left by a sixth
    // of the body's width, so it suits wide and narrow bodies alike.
    Json bones = {{{"name", "root"}},
                  {{"name", "body"}, {"parent", "root"}, {"transform", {{"y", -half}}}},
                  {{"name", "tuft"}, {"parent", "body"}, {"transform", {{"y", -half + 2}}}},
                  {{"name", "face"}, {"parent", "body"}, {"transform", {{"x", -b.w / 6.0}, {"y", -2}}}}};
    // The tuft comes first and is drawn behind the body, so that just its upper part sticks out.
    Json slots = {{{"name", "tuft"}, {"parent", "tuft"}},
                  {{"name", "body"}, {"parent", "body"}},
                  {{"name", "eyeB"}, {"parent", "face"}},
                  {{"name", "eyeF"}, {"parent", "face"}},
                  {{"name", "mouth"}, {"parent", "face"}}};
    Json skin = {{"name", ""},
                 {"slot",
                  {{{"name", "tuft"}, {"display", {display("tuft", 0, 0)}}},
                   {{"name", "body"}, {"display", {display("body", 0, 0)}}},
                   {{"name", "eyeB"}, {"display", {display("eye", -5, -3), display("eye_hurt", -5, -3)}}},
                   {{"name", "eyeF"}, {"display", {display("eye", 5, -3), display("eye_hurt", 5, -3)}}},
                   {{"name", "mouth"}, {"display", {display("mouth", 0, 6)}}}}}};
    // The slot names above match the ones softMoves uses, so the shared moves work on this
    // skeleton unchanged.
    std::vector<Animation> anims = softMoves(half);
    anims.emplace_back("攻击", 16, 1);
    // A longer ram than the normal attack: 8 px back, then 24 px to the left of the starting place
    // at frame 9.
    anims.back().moveX("root", {{0, 0}, {4, 8}, {9, -24}, {16, 0}});

    Json animations = Json::array();
    for (auto& a : anims) animations.push_back(a.json);
    ske = {{"name", b.name},
           {"version", "5.5"},
           {"frameRate", 24},
           {"armature",
            {{{"name", b.name},
              {"type", "Armature"},
              {"bone", bones},
              {"slot", slots},
              {"skin", {skin}},
              {"animation", animations},
              {"defaultActions", {{{"gotoAndPlay", kIdle}}}}}}}};
}

// Declared early because forestMonsters, further up than their definitions, calls both.
bool write(const fs::path& dir, const std::string& name, const Json& ske, const Json& tex, const Canvas& c);
bool check(const fs::path& dir, const std::string& name);

// The look of a round food monster of the forest: a body with a shine, an optional crown on top,
// two eyes and a mouth, standing on the origin and facing left as the monsters do.
struct FoodLook {
    const char* name;
    int bodyW, bodyH;
    uint32_t body, shine;
    // A width of 0 means no crown: foodMonster then leaves out its region, its slot and its skin
    // entry.
    int crownW = 0, crownH = 0;
    uint32_t crown = 0;
    bool square = false;  // a block instead of a round body
};

// Extra actions beyond the common set, each a lunge toward the facing side.
struct Lunge {
    const char* name;
    std::vector<std::pair<int, double>> moveX;
    double lean = 0;
};

void foodMonster(Json& ske, Json& tex, Canvas& c, const FoodLook& look, const std::vector<Lunge>& extra) {
    const int bw = look.bodyW, bh = look.bodyH, cw = look.crownW, ch = look.crownH;
    // The crown starts 2 px behind the body and the eye 2 px behind the crown; the mouth follows
    // the two eyes of 6 and 8 px with their gaps. With a body 44 wide and a crown of 30, the eye
    // is at 78, the hurt eye at 86 and the mouth at 96.
    const int eyeX = bw + cw + 4, mouthX = eyeX + 18;
    std::vector<Region> regions = {{"body", 0, 0, bw, bh},
                                   {"eye", eyeX, 0, 6, 8},
                                   {"eye_hurt", eyeX + 8, 0, 8, 8},
                                   {"mouth", mouthX, 0, 12, 5}};
    if (look.square) {
        c.box(0, 0, bw, bh, look.body, 6);
        c.box(5, 5, bw / 4, bh / 5, look.shine, 2);
    } else {
        c.ellipse(0, 0, bw, bh, look.body);
        c.ellipse(bw / 5, bh / 6, bw / 4, bh / 6, look.shine);
    }
    // Region, slot and skin entry of the crown depend on the same test and must stay together: a
    // skin entry without its region would name a picture the atlas lacks. The crown's bone is
    // always there and does no harm without a slot.
    if (cw > 0) {
        regions.push_back({"crown", bw + 2, 0, cw, ch});
        c.ellipse(bw + 2, 0, cw, ch, look.crown);
    }
    c.box(eyeX, 0, 6, 8, 0xF8F4E0, 2);
    for (int k = 0; k < 8; ++k) c.put(eyeX + 8 + k, k, 0x2A2230), c.put(eyeX + 15 - k, k, 0x2A2230);
    c.box(mouthX, 0, 12, 5, 0xC0404A, 2);
    tex = atlasJson(look.name, c, regions);

    const double half = bh / 2.0;
    // The face's offsets grow with the body, by a sixth of its width and a twelfth of its height,
    // while the size of the eyes and mouth stays fixed. The crown's centre lies on the body's top
    // edge, so half of it overlaps.
    Json bones = {
        {{"name", "root"}},
        {{"name", "body"}, {"parent", "root"}, {"transform", {{"y", -half}}}},
        {{"name", "crown"}, {"parent", "body"}, {"transform", {{"y", -half}}}},
        {{"name", "face"}, {"parent", "body"}, {"transform", {{"x", -bw / 6.0}, {"y", -bh / 12.0}}}}};
    Json slots = {{{"name", "body"}, {"parent", "body"}},
                  {{"name", "eyeB"}, {"parent", "face"}},
                  {{"name", "eyeF"}, {"parent", "face"}},
                  {{"name", "mouth"}, {"parent", "face"}}};
    Json skinSlots = {{{"name", "body"}, {"display", {display("body", 0, 0)}}},
                      {{"name", "eyeB"}, {"display", {display("eye", -7, -5), display("eye_hurt", -7, -5)}}},
                      {{"name", "eyeF"}, {"display", {display("eye", 6, -5), display("eye_hurt", 6, -5)}}},
                      {{"name", "mouth"}, {"display", {display("mouth", 0, 8)}}}};
    if (cw > 0) {
        // Added last, so the crown is drawn over the body and the face.
        slots.push_back({{"name", "crown"}, {"parent", "crown"}});
        skinSlots.push_back({{"name", "crown"}, {"display", {display("crown", 0, 0)}}});
    }
    Json skin = {{"name", ""}, {"slot", skinSlots}};
    // Squashing about the centre lifts the bottom; moving down by half the loss keeps it on the ground.
    auto squash = [half](Animation& a, std::vector<std::tuple<int, double, double>> sc) {
        std::vector<std::pair<int, double>> drop;
        for (auto [at, x, y] : sc) drop.push_back({at, half * (1 - y)});
        a.scale("body", sc).moveY("body", drop);
    };
    std::vector<Animation> anims;
    anims.emplace_back(kIdle, 24, 0);
    squash(anims.back(), {{0, 1, 1}, {12, 1.05, 0.94}, {24, 1, 1}});
    // Without a crown there is no slot that could show this sway, so the keys are left out.
    if (cw > 0) anims.back().rotate("crown", {{0, -5}, {12, 5}, {24, -5}});
    anims.emplace_back(kWalk, 18, 0);
    anims.back().rotate("root", {{0, -6}, {9, 6}, {18, -6}});
    anims.emplace_back(kRun, 12, 0);
    anims.back().rotate("root", {{0, -10}, {6, 10}, {12, -10}});
    anims.emplace_back(kJump, 6, 1);
    squash(anims.back(), {{0, 1, 1}, {6, 0.9, 1.12}});
    anims.emplace_back(kFall, 6, 0);
    squash(anims.back(), {{0, 0.94, 1.08}, {6, 0.94, 1.08}});
    anims.emplace_back(kLand, 6, 1);
    squash(anims.back(), {{0, 1, 1}, {2, 1.15, 0.85}, {6, 1, 1}});
    anims.emplace_back(kHurt, 8, 1);
    anims.back().rotate("body", {{0, 0}, {2, 8}, {8, 0}}).show("eyeB", 1).show("eyeF", 1).flash("body");
    anims.emplace_back(kKnocked, 12, 0);
    anims.back().rotate("root", {{0, 0}, {6, 20}, {12, 0}}).show("eyeB", 1).show("eyeF", 1);
    anims.emplace_back(kFallDown, 10, 1);
    squash(anims.back(), {{0, 1, 1}, {10, 1.25, 0.6}});
    anims.back().show("eyeB", 1).show("eyeF", 1);
    anims.emplace_back(kGetUp, 10, 1);
    squash(anims.back(), {{0, 1.25, 0.6}, {10, 1, 1}});
    anims.emplace_back(kDefend, 8, 0);
    squash(anims.back(), {{0, 1.08, 0.9}, {8, 1.08, 0.9}});
    anims.emplace_back(kAttack, 14, 1);
    anims.back().moveX("root", {{0, 0}, {4, 6}, {8, -18}, {14, 0}});
    anims.emplace_back(kAirAttack, 10, 1);
    anims.back().rotate("body", {{0, 0}, {5, -180}, {10, 0}});
    for (const Lunge& l : extra) {
        // The length comes from the last point: a list that ends at frame 36 makes an action of 36
        // frames.
        anims.emplace_back(l.name, l.moveX.back().first, 1);
        anims.back().moveX("root", l.moveX);
        // Position and rotation are separate channels of the root, so the tilt goes along with the
        // lunge. For an action of 36 frames with a lean of -18, the tilt peaks at frame 18 and is
        // gone at the end.
        if (l.lean != 0)
            anims.back().rotate("root",
                                {{0, 0}, {l.moveX.back().first / 2, l.lean}, {l.moveX.back().first, 0}});
    }

    Json animations = Json::array();
    for (auto& a : anims) animations.push_back(a.json);
    ske = {{"name", look.name},
           {"version", "5.5"},
           {"frameRate", 24},
           {"armature",
            {{{"name", look.name},
              {"type", "Armature"},
              {"bone", bones},
              {"slot", slots},
              {"skin", {skin}},
              {"animation", animations},
              {"defaultActions", {{{"gotoAndPlay", kIdle}}}}}}}};
}

// Shared by two entries of the table in forestMonsters, so both looks of the boss answer to the
// same action names. Equal neighbouring values hold a position: the second move stays at -30 from
// frame 10 to 24 before it returns.
const std::vector<Lunge> kMoonBossMoves = {
    {"重击", {{0, 0}, {6, 10}, {10, -16}, {20, 0}}, 20},
    {"冲刺", {{0, 0}, {4, 6}, {10, -30}, {24, -30}, {30, 0}}, -12},
    {"丢五仁", {{0, 0}, {5, 6}, {10, 0}}},
    {"月饼散花", {{0, 0}, {6, -4}, {12, 0}}, 30},
    {"把刀插地上", {{0, 0}, {8, -8}, {24, 0}}, 25},
};

// The forest's monsters on that look: the eggplant boss with its triple strike and its charge,
// the cucumber, the grape, the golden tofu boss, the milk carton, the fish, the octopus, the
// mooncake boss with its second look and its bomb, and the flying mooncake.
bool forestMonsters(const fs::path& dir) {
    // Pairs a look with its extra actions; an empty list leaves the monster with the common ones.
    struct Made {
        FoodLook look;
        std::vector<Lunge> extra;
    } made[] = {
        {{"eggplant", 44, 72, 0x5A2A78, 0x8A5AA8, 30, 12, 0x3A7A2A},
         {{"三连击", {{0, 0}, {3, -10}, {6, 0}, {9, -12}, {12, 0}, {15, -16}, {22, 0}}},
          {"冲撞", {{0, 0}, {6, 8}, {12, -24}, {30, -24}, {36, 0}}, -18}}},
        {{"cucumber", 26, 60, 0x3E8A3A, 0x7ACA6A, 12, 8, 0xE8D040},
         {{"投掷", {{0, 0}, {5, 6}, {12, 0}}, -15}}},
        {{"grape", 34, 34, 0x6A3A9A, 0xA07AD0, 10, 10, 0x3A7A2A}, {}},
        {{"tufu_gold", 44, 44, 0xF0C030, 0xFFF0A0, 20, 8, 0xE04040, true}, {}},
        {{"milkmonster", 36, 48, 0xF4F4EE, 0xFFFFFF, 16, 8, 0x4A8AD0, true},
         {{"喷奶", {{0, 0}, {4, 4}, {12, 0}}, 10}}},
        {{"fish", 60, 30, 0x4A8AC0, 0x9AC8E8, 14, 12, 0x2A5A8A}, {}},
        {{"octopus", 64, 52, 0xD0506A, 0xF090A0, 0, 0, 0}, {}},
        // The mooncake boss and the knife-bearing look it changes into below half health.
        {{"boss_mooncake", 70, 60, 0xC88A40, 0xF0C070, 24, 10, 0x8A4A20}, kMoonBossMoves},
        {{"mkboss2", 70, 60, 0xA86A30, 0xE0A050, 30, 14, 0xB0B8C0}, kMoonBossMoves},
        {{"MooncakeBomb", 26, 24, 0xC88A40, 0xF0C070, 6, 8, 0xE04030}, {}},
        {{"mooncake", 40, 36, 0xD89A50, 0xF8D890, 12, 8, 0x8A4A20},
         {{"攻击远战", {{0, 0}, {4, 8}, {10, 0}}}}},
    };
    for (const Made& m : made) {
        Json ske, tex;
        // A new transparent picture for each monster, so nothing of the previous one shows
        // through.
        Canvas picture(128, 80);
        foodMonster(ske, tex, picture, m.look, m.extra);
        // check reads from disk, so the set has to be written first. The first failure ends the
        // loop; the sets written before it remain.
        if (!write(dir, m.look.name, ske, tex, picture) || !check(dir, m.look.name)) return false;
    }
    return true;
}

// The campsite's merchant, an NPC that only stands and talks: a round trader in a cap with a
// sack at his side, standing on the origin and facing right.
void merchant(Json& ske, Json& tex, Canvas& c) {
    // The cap has a picture of its own but no bone, since it turns with the head.
    std::vector<Region> regions = {{"body", 0, 0, 30, 36},
                                   {"head", 32, 0, 22, 22},
                                   {"cap", 56, 0, 24, 10},
                                   {"sack", 82, 0, 20, 22},
                                   {"arm", 104, 0, 7, 16}};
    c.ellipse(0, 0, 30, 36, 0x4A8C5A);
    c.box(13, 4, 4, 30, 0xE8C040, 1);  // the coat's clasp line
    c.ellipse(32, 0, 22, 22, 0xF2C9A0);
    c.put(47, 9, 0x2A2230), c.put(47, 10, 0x2A2230), c.put(48, 9, 0x2A2230), c.put(48, 10, 0x2A2230);
    c.box(56, 0, 24, 10, 0x8C3A6A, 3);
    c.ellipse(82, 0, 20, 22, 0xC8A060);
    c.box(104, 0, 7, 16, 0xF2C9A0, 3);
    tex = atlasJson("businessman", c, regions);

    // The body's centre is 18 up, half of its 36 px. The sack hangs on the root rather than the
    // body, so it rests on the ground while he breathes, and its x of -18 puts it behind him, as
    // he faces right.
    Json bones = {
        {{"name", "root"}},
        {{"name", "body"}, {"parent", "root"}, {"transform", {{"y", -18}}}},
        {{"name", "head"}, {"parent", "body"}, {"transform", {{"y", -27}}}},
        {{"name", "arm"}, {"parent", "body"}, {"transform", {{"x", 8}, {"y", -6}}}},
        {{"name", "sack"}, {"parent", "root"}, {"transform", {{"x", -18}, {"y", -11}}}},
    };
    // The sack comes first and is partly hidden by the body; the arm comes last and passes in
    // front of it.
    Json slots = {{{"name", "sack"}, {"parent", "sack"}},
                  {{"name", "body"}, {"parent", "body"}},
                  {{"name", "head"}, {"parent", "head"}},
                  {{"name", "cap"}, {"parent", "head"}},
                  {{"name", "arm"}, {"parent", "arm"}}};
    Json skin = {{"name", ""},
                 {"slot",
                  {{{"name", "sack"}, {"display", {display("sack", 0, 0)}}},
                   {{"name", "body"}, {"display", {display("body", 0, 0)}}},
                   {{"name", "head"}, {"display", {display("head", 0, 0)}}},
                   {{"name", "cap"}, {"display", {display("cap", 0, -10)}}},
                   {{"name", "arm"}, {"display", {display("arm", 0, 0, 0.5, 0.1)}}}}}};
    Animation idle(kIdle, 32, 0);
    // Over 32 frames the body sinks by 1 px and the arm lifts by 35 degrees and drops again. The
    // first and last keys agree, so the loop is smooth.
    idle.moveY("body", {{0, 0}, {16, 1}, {32, 0}}).rotate("arm", {{0, 0}, {16, -35}, {32, 0}});
    idle.rotate("head", {{0, 0}, {16, 4}, {32, 0}});
    ske = {{"name", "businessman"},
           {"version", "5.5"},
           {"frameRate", 24},
           {"armature",
            {{{"name", "businessman"},
              {"type", "Armature"},
              {"bone", bones},
              {"slot", slots},
              {"skin", {skin}},
              {"animation", {idle.json}},
              {"defaultActions", {{{"gotoAndPlay", kIdle}}}}}}}};
}

bool write(const fs::path& dir, const std::string& name, const Json& ske, const Json& tex, const Canvas& c) {
    platform::render::Pixels px{c.width, c.height, c.rgba};
    // The three file names share one stem, and check reads them back by the same pattern. The
    // chain stops at the first failure and leaves earlier files in place. The folder must exist,
    // which main sees to.
    if (!platform::files::writeFile(dir / (name + "_ske.json"), ske.dump(1) + "\n") ||
        !platform::files::writeFile(dir / (name + "_tex.json"), tex.dump(1) + "\n") ||
        !platform::render::writePng(dir / (name + "_tex.png"), px)) {
        std::fprintf(stderr, "demo-skeleton: cannot write %s into %s\n", name.c_str(), dir.c_str());
        return false;
    }
    return true;
}

// Reads the written set back and plays every animation to its end.
bool check(const fs::path& dir, const std::string& name) {
    // A new factory for each set, so that a missing part can't be supplied by a set loaded before.
    platform::skeleton::SkeletonFactory factory;
    auto ske = platform::files::readFile(dir / (name + "_ske.json"));
    auto tex = platform::files::readFile(dir / (name + "_tex.json"));
    auto picture = platform::display::Texture::fromFile(dir / (name + "_tex.png"));
    // The order matters: the null tests come first, because the later terms dereference the file
    // texts.
    if (!ske || !tex || !picture || !factory.parseSkeletonData(Json::parse(*ske)) ||
        !factory.parseTextureAtlasData(Json::parse(*tex), picture)) {
        std::fprintf(stderr, "demo-skeleton: %s does not read back\n", name.c_str());
        return false;
    }
    // A set may hold several armatures: the hero's has four, and each is built and played.
    for (const std::string& armature : factory.armatureNames()) {
        auto d = factory.buildArmatureDisplay(armature);
        // An armature without any picture would play without an error and show nothing, so it
        // counts as a failure.
        if (!d || d->numChildren() == 0) {
            std::fprintf(stderr, "demo-skeleton: %s builds no display\n", armature.c_str());
            return false;
        }
        for (const std::string& a : d->animationNames()) {
            auto s = d->animation().play(a);
            // Plays in steps of 1/60 s and goes 0.1 s past the end, so the last key is surely
            // passed. An action of 12 frames at 24 a second lasts 0.5 s and takes about 36 steps.
            for (double t = 0; t < s->totalTime() + 0.1; t += 1.0 / 60) d->advanceTime(1.0 / 60);
        }
        std::printf("%s: %zu animations, %d pictures\n", armature.c_str(), d->animationNames().size(),
                    d->numChildren());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: demo-skeleton OUT_DIR [NPC_DIR]\n", stderr);
        return 2;
    }
    // Without a second argument the NPC goes into the same folder as the monsters.
    fs::path dir = argv[1], npcDir = argc == 3 ? argv[2] : argv[1];
    std::error_code ec;
    // The error code keeps this call from throwing. It isn't looked at, because a folder that
    // can't be used shows up as a failed write below.
    fs::create_directories(dir, ec);
    fs::create_directories(npcDir, ec);
    // Shared by the builders called here; each assigns both values as a whole, so nothing is
    // carried over from one role to the next.
    Json ske, tex;
    // The sizes must cover the regions each builder lists: the hero's last one ends at 124 + 18 =
    // 142.
    Canvas heroPicture(144, 32), tofuPicture(64, 32);
    hero(ske, tex, heroPicture);
    if (!write(dir, "gqq1", ske, tex, heroPicture)) return 1;
    tofu(ske, tex, tofuPicture);
    if (!write(dir, "tofu1", ske, tex, tofuPicture)) return 1;
    Canvas tomatoPicture(128, 64);
    tomatoBlack(ske, tex, tomatoPicture);
    if (!write(dir, "tomato_black", ske, tex, tomatoPicture)) return 1;
    Canvas merchantPicture(128, 40);
    merchant(ske, tex, merchantPicture);
    if (!write(npcDir, "businessman", ske, tex, merchantPicture)) return 1;
    const BonusLook bonuses[] = {{"durian", 40, 38, 0xB8C040, 0x6A7A20, true},
                                 {"yuanbao", 48, 26, 0xF0C030, 0xC08A20, false},
                                 {"turkey2", 40, 34, 0xA0643A, 0xD04030, false},
                                 {"xianyu3", 50, 24, 0x8A9AB0, 0x5A6A80, false}};
    bool ok = true;
    for (const BonusLook& b : bonuses) {
        // The small pictures beside the body take 52 px, so 70 leaves some room. The height must
        // be at least that of the 10 px tuft.
        Canvas picture(b.w + 70, std::max(b.h, 10));
        bonusMonster(b, ske, tex, picture);
        if (!write(dir, b.name, ske, tex, picture)) return 1;
        // check stands before ok, so a set is still checked and reported after an earlier one has
        // failed.
        ok = check(dir, b.name) && ok;
    }
    if (!forestMonsters(dir)) return 1;
    // Exit code 0 needs every set to have passed. A bonus monster that failed above skips the
    // remaining checks, since the result is already settled.
    return ok && check(dir, "gqq1") && check(dir, "tofu1") && check(dir, "tomato_black") &&
                   check(npcDir, "businessman")
               ? 0
               : 1;
}
