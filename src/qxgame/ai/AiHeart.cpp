/*
 * Runs a role's AI tree by walking it from the root on each update until one branch succeeds. An
 * "or" node tries its children in order and handles their pauses, an "and" node needs all of them,
 * and an "action" runs script text as a Boolean function. Compiled names and broken texts are
 * shared by all runners, while pauses and cached child lists belong to one. After clear() the
 * runner has no tree and updates do nothing.
 */
#include "qxgame/ai/AiHeart.hpp"

#include <algorithm>

#include "platform/runtime/Convert.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/Script.hpp"

namespace qxgame::ai {

using platform::runtime::Value;
using script::Script;

std::string Base64::encode(const std::string& text) {
    return encodeByteArray(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Every three bytes become four characters and missing bytes are filled with "_": "a" gives
// "YQ__". The bytes are unsigned because a negative char would spill sign bits into the other
// groups.
std::string Base64::encodeByteArray(const unsigned char* b, size_t n) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789__";
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        uint32_t v = b[i] << 16;
        if (i + 1 < n) v |= b[i + 1] << 8;
        if (i + 2 < n) v |= b[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < n ? abc[(v >> 6) & 63] : '_';
        out += i + 2 < n ? abc[v & 63] : '_';
    }
    return out;
}

AiHeart::AiHeart(platform::runtime::HostObject* role, std::shared_ptr<pugi::xml_document> tree)
    : _role(role), _doc(std::move(tree)) {
    if (!_doc) return;
    // pugixml's walker keeps its own stack, so measuring cannot overflow ours.
    struct Depth : pugi::xml_tree_walker {
        int deepest = 0;
        bool for_each(pugi::xml_node&) override {
            deepest = std::max(deepest, depth());
            // Returning false ends the walk at the first node that is too deep. Its depth is
            // already stored in deepest, which the check after the walk needs.
            return deepest <= kMaxDepth;
        }
    } walker;
    _doc->document_element().traverse(walker);
    if (walker.deepest > kMaxDepth) {
        log("AI树错误", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    // Set only for an accepted tree; an empty _ai is what turns onUpdate() off. The handle points
    // into _doc, so the runner has to keep the document.
    _ai = _doc->document_element();
}

void AiHeart::install() {
    display::BaseRole::aiFactory = [](display::BaseRole& role, std::shared_ptr<pugi::xml_document> doc) {
        return std::make_shared<AiHeart>(&role, std::move(doc));
    };
}

// The root is run as an "or" whatever its tag says.
void AiHeart::onUpdate() {
    if (_ai) orNode(_ai);
}

// Lists are built once per node, so children added to the tree later are not seen. The reference
// stays good while other nodes are cached, but not after clear().
const std::vector<pugi::xml_node>& AiHeart::childrenOf(pugi::xml_node node) {
    auto [it, fresh] = _aiCache.try_emplace(node.internal_object());
    if (fresh)
        for (auto c : node.children()) it->second.push_back(c);
    return it->second;
}

int AiHeart::times(const std::string& label) const {
    auto it = _times.find(label);
    return it == _times.end() ? 0 : it->second;
}

bool AiHeart::evaluate(pugi::xml_node node) {
    if (node.type() != pugi::node_element) return false;
    std::string_view kind = node.name();
    if (kind == "action") return action(node);
    if (kind == "and") return andNode(node);
    if (kind == "or") return orNode(node);
    return false;
}

bool AiHeart::orNode(pugi::xml_node node) {
    // A copy: clear() from inside an action must not pull the list from under the loop.
    auto kids = childrenOf(node);
    for (auto child : kids) {
        if (!_ai) return false;
        std::string label = child.attribute("id").value();
        // Pauses are kept by id, so children with the same id share one, even under different
        // parents.
        auto it = _times.find(label);
        int count = it == _times.end() ? 0 : it->second;
        if (count != 0) {
            _times[label] = count - 1;
            continue;
        }
        if (evaluate(child)) {
            // The pause starts only after a success and counts visits: with interval 3 the child
            // is skipped on the next three visits and tried again on the fourth.
            if (auto iv = child.attribute("interval"))
                _times[label] = platform::runtime::toInt32(Value(std::string(iv.value())));
            return true;
        }
    }
    return false;
}

// Stops at the first child that fails. Intervals are not looked at here, and a node without usable
// children is true, whereas an empty "or" is false.
bool AiHeart::andNode(pugi::xml_node node) {
    auto kids = childrenOf(node);
    for (auto child : kids) {
        // An action may have called clear(), and then the remaining handles must not be followed.
        if (!_ai) return false;
        std::string_view kind = child.type() == pugi::node_element ? child.name() : "";
        if (kind != "action" && kind != "and" && kind != "or") continue;
        if (!evaluate(child)) return false;
    }
    return true;
}

bool AiHeart::action(pugi::xml_node node) {
    if (!node || !Script::vm) return false;
    auto role = _role ? _role->weak_from_this().lock() : nullptr;
    // The script API is common to all runners, so "role" is set again before each action.
    Script::addAPI("role", role ? Value(role) : Value::null());
    std::string text = node.attribute("id").value();
    if (brokenCode.count(text)) return false;
    auto it = allCodeFuncName.find(text);
    // The "AS_" prefix matters because an encoded text may start with a digit, as Chinese text
    // often does, and a function name may not.
    std::string name = it == allCodeFuncName.end() ? toFunc(Base64::encode(text)) : it->second;
    Value fn;
    if (it != allCodeFuncName.end()) {
        // The name table outlives an interpreter that was shut down: a name the current one does
        // not know is declared again.
        try {
            fn = Script::getFunc(name);
        } catch (const std::exception&) {
        }
    }
    if (!fn.isFunction()) {
        try {
            Script::declare("function " + name + "():Boolean{return " + text + "}");
        } catch (const std::exception& e) {
            log("AI脚本错误", text, e.what());
            // Remembering the text keeps a broken action from being compiled and logged again on
            // every step.
            brokenCode.insert(text);
            return false;
        }
        if (it == allCodeFuncName.end()) allCodeFuncName.emplace(text, name);
        fn = Script::getFunc(name);
    }
    return fn.isFunction() && platform::runtime::toBoolean(fn.call());
}

void AiHeart::clear() {
    _aiCache.clear();
    _ai = pugi::xml_node();
    _doc.reset();
    _role = nullptr;
    _times.clear();
}

}  // namespace qxgame::ai
