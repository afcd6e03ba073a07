// The script evaluator, under a small step budget so that loops end.
#include "Fuzz.hpp"
#include "qxgame/script/Script.hpp"

using qxgame::script::Script;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    Script::init(platform::runtime::Value());
    Script::setStepBudget(20000);
    try {
        Script::execute(std::string(fuzz::text(data, size)));
    } catch (const std::exception&) {
    }
    Script::shutdown();
    return 0;
}
