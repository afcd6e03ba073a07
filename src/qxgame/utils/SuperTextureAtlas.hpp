#pragma once
// One large atlas spread over smaller pages (2048 first, then `size`), repacked with the
// bottom-left rule; lookups answer across every page.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextureAtlas.hpp"

namespace pugi {
class xml_node;
}
namespace qxgame::utils {

class SuperTextureAtlas {
public:
    static inline bool support = false;
    static inline int32_t size = 1024;

    // source: the atlas picture; xml: its description. Entries too large for any page are
    // left out with a log line.
    // textureType: the texture format of the further pages; every texture here uploads as
    // RGBA8, so the name is kept for whoever asks.
    SuperTextureAtlas(const platform::display::TextureData& source, const pugi::xml_node& xml,
                      std::string textureType = "bgra");
    const std::string& textureType() const { return _textureType; }
    // Lets go of the further pages, then of the first; afterwards nothing is found.
    void dispose();

    std::shared_ptr<platform::display::Texture> getTexture(std::string_view name) const;
    std::optional<platform::display::Rectangle> getFrame(std::string_view name) const;
    std::optional<platform::display::Rectangle> getRegion(std::string_view name) const;
    bool getRotation(std::string_view name) const;
    std::vector<std::string> getNames(std::string_view prefix = {},
                                      std::vector<std::string>* out = nullptr) const;
    std::vector<std::shared_ptr<platform::display::Texture>> getTextures(
        std::string_view prefix = {},
        std::vector<std::shared_ptr<platform::display::Texture>>* out = nullptr) const;
    size_t pageCount() const { return (_first ? 1 : 0) + _textureAtlas.size(); }
    // The first page, usable wherever a plain atlas serves.
    const std::shared_ptr<platform::display::TextureAtlas>& firstPage() const { return _first; }
    const std::vector<std::shared_ptr<platform::display::TextureAtlas>>& pages() const {
        return _textureAtlas;
    }

private:
    std::string _textureType;
    std::shared_ptr<platform::display::TextureAtlas> _first;
    std::vector<std::shared_ptr<platform::display::TextureAtlas>> _textureAtlas;
};

}  // namespace qxgame::utils
