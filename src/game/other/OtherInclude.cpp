/*
 * Adds three factories to the global class registry, each under a full class name together with
 * the name of its base. A factory reads its script arguments by position, converts them to C++
 * types and returns the new object as a HostObject. The registration has to run before these names
 * can be looked up.
 */
#include "game/other/OtherInclude.hpp"

#include "game/other/GameMessage.hpp"
#include "game/other/GameNumber.hpp"
#include "game/other/GameSpoils.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/World.hpp"

namespace game::other {

using namespace platform::runtime;

void registerOtherClasses() {
    auto& r = ClassRegistry::global();
    r.add(
        "game.other.GameSpoils",
        [](Args a) {
            // Only an undefined count becomes 1; a count given as 0 stays 0.
            const Value& count = arg(a, 6);
            return std::static_pointer_cast<HostObject>(std::make_shared<GameSpoils>(
                arg(a, 0).host<qxgame::display::World>(), arg(a, 1).host<qxgame::data::RoleAttributeData>(),
                toInt32(arg(a, 2)), toInt32(arg(a, 3)), toString(arg(a, 4)), toBoolean(arg(a, 5)),
                count.isUndefined() ? 1 : toInt32(count), arg(a, 7)));
        },
        "qxgame.display.Spoils");
    r.add(
        "game.other.GameNumber",
        [](Args a) {
            // Null and undefined become empty text here, so toString is not asked to put them into
            // words.
            return std::static_pointer_cast<HostObject>(std::make_shared<GameNumber>(
                toInt32(arg(a, 0)), arg(a, 1).isNullish() ? "" : toString(arg(a, 1)), toBoolean(arg(a, 2))));
        },
        "qxgame.display.NumberFeedback");
    r.add(
        "game.other.GameMessage",
        [](Args a) {
            return std::static_pointer_cast<HostObject>(
                GameMessage::create(arg(a, 0).isNullish() ? "" : toString(arg(a, 0))));
        },
        "qxgame.display.Dialog");
}

}  // namespace game::other
