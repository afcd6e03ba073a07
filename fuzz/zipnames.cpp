// Where the file worker puts an archive entry: never outside the folder.
#include "Fuzz.hpp"
#include "app/FileWorker.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::filesystem::path folder = "/base/storage";
    auto target = app::FileWorker::entryTarget(folder, std::string(fuzz::text(data, size)));
    if (target) {
        auto rel = target->lexically_normal().lexically_relative(folder);
        if (rel.empty() || *rel.begin() == "..") __builtin_trap();
    }
    return 0;
}
