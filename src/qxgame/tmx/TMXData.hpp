#pragma once
#include <memory>

namespace pugi {
class xml_document;
}
namespace qxgame::tmx {

struct TMXData {
    // A copy of the map in which every "path" inside the extend property uses "/" only.
    static std::shared_ptr<pugi::xml_document> repair(const pugi::xml_document& map);
};

}  // namespace qxgame::tmx
