#pragma once
// The plot list that actors and event rectangles carry, and the story calls they make.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/runtime/Value.hpp"

namespace qxgame::display {

class Actor;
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

// The story calls of map objects. The story layer installs the runner's steps; states and
// flags are the saved ones.
struct StoryLink {
    static inline std::function<void(Actor&)> initNPC;
    static inline std::function<void(World&, std::shared_ptr<pugi::xml_document>)> poltFormXML;
    // "polt_state_" + map + "_" + target, "默认" when unset or empty.
    static std::string getPoltState(const std::string& target);
    static void changePoltState(const std::string& target, const std::string& state);
    // The saved story flags, null when never stored.
    static platform::runtime::Value getEvents();
    // The map name the per-map keys use: the current world's, else the given one's.
    static std::string mapName(const World* fallback = nullptr);
};

}  // namespace qxgame::display
