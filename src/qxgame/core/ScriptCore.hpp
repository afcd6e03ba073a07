#pragma once
// The host side of the script interpreter: the agent scripts reach as GameAgent (party,
// roles, camera focus, inventory, loot, gold, story control, run values, map travel,
// cooldowns, scripted walks), the integer comparisons IF, and the start-up that binds every
// host name on the global script object.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "platform/runtime/Value.hpp"

namespace qxgame::display {
class BaseRole;
class Actor;
class DisplayObjectContainer;
}  // namespace qxgame::display

namespace qxgame::core {

class PoltSystem;

class GameAgentEvent : public platform::runtime::Event {
public:
    static inline const std::string GOLD_UPDATE = "gold_update";
    explicit GameAgentEvent(std::string type, platform::runtime::Value data = {})
        : Event(std::move(type), false, data), eventData(std::move(data)) {}
    platform::runtime::Value eventData;
};

class IF : public platform::runtime::Bindable {
    MUDRIK_BINDABLE(IF, "qxgame.core.IF")
public:
    static void bind(platform::runtime::Binding<IF>& b);
    static bool ifInt(const platform::runtime::Value& a, const platform::runtime::Value& b,
                      const std::string& op);
    static int32_t toInt(const platform::runtime::Value& v);
};

class ScriptCore : public platform::runtime::Bindable, public platform::runtime::EventDispatcher {
    MUDRIK_BINDABLE(ScriptCore, "qxgame.core.ScriptCore")
public:
    using Value = platform::runtime::Value;
    static void bind(platform::runtime::Binding<ScriptCore>& b);

    // The one agent of the run; the core makes it at start-up.
    static inline std::shared_ptr<ScriptCore> scriptCore;
    // Whole milliseconds since 1970; tests install their own.
    static inline std::function<int64_t()> epochMs;
    // Makes the agent, keeps it as scriptCore and hooks its start-up into the core's.
    static void install();

    platform::runtime::NameMap<Value> data;

    void initScript(const Value& root);
    void joinTroop(const std::string& target);
    std::shared_ptr<display::BaseRole> getRole(const std::string& target);
    void setFocus(const Value& display);
    bool cheakProps(const std::string& name);
    std::shared_ptr<display::Actor> getActor(const std::string& ref);
    bool addSpoils(const std::string& name, int32_t count = 1);
    bool removeSpoils(const std::string& name, int32_t count = 1);
    int32_t addGold(int32_t n);
    int32_t getGold();
    void overPolt();
    void goPolt(const std::string& label);
    void closePolt();
    void setValue(const Value& key, const Value& value);
    Value getValue(const Value& key);
    void countValue(const Value& key, double v);
    void rootPoltLast();
    void breakPolt();
    void goMap(const std::string& map, const std::optional<std::string>& target = std::nullopt);
    int32_t interval(const std::string& target, int64_t time);
    void move(const std::string& target, int32_t dx, int32_t dy = 0);

private:
    static PoltSystem* runner();
};

}  // namespace qxgame::core
