/*
 * Holds an actor's named plots as XML text. set unpacks and replaces the list, flagged picks a
 * name by story flag, and getPoltAtName parses that entry's text on demand, so broken plot XML
 * shows up only when the plot is asked for.
 */
#include "qxgame/display/ActorPolt.hpp"

#include "platform/crypto/Crypto.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

using platform::runtime::toString;
using platform::runtime::Value;

void PoltList::set(const Value& envelope, const std::string& owner) {
    if (envelope.isNullish() || (envelope.isString() && envelope.asString().empty())) return;
    Value list = envelope;
    if (envelope.isString()) {
        auto bytes = platform::crypto::base64Decode(envelope.asString());
        std::string why = "Base64";
        if (bytes) list = platform::runtime::parseJson(*bytes, &why);
        if (!bytes || !list.isArray()) {
            platform::runtime::trace("剧情数据无法解析：" + owner + " " + why);
            _entries.clear();
            _has = false;
            return;
        }
    }
    if (!list.isArray()) {
        platform::runtime::trace("剧情数据无法解析：" + owner);
        _entries.clear();
        _has = false;
        return;
    }
    _entries.clear();
    for (auto& e : list.arrayRef()) {
        // Items that are no objects are left out without failing the list, so has() can be true
        // while there are no entries.
        if (!e.isObject()) continue;
        _entries.push_back(
            {toString(e.get("name")), e.get("data").isNullish() ? "" : toString(e.get("data"))});
    }
    _has = true;
}

std::shared_ptr<pugi::xml_document> PoltList::getPoltAtName(const std::string& name) const {
    for (auto& e : _entries) {
        if (e.name != name) continue;
        auto doc = std::make_shared<pugi::xml_document>();
        // The first entry of that name decides; a later one with the same name is not tried when
        // this one fails to parse.
        if (!doc->load_string(e.data.c_str())) return nullptr;
        return doc;
    }
    return nullptr;
}

std::optional<std::string> PoltList::flagged() const {
    Value flags = core::PoltCore::getEvents();
    if (!flags.isArray()) return std::nullopt;
    // Entry order decides, not flag order: entries a, b with flags b, a give a.
    for (auto& e : _entries)
        for (auto& f : flags.arrayRef())
            if (toString(f) == e.name) return e.name;
    return std::nullopt;
}

std::string poltMapName(const World* fallback) {
    // With no world at all the name is empty, and the keys built from it carry an empty map part.
    if (auto w = core::GameCore::currentWorld()) return w->targetName();
    return fallback ? fallback->targetName() : std::string();
}

}  // namespace qxgame::display
