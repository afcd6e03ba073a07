#include "qxgame/display/Spoils.hpp"

namespace qxgame::display {

std::shared_ptr<Spoils> Spoils::createDefault(const std::shared_ptr<World>&,
                                              std::shared_ptr<data::RoleAttributeData>, int, int,
                                              const std::string& target, bool, int,
                                              const platform::runtime::Value&) {
    auto s = std::make_shared<Spoils>();
    s->setTargetName(target);
    return s;
}

}  // namespace qxgame::display
