// UI layout documents, built without a target to bind to.
#include "Fuzz.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/ui/LayoutBuilder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    auto json = platform::runtime::parseJsonTree(fuzz::text(data, size));
    if (!json) return 0;
    try {
        // Each texture name resolves to null, so a layout that names pictures needs no assets.
        platform::ui::AssetLookup none{
            [](std::string_view) { return std::shared_ptr<platform::display::Texture>(); }};
        // The view is disposed before the next input, since all inputs share one process.
        if (auto view = platform::ui::build(*json, nullptr, none)) view->dispose();
    } catch (const std::exception&) {
    }
    return 0;
}
