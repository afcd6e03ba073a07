/*
 * Copies a map document and turns backslashes into slashes in the file paths held as JSON in its
 * "extend" properties. The document passed in stays unchanged.
 */
#include "qxgame/tmx/TMXData.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/runtime/Json.hpp"

namespace qxgame::tmx {

using platform::runtime::Json;

static void fixPaths(Json& j) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            // Only a string under the key "path" is rewritten, at whatever depth; a "path" holding
            // an object or array is searched like other values.
            if (k == "path" && v.is_string()) {
                std::string s = v.get<std::string>();
                std::replace(s.begin(), s.end(), '\\', '/');
                v = s;
            } else {
                fixPaths(v);
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) fixPaths(v);
    }
}

std::shared_ptr<pugi::xml_document> TMXData::repair(const pugi::xml_document& map) {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->reset(map);
    for (auto p : doc->document_element().child("properties").children("property")) {
        if (std::string(p.attribute("name").value()) != "extend") continue;
        // An unreadable (or too deeply nested) extend property names no files; the level
        // reports it when it builds.
        auto j = platform::runtime::parseJsonTree(p.attribute("value").value());
        if (!j) continue;
        fixPaths(*j);
        // Written back compactly on one line; bytes that are not valid UTF-8 are replaced, where
        // the default handler would throw.
        p.attribute("value").set_value(j->dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    }
    return doc;
}

}  // namespace qxgame::tmx
