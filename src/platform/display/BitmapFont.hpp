#pragma once
// Fonts drawn from pictures: the common .fnt description, in its text form (lines "info",
// "common", "page", "char", "kerning") or its XML form (the same entries as elements under
// <font>), and the atlas picture of its one page.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"

namespace platform::display {

class BitmapFont {
public:
    struct Glyph {
        int id = 0;
        Rectangle region;  // in the page picture
        double xOffset = 0, yOffset = 0, xAdvance = 0;
        std::map<int, double> kerning;  // by the preceding glyph's id
        std::shared_ptr<Texture> texture;
    };

    // Null and a reason when the description has no glyphs. The page texture may be null
    // (metrics only).
    static std::shared_ptr<BitmapFont> parse(std::string_view fnt, std::shared_ptr<Texture> page,
                                             std::string* error = nullptr);
    // Reads the description and the picture its page line names, next to it.
    static std::shared_ptr<BitmapFont> fromFile(const std::filesystem::path& fnt,
                                                std::string* error = nullptr);

    const std::string& name() const { return _name; }  // the "face" of the info line
    double size() const { return _size; }              // the size it was drawn at
    double lineHeight() const { return _lineHeight; }
    double baseline() const { return _base; }
    const std::string& pageFile() const { return _pageFile; }
    const Glyph* glyph(int id) const;

    // One image per glyph for the text in a box, at the font size (in pixels) and colour,
    // aligned in the box; lines break at "\n" and, when too long, at blanks. With autoScale
    // the size shrinks until the text fits the box.
    std::shared_ptr<Sprite> createSprite(double width, double height, std::string_view text, double fontSize,
                                         uint32_t color = 0xFFFFFF, std::string_view hAlign = "center",
                                         std::string_view vAlign = "center", bool autoScale = true,
                                         bool kerning = true) const;

private:
    struct Placed {
        const Glyph* glyph;
        double x, y;
    };
    // Places the glyphs at scale 1; false when they overflow the box (scaled by 1 / scale).
    bool layout(std::u32string_view text, double width, double height, double scale, bool kerning,
                std::string_view hAlign, std::string_view vAlign, std::vector<Placed>& out) const;

    std::string _name, _pageFile;
    double _size = 0, _lineHeight = 0, _base = 0;
    std::map<int, Glyph> _glyphs;
};

// Bitmap fonts by name, for text fields whose font names one.
void registerBitmapFont(std::shared_ptr<BitmapFont> font, std::string name = {});
void unregisterBitmapFont(const std::string& name);
BitmapFont* bitmapFont(std::string_view name);

}  // namespace platform::display
