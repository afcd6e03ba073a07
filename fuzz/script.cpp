// The script lexer and parser.
#include "qxgame/script/Script.hpp"
#include "Fuzz.hpp"

using qxgame::script::Script;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    Script::init(platform::runtime::Value());
    try {
        Script::LoadFromString(std::string(fuzz::text(data, size)));
    } catch (const std::exception&) {
    }
    Script::shutdown();  // parsed classes are registered: each input starts from none
    return 0;
}
