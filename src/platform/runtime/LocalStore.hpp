#pragma once
// A named local store holding one JSON tree, kept as <dir>/<name>.json.
#include <filesystem>
#include <string>

#include "platform/runtime/Json.hpp"

namespace platform::runtime {

class LocalStore {
public:
    // Opens (reads) the store; a broken file falls back to the backup, else to an empty tree,
    // and says so in the debug output.
    LocalStore(std::string name, std::filesystem::path dir);

    Json& data() { return _data; }
    const std::string& name() const { return _name; }
    std::filesystem::path path() const;
    std::filesystem::path backupPath() const;
    // Writes the tree through a synced temporary file renamed over the old one, whose
    // previous copy becomes the backup. False when the disk refused.
    bool flush();
    // Erases the stored tree (memory and files).
    void clear();

private:
    bool readFrom(const std::filesystem::path& p, const char* what);
    std::string _name;
    std::filesystem::path _dir;
    Json _data = Json::object();
};

}  // namespace platform::runtime
