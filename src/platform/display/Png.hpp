#pragma once
// PNG pictures decoded with libpng, every colour type and depth to straight-alpha RGBA8.
// Decoding is bounded: the header's size is checked against a limit before any pixel
// memory is taken, the chunks that only carry text, profiles or palettes of suggestions
// are skipped unread, and the bytes are read from memory, so a chunk that claims more
// than the file holds ends the decode at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top first
};

bool isPng(std::string_view bytes);
// False and a reason when the bytes are no PNG, are broken, or either side of the picture
// exceeds maxSide.
bool decodePng(std::string_view bytes, int maxSide, DecodedPicture& out, std::string& why);

}  // namespace platform::display
