#pragma once
// The main side of the background file worker: one worker thread, started once per run,
// that writes byte arrays to files and unpacks ZIP archives on request. The two sides share
// nothing but two message channels; what comes back reaches the main thread between frames.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace game::utils {

// A message between the threads, copied whole: "save_file" {byte, url}, "unzip" {byte, path},
// "saved" {url}, "zipbyte" {filename, index, all}.
struct WorkerMessage {
    std::string type;
    std::string byte;
    std::string url;
    std::string path;
    std::string filename;
    int32_t index = 0;
    int32_t all = 0;
};

class MessageChannel : public std::enable_shared_from_this<MessageChannel> {
public:
    void send(WorkerMessage m);
    // The receiving worker's side: waits for the next message; false once the channel closed.
    bool receive(WorkerMessage& out);
    // The main side's listener: messages then arrive on the main thread, at a pump.
    void onMessage(std::function<void(const WorkerMessage&)> fn);
    void close();
    bool closed() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<WorkerMessage> _queue;
    std::function<void(const WorkerMessage&)> _listener;
    bool _closed = false;
};

class FileUtils {
public:
    using Program = std::function<void(std::shared_ptr<MessageChannel> mainToWorker,
                                       std::shared_ptr<MessageChannel> workerToMain)>;
    // The worker program the application carries; init does nothing until it is given.
    static inline Program program;

    static inline std::shared_ptr<MessageChannel> mainToWorker;
    static inline std::shared_ptr<MessageChannel> workerToMain;
    static inline std::function<void(const std::string& url)> onSaved;
    static inline std::function<void(const WorkerMessage& message)> onZipByte;

    static void init();  // once per run; later calls do nothing
    static void terminate();
    static bool running();
    static void unzip(std::string bytes, const std::string& folderPath);
    static void saveAysn(const std::string& url, std::string bytes);
    // Loads the URL (http, https or a local path) as text; none when that fails. No worker.
    static void readFileAysn(const std::string& url,
                             std::function<void(std::optional<std::string>)> callback);
};

}  // namespace game::utils
