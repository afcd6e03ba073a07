/*
 * Keeps one JSON object in memory and saves it through three files in one folder: the store, its
 * backup and a new file that a flush fills first. The constructor loads the first readable file
 * and moves a broken store or backup aside; if that move fails, _readOnly makes each later flush
 * return false. Callers change the tree through data(), and their changes stay in memory until
 * flush().
 */
#include "platform/runtime/LocalStore.hpp"

#include <cstdio>

#include "platform/files/Files.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::runtime {

namespace fs = std::filesystem;

// Looks at the entry itself without following links, so a dangling link counts as present.
static bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

LocalStore::LocalStore(std::string name, fs::path dir) : _name(std::move(name)), _dir(std::move(dir)) {
    std::string prefix = "local store " + _name + ": ";
    std::string why;
    bool opened = false;
    // Noted before keepAside can rename the store, since the log lines below tell a missing store
    // from an unreadable one.
    bool storeMissing = !present(path());
    if (!storeMissing) {
        if (auto j = readFrom(path(), why)) {
            _data = std::move(*j);
            opened = true;
        } else {
            keepAside(path(), "store", why);
        }
    }
    // A complete new file beside no readable store: a flush was killed between its renames.
    if (!opened && present(freshPath())) {
        // An unreadable new file is passed over, not moved aside; a flush writes over it.
        if (auto j = readFrom(freshPath(), why)) {
            _data = std::move(*j);
            opened = true;
            trace(prefix + "opened the new file " + freshPath().string() + " of an interrupted flush");
        }
    }
    // Read even behind a good store: a broken backup must be moved aside before a flush
    // renames the store over it.
    bool backupMissing = !present(backupPath());
    if (!backupMissing) {
        if (auto j = readFrom(backupPath(), why)) {
            if (!opened) {
                _data = std::move(*j);
                opened = true;
                trace(prefix + (storeMissing ? "no " + path().string() + ", opened its backup"
                                             : path().string() + " is unreadable, opened its backup"));
            }
        } else {
            keepAside(backupPath(), "backup", why);
        }
    }
    if (!opened && !(storeMissing && backupMissing))
        trace(prefix + "no readable store or backup, starting empty");
}

fs::path LocalStore::path() const {
    return _dir / (_name + ".json");
}
fs::path LocalStore::backupPath() const {
    return _dir / (_name + ".json.bak");
}
fs::path LocalStore::freshPath() const {
    return _dir / (_name + ".json.new");
}

// Returns the first free name. With .unreadable and .2 to .999 all taken it returns .999, which
// exists, so the caller must test the result again.
fs::path LocalStore::keptAsidePath(const fs::path& p) {
    fs::path aside = p;
    aside += ".unreadable";
    for (int n = 2; present(aside) && n < 1000; ++n) {
        aside = p;
        aside += ".unreadable." + std::to_string(n);
    }
    return aside;
}

std::optional<Json> LocalStore::readFrom(const fs::path& p, std::string& why) {
    auto text = files::readFile(p);
    if (!text) {
        why = "cannot be read";
        return std::nullopt;
    }
    auto j = parseJsonTree(*text, &why);
    if (j && !j->is_object()) {
        why = "top level is not an object";
        return std::nullopt;
    }
    return j;
}

void LocalStore::keepAside(const fs::path& p, const char* what, const std::string& why) {
    std::string prefix = "local store " + _name + ": ";
    fs::path aside = keptAsidePath(p);
    // On POSIX, rename would replace an existing target, so a taken name counts as failure and the
    // file stays where it is.
    if (present(aside) || std::rename(p.c_str(), aside.c_str()) != 0) {
        _readOnly = true;
        trace(prefix + what + " " + p.string() + " is unreadable (" + why +
              ") and cannot be moved aside; nothing will be saved");
        return;
    }
    files::syncFolder(_dir);
    trace(prefix + what + " " + p.string() + " is unreadable (" + why + "), kept as " + aside.string());
}

static void step(LocalStore::FlushStep s) {
    if (LocalStore::flushStepHook) LocalStore::flushStepHook(s);
}

bool LocalStore::flush() {
    if (_readOnly) return false;
    std::error_code ec;
    fs::create_directories(_dir, ec);
    // The new tree is complete and on disk before the old one moves aside; a kill at any
    // point leaves the old tree as the store, or the new one as the new file or the store.
    step(FlushStep::Start);
    if (!files::writeFileAtomic(freshPath(), _data.dump(-1, ' ', false, Json::error_handler_t::replace)))
        return false;
    step(FlushStep::FreshWritten);
    // The first flush has no store to move. Later ones replace the previous backup, so one older
    // tree is kept.
    if (present(path()) && std::rename(path().c_str(), backupPath().c_str()) != 0) return false;
    step(FlushStep::StoreMovedToBackup);
    // If this rename fails, the store's name is vacant but the new file is complete, and the
    // constructor tries it before the backup.
    if (std::rename(freshPath().c_str(), path().c_str()) != 0) return false;
    step(FlushStep::FreshMovedToStore);
    files::syncFolder(_dir);
    step(FlushStep::Done);
    return true;
}

// All three files must go, because the constructor would open a readable one that was left.
void LocalStore::clear() {
    _data = Json::object();
    std::error_code ec;
    fs::remove(path(), ec);
    fs::remove(freshPath(), ec);
    fs::remove(backupPath(), ec);
}

}  // namespace platform::runtime
