#include "platform/assets/MainThread.hpp"

#include <SDL_thread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::assets {

namespace {

std::atomic<long> outstanding{0};  // background jobs not yet finished

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
            _jobs.clear();
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void add(std::function<void()> fn) {
        {
            std::lock_guard lock(_mutex);
            if (!_thread.joinable()) _thread = std::thread([this] { loop(); });
            _jobs.push_back(std::move(fn));
        }
        _wake.notify_one();
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stop || !_jobs.empty(); });
                if (_stop) break;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            job();
            --outstanding;
        }
        // SDL keeps per-thread error text for threads it did not start; free it here.
        SDL_TLSCleanup();
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::thread _thread;
    bool _stop = false;
};

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

Mailbox& mailbox() {
    static Mailbox m;
    return m;
}

Worker& worker() {
    // Made after the mailbox, so destroyed before it: the thread is joined while the
    // mailbox it posts to still exists.
    mailbox();
    static Worker w;
    return w;
}

}  // namespace

void runInBackground(std::function<void()> fn) {
    ++outstanding;
    worker().add(std::move(fn));
}

bool idle() {
    if (outstanding.load() != 0) return false;
    auto& m = mailbox();
    std::lock_guard lock(m.mutex);
    return m.posted.empty();
}

void postToMain(std::function<void()> fn) {
    auto& m = mailbox();
    std::lock_guard lock(m.mutex);
    m.posted.push_back(std::move(fn));
}

size_t pump() {
    auto& m = mailbox();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m.mutex);
        batch.swap(m.posted);
    }
    // What these post in turn waits for the next pump, so one pump always ends.
    for (auto& fn : batch) fn();
    return batch.size();
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        if (pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace platform::assets
