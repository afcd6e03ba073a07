#pragma once
// What every view does the same way: label styles set in code, the backdrop stretched to the
// stage with the dialog kept centred, sprites that take their children's touches, the press
// feedback of buttons, and the view stack with the standard fade.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/Label.hpp"

namespace qxgame::display::habits {

inline const std::string FONT = "黑体";
inline const std::string BUTTON_SOUND = "event_btn";

// Builds "ui/view/NAME.json" onto the target and checks that every field it needs was bound.
// A missing document or element is one log line naming the document, and false: the view
// does not open. A "_" element without a field throws the builder's BuildError.
bool build(const std::string& name, platform::runtime::Bindable& target,
           std::initializer_list<const char*> required);

// Font "黑体" unless told otherwise; a null label is skipped.
void labelStyle(platform::ui::Label* label, double size, uint32_t color, const std::string& font = FONT);

// Stretches the backdrop to the stage and moves the dialog right by half the width gained,
// so it stays centred on stages wider than the document. Nulls are skipped.
void fitToStage(platform::display::DisplayObject* bgColor, platform::display::DisplayObject* content);

// The sprite reports itself as the target of touches on any of its children.
void asButton(platform::display::DisplayObject* sprite);

// Touch began: to 0.95 over 0.1 s, with "event_btn" unless silent. Touch ended: back to 1.
void pressDown(platform::display::DisplayObject& button, bool sound = true);
void pressUp(platform::display::DisplayObject& button);

// The view stack with the fade through black; closing disposes only when asked.
void openView(const std::shared_ptr<platform::display::DisplayObject>& view, bool isModal = true);
void closeView(const std::shared_ptr<platform::display::DisplayObject>& view, bool isDispose = false);

// A picture by name: a loose one, an atlas's whole picture, or a sub-texture of any loaded
// atlas. Null (and one log line naming the picture and who asked) when none is loaded.
std::shared_ptr<platform::display::Texture> texture(const std::string& name, const std::string& user);

// The stage's size, the logical 800 x 550 without a stage.
double stageWidth(platform::display::DisplayObject* on = nullptr);
double stageHeight(platform::display::DisplayObject* on = nullptr);

// A data row's field as text; empty when the row is no object or the field is missing or null.
std::string fieldText(const platform::runtime::Value& row, const char* key);

}  // namespace qxgame::display::habits
