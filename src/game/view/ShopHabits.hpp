#pragma once
// What the purchase dialogs and the package views do alike: the touch that concerns them, a
// picture from a named atlas with a log line when it is missing, sounds and centred labels.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "platform/ui/Label.hpp"

namespace game::view::shop {

// The touch of this event on the view, null when it has none.
const platform::display::Touch* touchOn(platform::runtime::Event& e, platform::display::DisplayObject* view);
bool began(const platform::display::Touch& t);
bool ended(const platform::display::Touch& t);

// A sub-texture of that atlas; null, with one log line naming atlas, picture and user, when missing.
std::shared_ptr<platform::display::Texture> picture(const std::string& atlas, const std::string& name,
                                                    const std::string& user, bool logMissing = true);

void playSound(const std::string& name);
void centred(platform::ui::Label* label, double size, uint32_t color);

// Takes the view off the root without disposing it; nothing when it is not there.
void close(platform::display::DisplayObject& view);

}  // namespace game::view::shop
