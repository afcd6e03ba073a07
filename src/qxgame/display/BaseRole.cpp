#include "qxgame/display/BaseRole.hpp"

namespace qxgame::display {

void BaseRole::bind(platform::runtime::Binding<BaseRole>& b) {
    b.inherit<RefRole>();
    b.property("troopid", &BaseRole::troopid).property("pid", &BaseRole::pid).property("id", &BaseRole::id);
    b.property("ai", &BaseRole::ai).property("jumpMath", &BaseRole::jumpMath);
    b.readonly("attribute", [](BaseRole& r) { return r.attribute; });
}

}  // namespace qxgame::display
