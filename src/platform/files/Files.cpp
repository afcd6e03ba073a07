/*
 * Reads and writes whole files through streams or POSIX descriptors, and holds the folder paths as
 * process-wide values. writeFileAtomic() goes through a temporary file and syncFolder(), while
 * writeFile() overwrites in place.
 */
#include "platform/files/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::files {

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it comes back as an empty string and
    // not as nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

static bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if 4 of 10 go out, the next round sends the
        // remaining 6. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeFileAtomic(const fs::path& p, std::string_view data) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    // The temporary file sits in the same folder because rename() cannot cross file systems.
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when the write failed. The data
    // must be synced before the rename, or a crash could leave p naming incomplete content.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), p.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(p.parent_path());
    return true;
}

bool writeFile(const fs::path& p, std::string_view data) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // Opening already empties p, so a later failure does not bring the old content back.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

fs::path& Folders::application() {
    static fs::path p;
    return p;
}
fs::path& Folders::applicationStorage() {
    static fs::path p;
    return p;
}
fs::path& Folders::documents() {
    static fs::path p;
    return p;
}

void Folders::useDefaults(const fs::path& contentDir) {
    application() = contentDir;
    // A folder set beforehand is kept. Storage is settled before documents, whose default is built
    // from it; an empty environment variable counts as unset.
    if (applicationStorage().empty()) {
        fs::path base;
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            base = x;
        else if (const char* h = std::getenv("HOME"); h && *h)
            base = fs::path(h) / ".local" / "share";
        else
            base = fs::temp_directory_path();
        applicationStorage() = base / "mudrik";
    }
    if (documents().empty()) documents() = applicationStorage() / "documents";
}

}  // namespace platform::files
