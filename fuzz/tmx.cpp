// The TMX reader, and the level built from what it accepts.
#include <pugixml.hpp>

#include "Fuzz.hpp"
#include "platform/tmx/TmxMap.hpp"
#include "qxgame/tmx/Map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(data, size)) return 0;
    std::string why;
    if (!platform::tmx::TmxMap::read(doc, "fuzz.tmx", &why)) return 0;
    auto level = std::make_shared<qxgame::tmx::Map>(doc, nullptr);
    level->dispose();
    return 0;
}
