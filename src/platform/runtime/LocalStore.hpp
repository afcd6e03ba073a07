#pragma once
// A named local store holding one JSON tree, kept as <dir>/<name>.json.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/Json.hpp"

namespace platform::runtime {

class LocalStore {
public:
    // Opens the first readable of: the store, the complete new file that a flush killed
    // between its renames leaves, the backup; else an empty tree. A store or backup that
    // exists but cannot be read is renamed aside (see keptAsidePath) and never overwritten;
    // the log says which file was kept and why.
    LocalStore(std::string name, std::filesystem::path dir);

    Json& data() { return _data; }
    const std::string& name() const { return _name; }
    std::filesystem::path path() const;
    std::filesystem::path backupPath() const;
    std::filesystem::path freshPath() const;
    // Writes the tree to the new file (synced), moves the store to the backup and the new
    // file to the store. False when the disk refused, or when an unreadable file could not be
    // moved aside (writing would destroy it).
    bool flush();
    // Erases the stored tree (memory and files); files kept aside stay.
    void clear();

    // The steps of a flush, in order; a test seam kills the process at each of them.
    enum class FlushStep { Start, FreshWritten, StoreMovedToBackup, FreshMovedToStore, Done };
    static inline void (*flushStepHook)(FlushStep) = nullptr;

    // Where an unreadable file p is kept: p.unreadable, else p.unreadable.2, .3...
    static std::filesystem::path keptAsidePath(const std::filesystem::path& p);

private:
    std::optional<Json> readFrom(const std::filesystem::path& p, std::string& why);
    void keepAside(const std::filesystem::path& p, const char* what, const std::string& why);
    std::string _name;
    std::filesystem::path _dir;
    Json _data = Json::object();
    bool _readOnly = false;  // an unreadable file could not be moved aside
};

}  // namespace platform::runtime
