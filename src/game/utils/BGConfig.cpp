/*
 * Builds background descriptions as runtime values: makeSet turns a short table of layers and a
 * music name into one array, and each accessor keeps such an array in a function-local static. A
 * set is therefore built on the first call that needs it, and later calls return the same object
 * by reference. get maps a name to its accessor and table gathers the sets through get, so a new
 * set has to be entered in both.
 */
#include "game/utils/BGConfig.hpp"

namespace game::utils {

using platform::runtime::Value;

namespace {
struct Layer {
    const char* name;
    double move, moveY, scale;
};

// Layers keep the order they are given in and the sound record goes last, so code that walks a set
// meets the three pictures first.
Value makeSet(std::initializer_list<Layer> layers, const char* music) {
    Value set = Value::array();
    for (auto& l : layers)
        set.arrayRef().push_back(Value::object({{"align", "bottom"},
                                                {"name", l.name},
                                                {"move", l.move},
                                                {"moveY", l.moveY},
                                                {"scale", l.scale}}));
    set.arrayRef().push_back(Value::object({{"type", "sound"}, {"name", music}}));
    return set;
}
}  // namespace

const Value& BGConfig::glacier() {
    static const Value v =
        makeSet({{"glacier_bg01", 50, 50, 1.1}, {"glacier_bg02", 80, 60, 1.1}, {"glacier_bg03", 90, 70, 1.1}},
                "glacier");
    return v;
}

const Value& BGConfig::desert() {
    static const Value v = makeSet(
        {{"desert_bg01", 50, 50, 1.1}, {"desert_bg02", 100, 100, 1.2}, {"desert_bg03", 150, 150, 1.2}},
        "desert");
    return v;
}

const Value& BGConfig::volcano() {
    static const Value v = makeSet(
        {{"volcano_bg01", 50, 50, 1.1}, {"volcano_bg02", 100, 100, 1.1}, {"volcano_bg03", 150, 150, 1.1}},
        "volcano");
    return v;
}

const Value& BGConfig::cave() {
    static const Value v = makeSet(
        {{"cave_bg01", 50, 50, 1.1}, {"cave_bg02", 100, 100, 1.1}, {"cave_bg03", 150, 150, 1.1}}, "cave");
    return v;
}

const Value& BGConfig::forest() {
    // The forest plays the campsite's music.
    static const Value v =
        makeSet({{"forest_bg01", 50, 50, 1.1}, {"forest_bg02", 75, 75, 1.1}, {"forest_bg03", 200, 200, 1.1}},
                "campsite");
    return v;
}

Value BGConfig::get(const std::string& name) {
    if (name == "glacier") return glacier();
    if (name == "desert") return desert();
    if (name == "volcano") return volcano();
    if (name == "cave") return cave();
    if (name == "forest") return forest();
    // The match is exact, so "Cave" or an empty name ends here.
    return Value::null();
}

Value BGConfig::table() {
    Value t = Value::object();
    // Going through get builds the sets not used yet; a name listed here but not there would be
    // stored as null.
    for (const char* n : {"glacier", "desert", "volcano", "cave", "forest"}) t.set(n, get(n));
    return t;
}

}  // namespace game::utils
