/*
 * Runs the file worker's thread: main builds a worker on its two channels and stays in run, which
 * handles one message at a time until receive fails. A save is written in one call and then
 * answered. An archive is opened from the message's bytes and walked entry by entry: entryTarget
 * turns the stored name into a path below unzipPath or refuses it, writeEntry streams the data
 * there, and a progress message follows either way. Reasons for a refusal go to the trace log, not
 * into the messages.
 */
#include "app/FileWorker.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>

#include <SDL_thread.h>

#include "platform/files/Files.hpp"
#include "platform/runtime/Trace.hpp"

namespace app {

namespace fs = std::filesystem;
using game::utils::WorkerMessage;
using platform::runtime::trace;

FileWorker::FileWorker(Channel mainToWorker, Channel workerToMain)
    : _mainToWorker(std::move(mainToWorker)), _workerToMain(std::move(workerToMain)) {}

void FileWorker::main(Channel mainToWorker, Channel workerToMain) {
    FileWorker(std::move(mainToWorker), std::move(workerToMain)).run();
    // SDL keeps per-thread error text for threads it did not start; free it here.
    SDL_TLSCleanup();
}

void FileWorker::run() {
    if (!_mainToWorker || !_workerToMain) return;
    WorkerMessage m;
    while (_mainToWorker->receive(m)) {
        if (m.type == "save_file")
            saveFile(m);
        else if (m.type == "unzip")
            unzip(m);
    }
}

void FileWorker::saveFile(WorkerMessage& m) {
    if (!platform::files::writeFile(m.url, m.byte)) trace("无法保存：" + m.url);
    // m lives in run for the whole loop; without this the saved bytes could stay in memory while
    // the worker waits for its next message.
    m.byte.clear();
    m.byte.shrink_to_fit();
    WorkerMessage done;
    done.type = "saved";
    done.url = m.url;
    _workerToMain->send(std::move(done));
}

std::optional<fs::path> FileWorker::entryTarget(const fs::path& folder, const std::string& name) {
    size_t slash = name.find('/');
    // "a/xfoo/b.png" has its slash at 1, so from is 3 and "foo/b.png" is left; without a slash,
    // "xfoo.png" gives "foo.png".
    size_t from = slash == std::string::npos ? 1 : slash + 2;
    if (from >= name.size()) return std::nullopt;
    std::string rest = name.substr(from);
    if (rest.back() == '/') return std::nullopt;  // a folder: made with the files inside it
    fs::path rel(rest);
    // Joining an absolute path would discard folder: "a/x/etc" leaves "/etc" here.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    if (rest.find('\\') != std::string::npos) return std::nullopt;
    return folder / rel;
}

// Makes the folders from folder down to target's, refusing a link anywhere below folder (one
// already there must not carry an entry outside), then streams the entry into a file beside the
// target that is renamed over it once complete. Empty, or why the entry was not written.
static std::string writeEntry(zip_file_t* f, const fs::path& folder, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path at = folder;
    // For a target directly in folder the relative path is ".", which needs no step of its own.
    for (auto& part : target.parent_path().lexically_relative(folder)) {
        if (part == ".") continue;
        at /= part;
        // symlink_status looks at the link itself; status would follow it and report the folder
        // behind it.
        auto type = fs::symlink_status(at, ec).type();
        if (type == fs::file_type::symlink) return at.string() + " is a link";
        if (type == fs::file_type::not_found && !fs::create_directory(at, ec))
            return "cannot make " + at.string();
        if (type != fs::file_type::not_found && type != fs::file_type::directory)
            return at.string() + " is no folder";
    }
    if (fs::symlink_status(target, ec).type() == fs::file_type::symlink) return "the file is a link";
    fs::path part = target;
    part += ".part";
    // O_TRUNC empties a part file left by an interrupted run, and O_NOFOLLOW makes the open fail
    // if that name is a link.
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open " + part.string();
    std::string why;
    char buf[65536];
    uint64_t total = 0;
    zip_int64_t n;
    while (why.empty() && (n = zip_fread(f, buf, sizeof buf)) > 0) {
        total += static_cast<uint64_t>(n);
        // Counts the bytes really unpacked; the check in unzip only sees the size the archive
        // declares.
        if (total > FileWorker::maxEntryBytes) {
            why = "larger than " + std::to_string(FileWorker::maxEntryBytes) + " bytes";
            break;
        }
        // write may take fewer bytes than asked, so the rest is offered again from done. The break
        // below leaves only this loop; a filled why then ends the outer one.
        for (zip_int64_t done = 0; done < n;) {
            ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                why = "cannot write";
                break;
            }
            done += w;
        }
    }
    // zip_fread gives 0 at the end of the entry and a negative number on an error, and both end
    // the loop.
    if (why.empty() && n < 0) why = "the entry is broken";
    // close can still report a failed write, so it comes before the rename; until then the old
    // target is untouched.
    if (::close(fd) != 0 && why.empty()) why = "cannot write";
    if (why.empty() && std::rename(part.c_str(), target.c_str()) != 0) why = "cannot replace the file";
    if (!why.empty()) ::unlink(part.c_str());
    return why;
}

void FileWorker::unzip(const WorkerMessage& m) {
    unzipPath = m.path;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the message, so m.byte must stay unchanged until the archive is
    // discarded.
    zip_source_t* src = zip_source_buffer_create(m.byte.data(), m.byte.size(), 0, &error);
    zip_t* archive = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        trace(std::string("无法解压：") + zip_error_strerror(&error));
        // zip_open_from_source takes over the source only when it succeeds; after a failure it is
        // still ours to free.
        if (src) zip_source_free(src);
        zip_error_fini(&error);
        return;
    }
    zip_error_fini(&error);
    zip_int64_t all = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < all; ++i) {
        const char* rawName = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        std::string name = rawName ? rawName : "";
        auto target = entryTarget(unzipPath, name);
        if (!target) {
            // Folder entries also have no target, but are skipped without a log line.
            if (!name.empty() && name.back() != '/') trace("压缩包条目被拒绝：" + name);
        } else if (zip_stat_t st; zip_stat_index(archive, i, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                                  st.size > maxEntryBytes) {
            trace("无法储存：" + target->string() + " (larger than " + std::to_string(maxEntryBytes) +
                  " bytes)");
        } else if (zip_file_t* f = zip_fopen_index(archive, i, 0)) {
            trace("储存：" + target->string());
            std::string why = writeEntry(f, unzipPath, *target);
            zip_fclose(f);
            if (!why.empty()) trace("无法储存：" + target->string() + " (" + why + ")");
        }
        WorkerMessage report;
        report.type = "zipbyte";
        report.filename = name;
        // Counts from 1 and includes refused entries, so an archive of three reports 1, 2 and 3 of
        // 3.
        report.index = static_cast<int32_t>(i + 1);
        report.all = static_cast<int32_t>(all);
        _workerToMain->send(std::move(report));
    }
    // Frees the archive and its source without trying to write anything back.
    zip_discard(archive);
}

void registerFileWorker() {
    game::utils::FileUtils::program = FileWorker::main;
}

}  // namespace app
