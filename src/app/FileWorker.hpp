#pragma once
// The worker program of the file worker: it runs on its own thread, takes one message at a
// time from the main side, writes files and unpacks archives, and reports each.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/utils/FileUtils.hpp"

namespace app {

class FileWorker {
public:
    using Channel = std::shared_ptr<game::utils::MessageChannel>;
    FileWorker(Channel mainToWorker, Channel workerToMain);
    // Handles messages until the main side closes its channel.
    void run();
    // The program FileUtils starts.
    static void main(Channel mainToWorker, Channel workerToMain);

    // Where an archive entry goes: its name from two characters after the first "/" (without
    // "/", from its second character), below folder. None when nothing is left or the name
    // would leave the folder.
    static std::optional<std::filesystem::path> entryTarget(const std::filesystem::path& folder,
                                                            const std::string& name);

    std::string unzipPath;
    // Largest archive entry written (entries stream to disk; a larger one is refused whole).
    static inline uint64_t maxEntryBytes = uint64_t(256) << 20;

private:
    void saveFile(game::utils::WorkerMessage& m);
    void unzip(const game::utils::WorkerMessage& m);
    Channel _mainToWorker, _workerToMain;
};

// Hands the worker program to FileUtils; start-up calls it once.
void registerFileWorker();

}  // namespace app
