/*
 * Builds a terrain style by looking up an atlas by name and picking one texture for each of three
 * name prefixes. A missing atlas or prefix leaves a null texture, and the style is still returned.
 */
#include "qxgame/tmx/MapStyle.hpp"

#include "qxgame/core/DataCore.hpp"

namespace qxgame::tmx {

std::shared_ptr<platform::display::Texture> MapStyle::firstTexture(const std::string& prefix) const {
    if (!textureAtlas || prefix.empty()) return nullptr;
    auto names = textureAtlas->getNames(prefix);
    return names.empty() ? nullptr : textureAtlas->getTexture(names.front());
}

std::shared_ptr<MapStyle> MapStyle::formTextureAtlas(const std::string& path, int offsetX, int offsetY) {
    auto s = std::make_shared<MapStyle>();
    // "a/b/forest" gives "forest"; a path without a slash is the name itself.
    auto slash = path.find_last_of('/');
    s->_name = slash == std::string::npos ? path : path.substr(slash + 1);
    s->textureAtlas = core::DataCore::getTextureAtlas(s->_name);
    s->landTexture = s->firstTexture("dipi");
    s->roundedLandTexture = s->firstTexture("bian");
    s->surfaceTexture = s->firstTexture("wenli");
    s->offsetX = offsetX;
    s->offsetY = offsetY;
    return s;
}

}  // namespace qxgame::tmx
