/*
 * Runs the worker program on a background thread and carries messages both ways through two
 * MessageChannel objects. Requests wait in mainToWorker's queue until the worker takes them with
 * receive; replies skip the queue, because workerToMain has a listener, and are posted to the main
 * thread, where onWorkerMessage hands them to onZipByte or onSaved. init must have started the
 * worker before unzip or saveAysn, which otherwise drop the request. readFileAysn stands apart and
 * uses no channel.
 */
#include "game/utils/FileUtils.hpp"

#include "platform/assets/MainThread.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Trace.hpp"

namespace game::utils {

using platform::runtime::trace;

void MessageChannel::send(WorkerMessage m) {
    std::unique_lock lock(_mutex);
    if (_closed) return;
    if (_listener) {
        // The lock is released before posting, and the posted task holds only a weak pointer, so a
        // channel dropped meanwhile is not kept alive and its message is lost.
        lock.unlock();
        std::weak_ptr<MessageChannel> self = weak_from_this();
        platform::assets::postToMain([self, m = std::move(m)] {
            auto s = self.lock();
            if (!s) return;
            std::function<void(const WorkerMessage&)> fn;
            {
                std::lock_guard l(s->_mutex);
                // The channel may close between posting and delivery, so the state is read again.
                // The listener is copied and called without the lock, since _mutex is not
                // recursive and the listener may use the channel.
                if (s->_closed) return;
                fn = s->_listener;
            }
            if (fn) fn(m);
        });
        return;
    }
    _queue.push_back(std::move(m));
    _ready.notify_one();
}

bool MessageChannel::receive(WorkerMessage& out) {
    std::unique_lock lock(_mutex);
    // The condition also covers spurious wake-ups and messages queued before the wait began.
    // close() empties the queue, so requests still waiting are dropped and a closed channel yields
    // false.
    _ready.wait(lock, [&] { return _closed || !_queue.empty(); });
    if (_queue.empty()) return false;
    out = std::move(_queue.front());
    _queue.pop_front();
    return true;
}

void MessageChannel::onMessage(std::function<void(const WorkerMessage&)> fn) {
    std::lock_guard lock(_mutex);
    _listener = std::move(fn);
}

void MessageChannel::close() {
    {
        std::lock_guard lock(_mutex);
        _closed = true;
        _queue.clear();
    }
    _ready.notify_all();
}

bool MessageChannel::closed() const {
    std::lock_guard lock(_mutex);
    return _closed;
}

namespace {

// Joins the worker at exit, so that the process never ends with a running thread.
struct WorkerThread {
    std::thread thread;
    ~WorkerThread() { FileUtils::terminate(); }
};

WorkerThread& worker() {
    // The worker posts to the main thread's mailbox until joined: make the mailbox first so
    // that it is destroyed after this.
    static const bool mailboxFirst = (platform::assets::postToMain([] {}), true);
    (void)mailboxFirst;
    static WorkerThread w;
    return w;
}

void onWorkerMessage(const WorkerMessage& m) {
    if (m.type == "zipbyte") {
        trace("压缩资源：" + m.filename);
        if (FileUtils::onZipByte) FileUtils::onZipByte(m);
    } else if (m.type == "saved") {
        trace("保存结束！");
        if (FileUtils::onSaved) FileUtils::onSaved(m.url);
    }
}

}  // namespace

void FileUtils::init() {
    auto& w = worker();
    // After terminate the thread is no longer joinable, so init then starts a new worker on new
    // channels.
    if (w.thread.joinable()) return;
    if (!program) {
        trace("file worker: no worker program in this build");
        return;
    }
    mainToWorker = std::make_shared<MessageChannel>();
    workerToMain = std::make_shared<MessageChannel>();
    // Set before the thread starts: a reply sent without a listener would go into the queue, which
    // the main side does not read.
    workerToMain->onMessage(onWorkerMessage);
    w.thread = std::thread([p = program, in = mainToWorker, out = workerToMain] { p(in, out); });
}

void FileUtils::terminate() {
    auto& w = worker();
    // Closing this channel first wakes a worker blocked in receive; join would otherwise wait for
    // ever.
    if (mainToWorker) mainToWorker->close();
    if (w.thread.joinable()) w.thread.join();
    // Replies posted but not yet delivered are discarded by this close.
    if (workerToMain) workerToMain->close();
    mainToWorker = nullptr;
    workerToMain = nullptr;
}

bool FileUtils::running() {
    return worker().thread.joinable();
}

void FileUtils::unzip(std::string bytes, const std::string& folderPath) {
    if (!mainToWorker) return;
    WorkerMessage m;
    m.type = "unzip";
    m.byte = std::move(bytes);
    m.path = folderPath;
    mainToWorker->send(std::move(m));
}

void FileUtils::saveAysn(const std::string& url, std::string bytes) {
    if (!mainToWorker) return;
    WorkerMessage m;
    m.type = "save_file";
    m.byte = std::move(bytes);
    m.url = url;
    mainToWorker->send(std::move(m));
}

void FileUtils::readFileAysn(const std::string& url,
                             std::function<void(std::optional<std::string>)> callback) {
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
        platform::net::get(url, [callback](const platform::net::Response& r) {
            if (callback) callback(r.ok ? std::optional<std::string>(r.body) : std::nullopt);
        });
        return;
    }
    // A local file is read here, on the calling thread; only the callback is posted.
    auto text = platform::files::readFile(url);
    platform::assets::postToMain([callback, text] {
        if (callback) callback(text);
    });
}

}  // namespace game::utils
