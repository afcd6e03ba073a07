// The save store's reader: whatever lies in the store, its new file and its backup, opening
// never fails and never changes a file it cannot read.
#include <filesystem>
#include <fstream>

#include "Fuzz.hpp"
#include "platform/runtime/LocalStore.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    static const fs::path dir =
        fs::temp_directory_path() / ("mudrik-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The input is split in three at its first two NUL bytes: store, new file, backup.
    std::string_view in = fuzz::text(data, size);
    const char* names[] = {"s.json", "s.json.new", "s.json.bak"};
    for (const char* name : names) {
        size_t cut = in.find('\0');
        std::ofstream(dir / name, std::ios::binary) << in.substr(0, cut);
        in = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
    }
    platform::runtime::LocalStore store("s", dir);
    store.data()["fuzzed"] = true;
    store.flush();
    platform::runtime::LocalStore again("s", dir);
    if (!again.data().contains("fuzzed")) __builtin_trap();  // a flushed tree must come back
    return 0;
}
