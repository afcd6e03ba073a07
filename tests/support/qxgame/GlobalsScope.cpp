/*
 * Checks three process-wide states at construction and clears them both then, if needed, and at
 * destruction, so one test's leftovers do not spread further.
 */
#include "support/qxgame/GlobalsScope.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/Stage.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"

namespace testing_support {

GlobalsScope::GlobalsScope() {
    std::string left;
    if (qxgame::core::GameCore::currentWorld()) left += " the current world";
    if (platform::display::Stage::current()) left += " the current stage";
    // Either an environment still set or a nonzero depth counts as an interpreter in use.
    if (qxgame::script::gScript.globalDY || qxgame::script::gScript.depth) left += " the script interpreter";
    if (!left.empty()) {
        // The leftovers are gathered into one message, then cleared, so this test still runs from
        // an empty state.
        ADD_FAILURE() << "an earlier test left behind:" << left;
        reset();
    }
}

GlobalsScope::~GlobalsScope() {
    reset();
}

// Can be called with nothing set. The world is let go before the stage it may stand on.
void GlobalsScope::reset() {
    qxgame::core::GameCore::currentWorld(nullptr);
    platform::display::Stage::setCurrent(nullptr);
    qxgame::script::Script::shutdown();
}

}  // namespace testing_support
