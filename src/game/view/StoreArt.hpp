#pragma once
// Pictures of the store's atlases by name. A missing one is one log line naming the atlas, the
// picture and who asked; the caller gets an empty picture (or null) and goes on without it.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"
#include "platform/ui/Label.hpp"

namespace game::view::store {

std::shared_ptr<platform::display::Texture> texture(const std::string& atlas, const std::string& name,
                                                    const std::string& user);
// An image at the picture's own size; an empty 0 x 0 one when the picture is missing.
std::shared_ptr<platform::display::Image> picture(const std::string& atlas, const std::string& name,
                                                  const std::string& user);

// The card's built "_btn" as one touch piece named "btn", pivoted at the centre of its frame so
// that the press feedback shrinks it in place.
void cardButton(platform::display::Sprite& btn, const platform::display::DisplayObject& frame);
// A card text: "黑体", centred in its box.
void cardLabel(platform::ui::Label* label, double size, uint32_t color = 0xFFFFFF);

}  // namespace game::view::store
