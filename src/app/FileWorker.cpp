#include "app/FileWorker.hpp"

#include <zip.h>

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
    m.byte.clear();
    m.byte.shrink_to_fit();
    WorkerMessage done;
    done.type = "saved";
    done.url = m.url;
    _workerToMain->send(std::move(done));
}

std::optional<fs::path> FileWorker::entryTarget(const fs::path& folder, const std::string& name) {
    size_t slash = name.find('/');
    size_t from = slash == std::string::npos ? 1 : slash + 2;
    if (from >= name.size()) return std::nullopt;
    std::string rest = name.substr(from);
    if (rest.back() == '/') return std::nullopt;  // a folder: made with the files inside it
    fs::path rel(rest);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    if (rest.find('\\') != std::string::npos) return std::nullopt;
    return folder / rel;
}

void FileWorker::unzip(const WorkerMessage& m) {
    unzipPath = m.path;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(m.byte.data(), m.byte.size(), 0, &error);
    zip_t* archive = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        trace(std::string("无法解压：") + zip_error_strerror(&error));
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
            if (!name.empty() && name.back() != '/') trace("压缩包条目被拒绝：" + name);
        } else if (zip_file_t* f = zip_fopen_index(archive, i, 0)) {
            std::string content;
            char buf[65536];
            zip_int64_t n;
            while ((n = zip_fread(f, buf, sizeof buf)) > 0) content.append(buf, static_cast<size_t>(n));
            zip_fclose(f);
            trace("储存：" + target->string());
            if (n < 0 || !platform::files::writeFile(*target, content))
                trace("无法储存：" + target->string());
        }
        WorkerMessage report;
        report.type = "zipbyte";
        report.filename = name;
        report.index = static_cast<int32_t>(i + 1);
        report.all = static_cast<int32_t>(all);
        _workerToMain->send(std::move(report));
    }
    zip_discard(archive);
}

void registerFileWorker() {
    game::utils::FileUtils::program = FileWorker::main;
}

}  // namespace app
