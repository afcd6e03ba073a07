#pragma once
// Whole-file reads and writes, and the three folders the program knows.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& p);
// Writes a temporary file beside p, syncs it and renames it over p: p is never half written.
bool writeFileAtomic(const fs::path& p, std::string_view data);
bool writeFile(const fs::path& p, std::string_view data);
// Makes renames inside dir durable.
void syncFolder(const fs::path& dir);

// The application folder is the content folder; the storage folder holds the local store;
// the documents folder holds the files the player would keep.
struct Folders {
    static fs::path& application();
    static fs::path& applicationStorage();
    static fs::path& documents();
    // Defaults: $XDG_DATA_HOME/mudrik (or ~/.local/share/mudrik) and a documents folder inside it.
    static void useDefaults(const fs::path& contentDir);
};

}  // namespace platform::files
