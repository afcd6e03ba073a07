#pragma once
// The plot list that actors and event rectangles carry.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::display {

class World;

struct PoltEntry {
    std::string name;
    std::string data;  // the XML text of one plot
};

class PoltList {
public:
    // A list of {name, data}, or that list as Base64 of UTF-8 JSON. An empty value changes
    // nothing; a malformed one is logged under `owner` and leaves no list.
    void set(const platform::runtime::Value& envelope, const std::string& owner);
    bool has() const { return _has; }
    const std::vector<PoltEntry>& entries() const { return _entries; }
    // A new document from the first entry of that name; null when there is none or it is no XML.
    std::shared_ptr<pugi::xml_document> getPoltAtName(const std::string& name) const;
    // The first entry whose name is a set story flag.
    std::optional<std::string> flagged() const;

private:
    std::vector<PoltEntry> _entries;
    bool _has = false;
};

// The map name the per-map save keys use: the current world's, else the given world's.
std::string poltMapName(const World* fallback = nullptr);

}  // namespace qxgame::display
