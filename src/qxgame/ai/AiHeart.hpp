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
#include "qxgame/display/BaseRole.hpp"

namespace qxgame::ai {

// Base64 over the letters, digits and "_" only, so that any text becomes an identifier.
struct Base64 {
    Base64() = delete;
    static std::string encode(const std::string& text);
    static std::string encodeByteArray(const unsigned char* bytes, size_t n);
};

class AiHeart : public display::RoleAi {
public:
    // Deepest or/and nesting a tree may have; the walk recurses once a level. A deeper tree is
    // refused with a log line and the role stands without AI.
    static constexpr int kMaxDepth = 64;

    // The role owns its runner and clears it when it goes, so the runner keeps a plain pointer.
    AiHeart(platform::runtime::HostObject* role, std::shared_ptr<pugi::xml_document> tree);
    // Makes the roles' runners from their AI documents.
    static void install();

    // Action text -> function name, for the whole run.
    static inline platform::runtime::NameMap<std::string> allCodeFuncName;
    // Texts that did not compile: said once, then simply false.
    static inline std::unordered_set<std::string> brokenCode;

    void onUpdate() override;
    bool orNode(pugi::xml_node node);
    bool andNode(pugi::xml_node node);
    bool action(pugi::xml_node node);
    static std::string toFunc(const std::string& text) { return "AS_" + text; }
    void clear() override;
    int times(const std::string& label) const;

private:
    bool evaluate(pugi::xml_node node);
    const std::vector<pugi::xml_node>& childrenOf(pugi::xml_node node);

    platform::runtime::HostObject* _role = nullptr;
    std::shared_ptr<pugi::xml_document> _doc;
    pugi::xml_node _ai;
    std::unordered_map<const void*, std::vector<pugi::xml_node>> _aiCache;
    platform::runtime::NameMap<int> _times;
};

}  // namespace qxgame::ai
