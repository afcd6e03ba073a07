#pragma once
// The font table: the names text fields use, mapped to TrueType files.
#include <filesystem>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform::display {

// "黑体", "Verdana" and "mini" start out mapped to the Chinese face of fonts-wqy-microhei;
// an unknown name falls back to that face as well.
void registerFontFile(const std::string& name, const std::filesystem::path& file);
std::filesystem::path fontFile(std::string_view name);
// The opened face at a pixel size, shared and kept for the run; null when the file cannot
// be opened (said once in the trace).
TTF_Font* openFont(std::string_view name, int pixelSize, bool bold);

}  // namespace platform::display
