/*
 * Turns a font name, pixel size and weight into an opened SDL_ttf face. openFont starts the
 * library on first need, resolves the name through table(), and looks in the process-wide Faces
 * cache before opening the file. The faces belong to that cache, so callers must not close them.
 */
#include "platform/display/Fonts.hpp"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "platform/runtime/Trace.hpp"

namespace platform::display {

namespace {

const char* const defaultFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::map<std::string, std::filesystem::path, std::less<>>& table() {
    static std::map<std::string, std::filesystem::path, std::less<>> t = {
        {"黑体", defaultFace}, {"Verdana", defaultFace}, {"mini", defaultFace}};
    return t;
}

struct Faces {
    // Bold faces are opened apart: switching a face's style throws its glyph cache away.
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open;
    std::set<std::string> failed;
    ~Faces() {
        // Faces have to be closed before TTF_Quit shuts the library down.
        for (auto& [k, f] : open) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

Faces& faces() {
    static Faces f;
    return f;
}

}  // namespace

void registerFontFile(const std::string& name, const std::filesystem::path& file) {
    table()[name] = file;
}

std::filesystem::path fontFile(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? std::filesystem::path(defaultFace) : it->second;
}

TTF_Font* openFont(std::string_view name, int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    Faces& f = faces();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        runtime::trace(std::string("text: cannot start the font engine: ") + TTF_GetError());
        return nullptr;
    }
    std::string file = fontFile(name).string();
    // Keyed by file, not name, so names mapped to one file share a face, and registering a name
    // anew affects only later calls.
    auto key = std::make_tuple(file, pixelSize, bold);
    TTF_Font* font = nullptr;
    if (auto it = f.open.find(key); it != f.open.end()) {
        font = it->second;
    } else {
        // One failure bars the file at every size and weight not yet open, so the trace is written
        // once per file.
        if (f.failed.count(file)) return nullptr;
        font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
        if (!font) {
            f.failed.insert(file);
            runtime::trace("text: cannot open font " + file + ": " + TTF_GetError());
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        f.open[key] = font;
    }
    return font;
}

}  // namespace platform::display
