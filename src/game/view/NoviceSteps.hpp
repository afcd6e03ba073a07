#pragma once
// The lessons of the novice guide by tag: which guide each one waits for, its built-in steps,
// and the steps that the views opening a guide add around them with their own objects (the bag
// book, the prop window, the cooking view and the region map know where their controls are and
// what a tap on them does). Positions are stage pixels on a stage of width w and height 550.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/view/NoviceStep.hpp"

namespace game::view::novice {

using Action = std::function<void()>;

// Every tag of the table, in lesson order.
const std::vector<std::string>& tags();
// The tag that must be marked before this one shows; "" when none.
std::string requiredTag(const std::string& tag);
// Shown whether or not its own tag is marked (001_3 follows 001_2 untested; 005 each time).
bool showsAlways(const std::string& tag);
// The built-in steps; none for a tag the table does not know. Tags whose steps all come from
// their caller (004, 007, 008, 012, 016, 021) have an empty list.
std::optional<std::vector<NoviceStep>> builtIn(const std::string& tag, double w);
// Whether the caller adds steps of its own to that tag's guide.
bool hasCallerSteps(const std::string& tag);

// Where guide 002 rings the businessman: the ring follows him across the screen, the remainder
// keeping the sign of his screen x.
double businessmanX(double w, double businessmanWorldX, double worldX);

// Steps the openers add (after the push, before show).
std::vector<NoviceStep> bookTasks(double w, Action showTasks);           // 004, by the bag book
std::vector<NoviceStep> bookFirstCell(double w, Action openProp);        // 007, by the bag book
std::vector<NoviceStep> bookRecipes(double w, Action showMenu);          // 012, by the bag book
std::vector<NoviceStep> bookDish(double w, int index, Action openProp);  // 016, the dish's cell
std::vector<NoviceStep> propEquip(double w, Action useProp);             // 008, by the prop window
// 017 after its built-in step: quick slot 1, the use button, the store frame's back button.
std::vector<NoviceStep> propTaste(double w, Action setQuickSlot, Action useProp);
NoviceStep cookRecipe(double w, int index);   // 014, pre-added: the recipe's cell in the strip
NoviceStep cookStart(double w, Action cook);  // 014, added last: the cook button
// 021: the four rings round the region map's marker at (markerX, markerY) in a map picture of
// mapWidth centred on the stage.
std::vector<NoviceStep> regionMap(double w, double mapWidth, double markerX, double markerY,
                                  Action switchRegion);

}  // namespace game::view::novice
