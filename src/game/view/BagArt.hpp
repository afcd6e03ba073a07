#pragma once
// Pictures and rows the bag book and its dialogs share: a prop's row and its picture from the
// atlas "icon", the stand-in "bag_question" of the atlas "bag", and pictures of the atlases
// "bag" and "com". Lookups that may fail quietly say so in their names.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"

namespace pugi {
class xml_node;
}

namespace game::view::bag {

// The prop's row of the props table; empty when there is none.
pugi::xml_node propRow(const std::string& id);
// A prop's icon name with every "?png" cut out (so "icon_1.png" reads "icon_1").
std::string iconName(const std::string& icon);
// The picture of the atlas "icon" named by the prop's icon column; null (no log) when missing.
std::shared_ptr<platform::display::Texture> propIcon(const std::string& id);
// A picture of the atlas "icon" by name; null (no log) when missing.
std::shared_ptr<platform::display::Texture> icon(const std::string& name);
// "bag_question" of the atlas "bag".
std::shared_ptr<platform::display::Texture> question();
// The prop's icon, else "bag_question".
std::shared_ptr<platform::display::Texture> propIconOrQuestion(const std::string& id);
// A picture of that atlas; null, with one log line naming it and the user, when missing.
std::shared_ptr<platform::display::Texture> picture(const std::string& atlas, const std::string& name,
                                                    const std::string& user);

// Puts the texture on the image at scale times its size (a null texture leaves the image as it is).
void show(platform::display::Image& image, const std::shared_ptr<platform::display::Texture>& t,
          double scale = 1);
// Centres the display on (x, y) of its parent.
void centreOn(platform::display::DisplayObject& d, double x, double y);

void playSound(const std::string& name);

}  // namespace game::view::bag
