/*
 * Gives game scripts their functions and carries them out on the current world, its story runner
 * and the stored game data. install creates the shared agent and hooks initScript into GameCore.
 * initScript then registers the agent, the helper objects and a set of global functions, many of
 * which forward by name to the methods listed in bind. World and runner are looked up on each
 * call, so calls that need them do nothing or return an empty result when there is no world.
 */
#include "qxgame/core/ScriptCore.hpp"

#include <chrono>
#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "qxgame/ai/AI.hpp"
#include "qxgame/buff/Poisoning.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/Script.hpp"

namespace qxgame::core {

using platform::runtime::arg;
using platform::runtime::Args;
using platform::runtime::Value;
namespace rt = platform::runtime;

// Null and undefined become "not given", which lets a script leave out a trailing argument.
static std::optional<std::string> optText(const Value& v) {
    if (v.isNullish()) return std::nullopt;
    return rt::toString(v);
}

// Both sides are compared as 32-bit integers. An operator that is not listed, such as "!=", gives
// false.
bool IF::ifInt(const Value& a, const Value& b, const std::string& op) {
    int32_t x = rt::toInt32(a), y = rt::toInt32(b);
    if (op == ">") return x > y;
    if (op == "<") return x < y;
    if (op == "==") return x == y;
    if (op == ">=") return x >= y;
    if (op == "<=") return x <= y;
    return false;
}

int32_t IF::toInt(const Value& v) {
    return rt::toInt32(v);
}

void IF::bind(rt::Binding<IF>& b) {
    b.method("ifInt", std::function<Value(IF&, Args)>([](IF&, Args a) {
                 return Value(ifInt(arg(a, 0), arg(a, 1), rt::toString(arg(a, 2))));
             }));
    b.method("toInt", std::function<Value(IF&, Args)>([](IF&, Args a) { return Value(toInt(arg(a, 0))); }));
}

void ScriptCore::install() {
    scriptCore = std::make_shared<ScriptCore>();
    // The hook reads scriptCore when it runs, so it uses the agent installed at that time and does
    // nothing if there is none.
    GameCore::initScript = [] {
        if (scriptCore) scriptCore->initScript(Value());
    };
}

// The pointer belongs to the world, so use it within the call and do not keep it across a map
// change.
PoltSystem* ScriptCore::runner() {
    auto w = GameCore::currentWorld();
    return w ? w->poltSystem.get() : nullptr;
}

void ScriptCore::joinTroop(const std::string& target) {
    if (DataCore::troop) DataCore::troop->joinAttrudetes(target);
}

std::shared_ptr<display::BaseRole> ScriptCore::getRole(const std::string& target) {
    auto w = GameCore::currentWorld();
    if (!w) return nullptr;
    // "self" is taken before the search and means the world's own role, so a listed role of that
    // name cannot be reached. Among roles that share a name the first one in the list wins.
    if (target == "self") return w->role();
    for (auto& r : w->getRoleList())
        if (r->targetName() == target) return r;
    return nullptr;
}

void ScriptCore::setFocus(const Value& display) {
    auto w = GameCore::currentWorld();
    auto role = display.host<display::BaseRole>();
    // A value that is not a role leaves the focus where it was.
    if (w && role) w->founcDisplay = role;
}

bool ScriptCore::cheakProps(const std::string& name) {
    return DataCore::props && DataCore::props->cheakAll(name) > 0;
}

std::shared_ptr<display::Actor> ScriptCore::getActor(const std::string& ref) {
    auto* r = runner();
    if (!r) return nullptr;
    // The story runner resolves the reference. A display object that is not an Actor comes back as
    // null.
    return std::dynamic_pointer_cast<display::Actor>(r->getRef(ref));
}

// True means the prop went into the bag. False covers an unknown name, missing prop data, and a
// bag that refused the prop, in which case it is dropped at the hero instead. A script must
// therefore not read false as "the player got nothing".
bool ScriptCore::addSpoils(const std::string& name, int32_t count) {
    if (!DataCore::props) return false;
    auto row = data::GamePropsData::queryAllIn(name);
    if (!row) {
        log("未知道具", name);
        return false;
    }
    if (DataCore::props->add(std::make_shared<data::ItemPropsData>(row, count))) return true;
    if (auto* r = runner()) r->dropSpoils(name, count);
    return false;
}

bool ScriptCore::removeSpoils(const std::string& name, int32_t count) {
    if (!DataCore::props) return false;
    auto row = data::GamePropsData::queryAllIn(name);
    if (!row) {
        log("未知道具", name);
        return false;
    }
    return DataCore::props->remove(std::make_shared<data::ItemPropsData>(row, count));
}

// Adds n, which may be negative, and returns the new total. The total stops at zero: with 30 gold,
// addGold(-50) stores 0, while the log line still shows -50.
int32_t ScriptCore::addGold(int32_t n) {
    auto w = GameCore::currentWorld();
    if (w && w->state()) w->state()->pushLog("获得了" + std::to_string(n) + "个金币");
    // Summed in 64 bits, so the addition itself cannot overflow.
    int64_t total = static_cast<int64_t>(getGold()) + n;
    if (total < 0) total = 0;
    DataCore::updateValue("game_gold", Value(static_cast<double>(total)));
    // Sent after the total is stored, and carries the new total rather than the change.
    GameAgentEvent e(GameAgentEvent::GOLD_UPDATE, Value(static_cast<double>(total)));
    dispatchEvent(e);
    return static_cast<int32_t>(total);
}

int32_t ScriptCore::getGold() {
    return DataCore::getInt("game_gold", 0);
}

void ScriptCore::overPolt() {
    if (auto* r = runner()) r->messageOver();
}
void ScriptCore::goPolt(const std::string& label) {
    if (auto* r = runner()) r->go(label);
}
void ScriptCore::closePolt() {
    if (auto* r = runner()) r->closePolt();
}
// Moves the runner's root step index back by one.
void ScriptCore::rootPoltLast() {
    if (auto* r = runner()) r->rootPoltIndexChanage(-1);
}
void ScriptCore::breakPolt() {
    if (auto* r = runner()) r->breakPolt();
}

// Keys are turned into text, so the number 1 and the string "1" name the same entry. These values
// live in this object's data map and do not pass through DataCore.
void ScriptCore::setValue(const Value& key, const Value& value) {
    data[rt::toString(key)] = value;
}

Value ScriptCore::getValue(const Value& key) {
    auto it = data.find(rt::toString(key));
    // An unknown key gives an empty value and adds no entry.
    return it == data.end() ? Value() : it->second;
}

void ScriptCore::countValue(const Value& key, double v) {
    setValue(key, Value(rt::toNumber(getValue(key)) + v));
}

// Without a target, the name of the current world serves as the entry. goMap("town") writes "end"
// to go_map_town and then loads town.tmx.
void ScriptCore::goMap(const std::string& map, const std::optional<std::string>& target) {
    std::optional<std::string> entry = target;
    if (!entry)
        if (auto w = GameCore::currentWorld()) entry = w->targetName();
    DataCore::updateValue("go_map_" + map, Value("end"));
    if (GameCore::currentCore) GameCore::currentCore->loadTMXMap(map + ".tmx", entry);
}

// A cooldown per target, with time in milliseconds. It returns 0 when the action may go ahead,
// which also starts the next wait, or else the minutes left. Asking during the wait does not move
// the mark.
int32_t ScriptCore::interval(const std::string& target, int64_t time) {
    std::string key = "time_interval_" + target;
    // epochMs, when set, replaces the system clock.
    int64_t now = epochMs ? epochMs()
                          : std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    double mark = DataCore::getNumber(key, 0);
    // A mark of 0 or NaN counts as never used, so the first call succeeds.
    if (mark != 0 && !std::isnan(mark)) {
        int64_t elapsed = now - static_cast<int64_t>(mark);
        if (elapsed > time) {
            DataCore::updateValue(key, Value(static_cast<double>(now)));
            return 0;
        }
        // The added 1 keeps a running wait from ever reading as 0. With time 600000 and 90000
        // elapsed, 510000 ms are left, which is 8 whole minutes, so the result is 9. When elapsed
        // equals time the result is 1.
        return static_cast<int32_t>((time - elapsed) / 1000 / 60 + 1);
    }
    DataCore::updateValue(key, Value(static_cast<double>(now)));
    return 0;
}

void ScriptCore::move(const std::string& target, int32_t dx, int32_t dy) {
    if (auto* r = runner()) r->walk(target, dx, dy);
}

void ScriptCore::initScript(const Value& root) {
    using script::Script;
    Script::init(root);
    // shared_from_this needs an agent owned by a shared_ptr, as the one from install is.
    auto self = std::static_pointer_cast<rt::HostObject>(shared_from_this());
    Script::addAPI("GameAgent", Value(self));
    // Wraps a plain function as a script value. The script's this is dropped, so the callbacks see
    // just their arguments.
    auto fnValue = [](const char* name, std::function<Value(Args)> fn) {
        return Value(std::static_pointer_cast<rt::Function>(
            std::make_shared<rt::NativeFunction>([fn](const Value&, Args a) { return fn(a); }, name)));
    };
    auto poltFn = [&](const char* name, std::function<Value(Args)> fn) {
        Script::addAPI(name, fnValue(name, fn));
    };
    Script::addAPI("AI", Value(std::static_pointer_cast<rt::HostObject>(std::make_shared<ai::AI>())));
    Script::addAPI("IF", Value(std::static_pointer_cast<rt::HostObject>(std::make_shared<IF>())));
    Value buffs = Value::object();
    buffs.set("createPoisoning", fnValue("createPoisoning", [](Args a) {
                  buff::BUFF::createPoisoning(arg(a, 0).host<rt::HostObject>(), rt::toNumber(arg(a, 1)),
                                              rt::toInt32(arg(a, 2)));
                  return Value();
              }));
    Script::addAPI("BUFF", buffs);
    // One handler serves both names registered below. The third argument may be left out.
    auto changeState = [](Args a) {
        PoltCore::changePoltState(rt::toString(arg(a, 0)), rt::toString(arg(a, 1)), optText(arg(a, 2)));
        return Value();
    };
    poltFn("changePolt", changeState);
    poltFn("changePoltState", changeState);
    poltFn("addEvent", [](Args a) {
        PoltCore::addEvent(rt::toString(arg(a, 0)));
        return Value();
    });
    poltFn("removeEvent", [](Args a) {
        PoltCore::removeEvent(rt::toString(arg(a, 0)));
        return Value();
    });
    // These agent methods can also be called as globals. Each name must match one registered in
    // bind, because the call is forwarded by that name.
    for (const char* name : {"addSpoils", "removeSpoils", "goPolt", "breakPolt", "getActor", "cheakProps",
                             "goMap", "setFocus", "getRole", "joinTroop", "getGold", "addGold", "move"}) {
        // Held weakly, so these functions do not keep the agent alive. Once it is gone they return
        // an empty value.
        std::weak_ptr<rt::HostObject> weak = self;
        std::string n = name;
        poltFn(name, [weak, n](Args a) {
            auto agent = weak.lock();
            return agent ? agent->callMethod(n, a) : Value();
        });
    }
    poltFn("hasEvent", [](Args a) { return Value(PoltCore::hasEvent(rt::toString(arg(a, 0)))); });
}

// Registers the methods that scripts call on GameAgent, converting the arguments on the way in and
// the results on the way out. Calls without a result return an empty value.
void ScriptCore::bind(rt::Binding<ScriptCore>& b) {
    using Fn = std::function<Value(ScriptCore&, Args)>;
    auto text = [](Args a, size_t i) { return rt::toString(arg(a, i)); };
    // A missing count means 1, so addSpoils("x") adds one. The default applies to undefined alone,
    // and an explicit null goes through the integer conversion.
    auto count = [](Args a, size_t i) { return arg(a, i).isUndefined() ? 1 : rt::toInt32(arg(a, i)); };
    b.method("joinTroop", Fn([text](ScriptCore& s, Args a) {
                 s.joinTroop(text(a, 0));
                 return Value();
             }));
    b.method("getRole", Fn([text](ScriptCore& s, Args a) {
                 auto r = s.getRole(text(a, 0));
                 // The shared pointer is handed over, so the script shares ownership of the role.
                 // A failed search gives null rather than undefined, and getActor does the same.
                 return r ? Value(std::static_pointer_cast<rt::HostObject>(r)) : Value::null();
             }));
    b.method("setFocus", Fn([](ScriptCore& s, Args a) {
                 s.setFocus(arg(a, 0));
                 return Value();
             }));
    b.method("cheakProps", Fn([text](ScriptCore& s, Args a) { return Value(s.cheakProps(text(a, 0))); }));
    b.method("getActor", Fn([text](ScriptCore& s, Args a) {
                 auto r = s.getActor(text(a, 0));
                 return r ? Value(std::static_pointer_cast<rt::HostObject>(r)) : Value::null();
             }));
    b.method("addSpoils", Fn([text, count](ScriptCore& s, Args a) {
                 return Value(s.addSpoils(text(a, 0), count(a, 1)));
             }));
    b.method("removeSpoils", Fn([text, count](ScriptCore& s, Args a) {
                 return Value(s.removeSpoils(text(a, 0), count(a, 1)));
             }));
    b.method("addGold", Fn([](ScriptCore& s, Args a) { return Value(s.addGold(rt::toInt32(arg(a, 0)))); }));
    b.method("getGold", Fn([](ScriptCore& s, Args) { return Value(s.getGold()); }));
    b.method("overPolt", Fn([](ScriptCore& s, Args) {
                 s.overPolt();
                 return Value();
             }));
    b.method("goPolt", Fn([text](ScriptCore& s, Args a) {
                 s.goPolt(text(a, 0));
                 return Value();
             }));
    b.method("closePolt", Fn([](ScriptCore& s, Args) {
                 s.closePolt();
                 return Value();
             }));
    b.method("setValue", Fn([](ScriptCore& s, Args a) {
                 s.setValue(arg(a, 0), arg(a, 1));
                 return Value();
             }));
    b.method("getValue", Fn([](ScriptCore& s, Args a) { return s.getValue(arg(a, 0)); }));
    b.method("countValue", Fn([](ScriptCore& s, Args a) {
                 s.countValue(arg(a, 0), rt::toNumber(arg(a, 1)));
                 return Value();
             }));
    b.method("rootPoltLast", Fn([](ScriptCore& s, Args) {
                 s.rootPoltLast();
                 return Value();
             }));
    b.method("breakPolt", Fn([](ScriptCore& s, Args) {
                 s.breakPolt();
                 return Value();
             }));
    b.method("goMap", Fn([text](ScriptCore& s, Args a) {
                 // The optional form is kept here, because goMap picks its own entry when the
                 // target is absent.
                 s.goMap(text(a, 0), optText(arg(a, 1)));
                 return Value();
             }));
    b.method("interval", Fn([text](ScriptCore& s, Args a) {
                 // The time is narrowed to 32 bits, so the longest wait a script can ask for is
                 // about 24.8 days.
                 return Value(s.interval(text(a, 0), rt::toInt32(arg(a, 1))));
             }));
    b.method("move", Fn([text](ScriptCore& s, Args a) {
                 s.move(text(a, 0), rt::toInt32(arg(a, 1)), rt::toInt32(arg(a, 2)));
                 return Value();
             }));
}

}  // namespace qxgame::core
