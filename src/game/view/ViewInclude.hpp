#pragma once
// The start-up names the views once, here: views are created by full name through the class
// registry ("game.view.MsgView"...), so each must be registered before any caller asks.
namespace game::view {

class ViewInclude {};

// Registers every view of this package; later view packages add theirs.
void registerViewClasses();
// Fills the game data's slots for the reward pop-up, the video offer and the shortage dialog.
void fillPopUpHooks();

}  // namespace game::view
