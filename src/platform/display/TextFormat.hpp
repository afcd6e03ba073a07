#pragma once
#include <cstdint>
#include <string>

namespace platform::display {

// How a text field sets its text. Font names go through the font table (Fonts.hpp).
struct TextFormat {
    std::string font = "Verdana";
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    std::string horizontalAlign = "center";  // "left", "center", "right"
    std::string verticalAlign = "center";    // "top", "center", "bottom"
};

// A piece of text in one colour and size: what the HTML subset comes down to.
struct TextRun {
    std::string text;
    uint32_t color = 0;
    double size = 12;
    bool operator==(const TextRun&) const = default;
};

}  // namespace platform::display
