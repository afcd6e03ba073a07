/*
 * Turns one frame node of a role's animation into typed fields at construction, and finds the
 * frame's picture on demand. Absent numbers become 0 and broken effects are left out, so partial
 * data still gives a usable frame. The picture lookup keeps its last answer, because the atlas is
 * known only when the caller passes it in.
 */
#include "qxgame/data/RoleFrame.hpp"

#include <cmath>

#include <pugixml.hpp>

#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/utils/PointUtils.hpp"

namespace qxgame::data {

using namespace platform::runtime;

int RoleFrame::intAttr(pugi::xml_node node, const char* name) {
    auto a = node.attribute(name);
    if (!a) return 0;
    return doubleToInt32(stringToNumber(a.value()));
}

// Turns unreadable text into 0, since NaN would pass straight through the scale divisions.
static double numAttr(pugi::xml_node node, const char* name) {
    auto a = node.attribute(name);
    if (!a) return 0;
    double v = stringToNumber(a.value());
    return std::isnan(v) ? 0 : v;
}

// Both levels are JSON: an array of texts, each one effect object. A broken level is logged
// and skipped so that one bad frame does not take the role down.
static std::vector<Value> parseEffects(pugi::xml_node node) {
    std::vector<Value> out;
    auto a = node.attribute("effects");
    if (!a || !*a.value()) return out;
    std::string error;
    Value list = parseJson(a.value(), &error);
    if (!error.empty() || !list.isArray()) {
        trace(std::string("角色帧effects无法解析：") + a.value());
        return out;
    }
    for (const Value& item : list.arrayRef()) {
        // An item may be the object itself or a text holding one, which needs a second parse;
        // other kinds are skipped without a log line.
        Value fx = item;
        if (item.isString()) {
            error.clear();
            fx = parseJson(item.asString(), &error);
            if (!error.empty()) {
                trace("角色帧effect无法解析：" + item.asString());
                continue;
            }
        }
        if (fx.isObject()) out.push_back(fx);
    }
    return out;
}

RoleFrame::RoleFrame(pugi::xml_node node) {
    name = node.attribute("name").value();
    isStop = std::string(node.attribute("stop").value()) == "stop" ||
             std::string(node.attribute("asA").value()) == "stop";
    effects = parseEffects(node);
    soundName = node.attribute("soundName").value();
    gox = intAttr(node, "gox");
    goy = intAttr(node, "goy");
    if (auto hp = node.attribute("hitPoint")) hitPoint = utils::PhysicsUtils::parsingPoint(hp.value());
    hitX = intAttr(node, "hitX");
    hitY = intAttr(node, "hitY");
    // Field and attribute names differ here: live comes from hitEffect, and hitVibrationSize below
    // from vibrationSize.
    live = intAttr(node, "hitEffect");
    interval = intAttr(node, "hitInterval");
    // A percentage, cut before dividing: 150.7 gives 1.5, and a missing attribute gives 0.
    wScale = std::trunc(numAttr(node, "wFight")) / 100;
    mScale = std::trunc(numAttr(node, "mFight")) / 100;
    straight = intAttr(node, "straight");
    vibration = std::string(node.attribute("vibration").value()) == "true";
    mapVibrationSize = intAttr(node, "mapVibrationSize");
    mapVibrationTime = intAttr(node, "mapVibrationTime");
    hitVibrationSize = intAttr(node, "vibrationSize");
    cardFrame = intAttr(node, "cardFrame");
    // Multiplied before the cut to an integer so that fractions count: 0.5 gives 30.
    golden = doubleToInt32(numAttr(node, "golden") * 60);
    std::string spark = node.attribute("hitEffectName").value();
    if (!spark.empty()) hitEffectName = spark;
    isHitMapGoOn = std::string(node.attribute("isHitMapGoOn").value()) == "true";
    _turn = intAttr(node, "turn") == 1;
}

// The result refers to a single cached slot, which a call with another atlas overwrites. A name
// the atlas lacks is cached as well and not searched for again.
const RoleFrame::Picture& RoleFrame::pictureIn(
    const std::shared_ptr<platform::display::TextureAtlas>& atlas) const {
    Picture& p = _picture;
    // The address alone is not enough: a new atlas could be allocated where a destroyed one lay,
    // so the weak pointer must still be alive.
    bool same = p.atlas == atlas.get() && !p.alive.expired();
    // A name the atlas has without its texture yet is looked up again.
    if (same && (!p.found || p.texture)) return p;
    p = Picture{};
    p.atlas = atlas.get();
    p.alive = atlas;
    if (!atlas || !atlas->has(name)) return p;
    p.found = true;
    p.texture = atlas->getTexture(name);
    auto frame = atlas->getFrame(name);
    auto region = atlas->getRegion(name);
    // The frame's size wins over the region's; with neither, a default rectangle is used.
    p.size = frame ? *frame : region ? *region : platform::display::Rectangle{};
    return p;
}

void RoleFrame::clear() {
    effects.clear();
    hitPoint.reset();
    group = nullptr;
}

}  // namespace qxgame::data
