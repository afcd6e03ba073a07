/*
 * Turns the action elements of a role description into groups of frames and files them by name and
 * by key, on land and in the air. The maps of a RoleFrameGroupActions stay empty until
 * parsingAction has run; the set is then cached under its target for roles to share. Dropping a
 * cache entry leaves the set to its holders, while clear empties it for all of them.
 */
#include "qxgame/data/RoleFrameGroup.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"

namespace qxgame::data {

using namespace platform::runtime;

// Integer fields wrap at 32 bits, as the data's integers do; far-apart offsets must not overflow.
static int wrappedDifference(int a, int b) {
    // Unsigned subtraction wraps where int would be undefined: 2147483647 less -1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

RoleFrameGroup::RoleFrameGroup(pugi::xml_node node, int defaultFps) : data(node) {
    name = node.attribute("name").value();
    double c = stringToNumber(node.attribute("cd").value());
    cd = std::isnan(c) ? 0 : c;
    // A rate on the element wins even when it reads as 0; the fallbacks serve only a group without
    // the attribute.
    if (node.attribute("fps"))
        fps = RoleFrame::intAttr(node, "fps");
    else
        fps = defaultFps > 0 ? defaultFps : 24;
    if (auto k = node.attribute("key")) key = k.value();
    if (auto t = node.attribute("type")) type = t.value();
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        auto f = std::make_unique<RoleFrame>(child);
        f->group = this;
        f->at = static_cast<int>(frames.size());
        // The step to a frame is known only once that frame is read, so it is written back: gox 10
        // then 4 gives the first frame nextGox -6.
        if (!frames.empty()) {
            frames.back()->nextGox = wrappedDifference(f->gox, frames.back()->gox);
            frames.back()->nextGoy = wrappedDifference(f->goy, frames.back()->goy);
        }
        frames.push_back(std::move(f));
    }
    if (auto o = node.attribute("other"); o && *o.value()) {
        std::string error;
        Value list = parseJson(o.value(), &error);
        // Bad text costs only the extras: the frames are already in, and other stays an empty
        // object.
        if (!error.empty() || !list.isArray()) {
            trace("动作other无法解析：" + name + " " + o.value());
        } else {
            for (const Value& pair : list.arrayRef())
                if (pair.isObject()) other.set(toString(pair.get("id")), pair.get("value"));
        }
    }
}

void RoleFrameGroup::clear() {
    for (auto& f : frames) f->clear();
    frames.clear();
}

RoleFrameGroupActions::RoleFrameGroupActions(std::string target, std::vector<pugi::xml_node> groups,
                                             std::shared_ptr<pugi::xml_document> doc)
    : actionXMLList(std::move(groups)), targetName(std::move(target)), _doc(std::move(doc)) {}

void RoleFrameGroupActions::parsingAction(int defaultFps) {
    for (auto node : actionXMLList) {
        auto g = std::make_shared<RoleFrameGroup>(node, defaultFps);
        // A repeated name keeps the later group. One without a key is filed by name alone.
        actions[g->name] = g;
        if (!g->key) continue;
        const std::string& t = g->type;
        if (t == "all" || t == "injured") {
            landActions[*g->key] = g;
            airActions[*g->key] = g;
        } else if (t == "air") {
            airActions[*g->key] = g;
        } else {
            landActions[*g->key] = g;
        }
    }
}

void RoleFrameGroupActions::clear() {
    // This destroys the frames even for those who still hold the group, so RoleFrame pointers
    // taken earlier must not be used afterwards.
    for (auto& [n, g] : actions) g->clear();
    actions.clear();
    landActions.clear();
    airActions.clear();
}

RoleFrameGroupCache& RoleFrameGroupCache::cache() {
    static RoleFrameGroupCache instance;
    return instance;
}

std::shared_ptr<RoleFrameGroupActions> RoleFrameGroupCache::getRoleFrameGroup(
    const std::string& target) const {
    auto it = _roleCache.find(target);
    return it == _roleCache.end() ? nullptr : it->second;
}

void RoleFrameGroupCache::pushRoleFrameGroup(const std::string& target,
                                             std::shared_ptr<RoleFrameGroupActions> a) {
    _roleCache[target] = std::move(a);
}

void RoleFrameGroupCache::clearAll() {
    // Entries are dropped, not cleared: a role that outlives its world keeps its frames alive.
    _roleCache.clear();
}

}  // namespace qxgame::data
