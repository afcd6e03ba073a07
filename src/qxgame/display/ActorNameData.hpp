#pragma once
// Display names of actors by target name, for their name labels.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pugi {
class xml_document;
}
namespace qxgame::display {

class ActorNameData {
public:
    // One entry per child of the root: attribute target -> attribute name. No document, no change.
    static void parsing(const std::shared_ptr<pugi::xml_document>& xml);
    // The exact key's name, else that of a key containing the target; nothing without a table.
    static std::optional<std::string> getName(const std::string& target);
    static void clear() { _table.reset(); }

private:
    static inline std::optional<std::map<std::string, std::string>> _table;
};

}  // namespace qxgame::display
