#pragma once
// Pictures of the store's atlases by name. A missing one is one log line naming the atlas, the
// picture and who asked; the caller gets an empty picture (or null) and goes on without it.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"

namespace game::view::store {

std::shared_ptr<platform::display::Texture> texture(const std::string& atlas, const std::string& name,
                                                    const std::string& user);
// An image at the picture's own size; an empty 0 x 0 one when the picture is missing.
std::shared_ptr<platform::display::Image> picture(const std::string& atlas, const std::string& name,
                                                  const std::string& user);

}  // namespace game::view::store
