#pragma once
// The AI runner of one role: walks its description's or/and/action tree once a step with
// pause counters per label; each action text is compiled once per run into a script function.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "platform/runtime/Value.hpp"

namespace qxgame::ai {

// Base64 over the letters, digits and "_" only, so that any text becomes an identifier.
struct Base64 {
    Base64() = delete;
    static std::string encode(const std::string& text);
    static std::string encodeByteArray(const unsigned char* bytes, size_t n);
};

class AiHeart {
public:
    AiHeart(std::weak_ptr<platform::runtime::HostObject> role, std::shared_ptr<pugi::xml_document> tree);
    virtual ~AiHeart() = default;

    // Action text -> function name, for the whole run.
    static inline platform::runtime::NameMap<std::string> allCodeFuncName;
    // Texts that did not compile: said once, then simply false.
    static inline std::unordered_set<std::string> brokenCode;

    void onUpdate();
    bool orNode(pugi::xml_node node);
    bool andNode(pugi::xml_node node);
    bool action(pugi::xml_node node);
    static std::string toFunc(const std::string& text) { return "AS_" + text; }
    void clear();
    int times(const std::string& label) const;

private:
    bool evaluate(pugi::xml_node node);
    const std::vector<pugi::xml_node>& childrenOf(pugi::xml_node node);

    std::weak_ptr<platform::runtime::HostObject> _role;
    std::shared_ptr<pugi::xml_document> _doc;
    pugi::xml_node _ai;
    std::unordered_map<const void*, std::vector<pugi::xml_node>> _aiCache;
    platform::runtime::NameMap<int> _times;
};

}  // namespace qxgame::ai
