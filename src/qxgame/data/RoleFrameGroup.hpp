#pragma once
// One action of a role description with its frames, and the actions of one target.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/runtime/Value.hpp"
#include "qxgame/data/RoleFrame.hpp"

namespace qxgame::data {

class RoleFrameGroup {
public:
    // defaultFps below 1 falls back to 24 for a group without its own rate.
    RoleFrameGroup(pugi::xml_node data, int defaultFps = -1);
    RoleFrameGroup(const RoleFrameGroup&) = delete;
    RoleFrameGroup& operator=(const RoleFrameGroup&) = delete;

    pugi::xml_node data;
    int fps = 24;
    std::string name;
    std::vector<std::unique_ptr<RoleFrame>> frames;
    double cd = 0;
    std::optional<std::string> key;
    std::string type = "land";
    // The named extra properties of `other`, for game code to read by name.
    platform::runtime::Value other = platform::runtime::Value::object();
    platform::runtime::Value get(const std::string& id) const { return other.get(id); }
    void clear();
};

class RoleFrameGroupActions {
public:
    using GroupPtr = std::shared_ptr<RoleFrameGroup>;
    // The document is held so that the group elements stay valid while the actions are cached.
    RoleFrameGroupActions(std::string target, std::vector<pugi::xml_node> groups,
                          std::shared_ptr<pugi::xml_document> doc = nullptr);
    void parsingAction(int defaultFps);
    void clear();

    std::map<std::string, GroupPtr> actions;
    std::map<std::string, GroupPtr> landActions;
    std::map<std::string, GroupPtr> airActions;
    std::vector<pugi::xml_node> actionXMLList;
    std::string targetName;

private:
    std::shared_ptr<pugi::xml_document> _doc;
};

// Parsed actions by target, shared by every role of the world; the world empties it when it goes.
class RoleFrameGroupCache {
public:
    static RoleFrameGroupCache& cache();
    std::shared_ptr<RoleFrameGroupActions> getRoleFrameGroup(const std::string& target) const;
    void pushRoleFrameGroup(const std::string& target, std::shared_ptr<RoleFrameGroupActions> actions);
    void clearAll();
    const std::map<std::string, std::shared_ptr<RoleFrameGroupActions>>& roleCache() const {
        return _roleCache;
    }

private:
    std::map<std::string, std::shared_ptr<RoleFrameGroupActions>> _roleCache;
};

}  // namespace qxgame::data
