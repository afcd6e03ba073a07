/*
 * Looks up prop rows and textures for the bag pages and places the pictures on images. Atlas
 * lookups go through quiet, which gives null for an empty name or a missing atlas; picture adds
 * the log line. propIcon goes from the id to its row, from there to the cleaned icon name and then
 * to the texture.
 */
#include "game/view/BagArt.hpp"

#include <pugixml.hpp>

#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/log.hpp"

namespace game::view::bag {

using platform::display::Texture;

namespace {
std::shared_ptr<Texture> quiet(const std::string& atlas, const std::string& name) {
    if (name.empty()) return nullptr;
    auto a = qxgame::core::DataCore::getTextureAtlas(atlas);
    return a ? a->getTexture(name) : nullptr;
}
}  // namespace

pugi::xml_node propRow(const std::string& id) {
    if (id.empty() || !qxgame::core::DataCore::props) return {};
    return qxgame::data::GamePropsData::queryAllIn(id);
}

std::string iconName(const std::string& icon) {
    std::string out;
    for (size_t i = 0; i < icon.size();) {
        // Whatever character stands before "png" is dropped with it. In "icon_1.png" the match
        // comes at i = 6, where 6 + 4 equals the length 10, so the last possible position still
        // counts.
        if (i + 4 <= icon.size() && icon.compare(i + 1, 3, "png") == 0) {
            i += 4;
            continue;
        }
        out += icon[i++];
    }
    return out;
}

std::shared_ptr<Texture> propIcon(const std::string& id) {
    auto row = propRow(id);
    return row ? quiet("icon", iconName(row.attribute("icon").value())) : nullptr;
}

std::shared_ptr<Texture> icon(const std::string& name) {
    return quiet("icon", name);
}

std::shared_ptr<Texture> question() {
    return picture("bag", "bag_question", "bag");
}

std::shared_ptr<Texture> propIconOrQuestion(const std::string& id) {
    auto t = propIcon(id);
    return t ? t : question();
}

std::shared_ptr<Texture> picture(const std::string& atlas, const std::string& name, const std::string& user) {
    auto t = quiet(atlas, name);
    if (!t) qxgame::log("缺少图片", atlas + "/" + name, user);
    return t;
}

void show(platform::display::Image& image, const std::shared_ptr<Texture>& t, double scale) {
    if (!t) return;
    image.setTexture(t);
    image.readjustSize();
    image.setScaleX(scale);
    image.setScaleY(scale);
}

// Uses the current width and height, so it must come after show, which changes both; it also takes
// the display's origin to be its top left corner.
void centreOn(platform::display::DisplayObject& d, double x, double y) {
    d.setX(x - d.width() / 2);
    d.setY(y - d.height() / 2);
}

void playSound(const std::string& name) {
    if (auto& s = qxgame::core::GameCore::soundCore) s->playEffect(name);
}

}  // namespace game::view::bag
