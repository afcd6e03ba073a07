#pragma once
// The start-up names the views once, here: views are created by full name through the class
// registry ("game.view.MsgView"...), so each must be registered before any caller asks.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace game::view {

class ViewInclude {};

// Registers every view of this package; later view packages add theirs.
void registerViewClasses();
// A view made by its full class name; one this build lacks, or one that fails to build, is a log
// line naming it and null, so a button or a lesson opening it does nothing else.
std::shared_ptr<platform::runtime::HostObject> createByName(const std::string& cls,
                                                            std::vector<platform::runtime::Value> args = {});
// Fills the game data's slots for the reward pop-up, the video offer and the two shortage dialogs.
void fillPopUpHooks();

}  // namespace game::view
