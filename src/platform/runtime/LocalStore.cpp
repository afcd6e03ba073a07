#include "platform/runtime/LocalStore.hpp"

#include <cstdio>

#include "platform/files/Files.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::runtime {

namespace fs = std::filesystem;

LocalStore::LocalStore(std::string name, fs::path dir) : _name(std::move(name)), _dir(std::move(dir)) {
    std::error_code ec;
    if (fs::exists(path(), ec)) {
        if (readFrom(path(), "store")) return;
        if (fs::exists(backupPath(), ec) && readFrom(backupPath(), "backup")) {
            trace("local store " + _name + ": " + path().string() + " is unreadable, opened its backup");
            return;
        }
        trace("local store " + _name + ": " + path().string() + " and its backup are unreadable, starting empty");
        return;
    }
    // A flush interrupted between its two renames leaves only the backup.
    if (fs::exists(backupPath(), ec)) {
        if (readFrom(backupPath(), "backup")) {
            trace("local store " + _name + ": no " + path().string() + ", opened its backup");
        } else {
            trace("local store " + _name + ": backup " + backupPath().string() + " is unreadable, starting empty");
        }
    }
}

fs::path LocalStore::path() const { return _dir / (_name + ".json"); }
fs::path LocalStore::backupPath() const { return _dir / (_name + ".json.bak"); }

bool LocalStore::readFrom(const fs::path& p, const char* what) {
    auto text = files::readFile(p);
    if (!text) {
        trace(std::string("local store ") + _name + ": cannot read " + what + " " + p.string());
        return false;
    }
    try {
        Json j = Json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("top level is not an object");
        _data = std::move(j);
        return true;
    } catch (const std::exception& e) {
        trace(std::string("local store ") + _name + ": " + what + " " + p.string() + " is broken: " + e.what());
        return false;
    }
}

bool LocalStore::flush() {
    std::error_code ec;
    fs::create_directories(_dir, ec);
    // The new tree is complete and on disk before the old one moves aside; a crash at any
    // point leaves either the old tree (as the store or its backup) or the new one.
    fs::path fresh = path();
    fresh += ".new";
    if (!files::writeFileAtomic(fresh, _data.dump())) return false;
    if (fs::exists(path(), ec) && std::rename(path().c_str(), backupPath().c_str()) != 0) return false;
    if (std::rename(fresh.c_str(), path().c_str()) != 0) return false;
    files::syncFolder(_dir);
    return true;
}

void LocalStore::clear() {
    _data = Json::object();
    std::error_code ec;
    fs::remove(path(), ec);
    fs::remove(backupPath(), ec);
}

}  // namespace platform::runtime
