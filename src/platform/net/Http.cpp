/*
 * Sends HTTP requests with libcurl on one background thread and posts progress and replies to the
 * main thread. send() wraps a request in a Job and hands it to the Engine, whose loop() starts it,
 * drives the transfers and passes completed ones to finish() and deliver(). Job ownership moves
 * along that path, from the locked incoming queue to the open list and out again. A shared
 * counter, raised in send() and lowered in deliver(), is what idle() reads.
 */
#include "platform/net/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/assets/MainThread.hpp"

namespace platform::net {

namespace {

std::atomic<double> g_timeout{20.0};
std::atomic<int> g_pending{0};  // sent, callback not yet run

// One request with all its buffers. curl holds raw pointers to it, so it must stay at one address
// until its easy handle is cleaned up; moving the unique_ptr between queues does not move the Job.
struct Job {
    Request request;
    Callback done;
    std::string body;  // the encoded form, kept alive while curl sends it
    Response response;
    CURL* easy = nullptr;
    // Starts at -1 so that the first report, even of 0 bytes, counts as a change.
    curl_off_t lastReported = -1;
    bool tooLong = false;
    // A maxBytes of 0 means the general limit.
    size_t limit() const { return request.maxBytes ? request.maxBytes : kMaxReplyBytes; }
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    // With a limit of 100 and 90 bytes held, a block of 20 is refused whole, while one of 10 still
    // fits. The flag lets finish() name the size as the cause instead of curl's general write
    // error.
    if (job->response.body.size() + size * count > job->limit()) {
        job->tooLong = true;
        return 0;  // curl stops the transfer
    }
    job->response.body.append(data, size * count);
    return size * count;
}

int onTransfer(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* job = static_cast<Job*>(user);
    // curl calls this often, even when nothing has arrived, so an unchanged byte count is not
    // posted again. The callback is copied because the Job may be gone when the main thread runs
    // it.
    if (job->request.onProgress && dlnow != job->lastReported) {
        job->lastReported = dlnow;
        auto fn = job->request.onProgress;
        assets::postToMain([fn, loaded = double(dlnow), total = double(dltotal)] { fn(loaded, total); });
    }
    return 0;
}

void deliver(std::unique_ptr<Job> job) {
    // Without a callback nothing is posted, so the count must drop here. Otherwise it drops on the
    // main thread just before done runs, and idle() can already be true inside the last callback.
    if (!job->done) {
        --g_pending;
        return;
    }
    assets::postToMain([done = std::move(job->done), response = std::move(job->response)] {
        --g_pending;
        done(response);
    });
}

class Engine {
public:
    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }
    // The flag is set and the poll woken before the join, which could otherwise wait out the poll.
    // The multi handle goes only after the thread has ended, since loop() detaches its open
    // transfers from it.
    ~Engine() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        curl_multi_wakeup(_multi);
        if (_thread.joinable()) _thread.join();
        // Requests still open at exit are dropped without their callbacks.
        _incoming.clear();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }
    void add(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(_mutex);
            // The thread starts with the first job; checking under the lock keeps two callers from
            // both starting it.
            if (!_thread.joinable()) _thread = std::thread([this] { loop(); });
            _incoming.push_back(std::move(job));
        }
        // The wakeup also holds if the loop is not yet polling: its next poll then returns at
        // once, so a job added just after the swap does not wait.
        curl_multi_wakeup(_multi);
    }

private:
    // Runs on the network thread and sets all options before the handle joins the multi handle.
    void start(std::unique_ptr<Job> job) {
        CURL* e = curl_easy_init();
        auto& r = job->request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        // Outside input must not turn a request into a file read or another protocol.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A stall limit replaces the total timeout, so a long download may go on while bytes keep
        // coming. curl takes whole seconds here: 2.6 becomes 3, and 0.3 is raised to 1.
        if (r.stallSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(r.stallSeconds)));
        } else {
            double timeout = r.timeoutSeconds > 0 ? r.timeoutSeconds : g_timeout.load();
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
        }
        // A length announced past the limit fails before any byte is held.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->limit()));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onTransfer);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, job.get());
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
        // Any other method goes out as curl's default GET, and the form is ignored.
        if (r.method == "POST") {
            job->body = encodeForm(r.form);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy this text, so it must live in the Job and not in a local string.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, job->body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->body.size()));
        }
        job->easy = e;
        curl_multi_add_handle(_multi, e);
        _open.push_back(std::move(job));
    }

    // Takes the job out of the open list, settles its response and frees the handle before
    // delivery. A failed transfer gets status 0, while an HTTP error keeps its own, such as 404.
    void finish(CURL* e, CURLcode code) {
        for (auto it = _open.begin(); it != _open.end(); ++it) {
            if ((*it)->easy != e) continue;
            auto job = std::move(*it);
            _open.erase(it);
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &job->response.status);
            if (job->tooLong || code == CURLE_FILESIZE_EXCEEDED) {
                job->response.error = "reply of " + job->request.url + " is longer than " +
                                      std::to_string(job->limit()) + " bytes";
                job->response.status = 0;
            } else if (code != CURLE_OK) {
                job->response.error = curl_easy_strerror(code);
                job->response.status = 0;
            } else if (job->response.status >= 400) {
                job->response.error = "HTTP status " + std::to_string(job->response.status);
            } else {
                job->response.ok = true;
            }
            // A partial reply or an error page is not handed on as a body.
            if (!job->response.ok) job->response.body.clear();
            // curl wants the handle removed from the multi handle before it is cleaned up.
            curl_multi_remove_handle(_multi, e);
            curl_easy_cleanup(e);
            job->easy = nullptr;
            deliver(std::move(job));
            return;
        }
    }

    void loop() {
        for (;;) {
            std::deque<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
                // Swapping the queue out keeps the lock short: start() runs without it, and add()
                // is not held up by curl.
                fresh.swap(_incoming);
            }
            for (auto& job : fresh) start(std::move(job));
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            // The message dies when finish() removes the handle, so the handle and the result are
            // passed by value.
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left))
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            // Sleeps until there is socket activity, a curl timer or a wakeup, for at most a
            // second.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& job : _open) {
            curl_multi_remove_handle(_multi, job->easy);
            curl_easy_cleanup(job->easy);
        }
        _open.clear();
    }

    CURLM* _multi = nullptr;
    // Guards _incoming and _stop, and the starting of the thread.
    std::mutex _mutex;
    std::deque<std::unique_ptr<Job>> _incoming;
    std::deque<std::unique_ptr<Job>> _open;  // only the network thread touches these
    std::thread _thread;
    bool _stop = false;
};

Engine& engine() {
    // The mailbox must outlive the network thread, which posts to it until joined; posting
    // once first makes it, so it is destroyed after the engine.
    static const bool mailboxFirst = (assets::postToMain([] {}), true);
    (void)mailboxFirst;
    static Engine e;
    return e;
}

}  // namespace

void send(Request request, Callback done) {
    // Counted before the job is handed over, so the network thread cannot lower the count first.
    ++g_pending;
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    // An empty address never reaches the engine, but its error takes the same posted route as a
    // reply.
    if (job->request.url.empty()) {
        job->response.error = "no address";
        deliver(std::move(job));
        return;
    }
    engine().add(std::move(job));
}

bool idle() {
    return g_pending.load() == 0;
}

void get(const std::string& url, Callback done) {
    Request r;
    r.url = url;
    send(std::move(r), std::move(done));
}

void post(const std::string& url, Form form, Callback done) {
    Request r;
    r.url = url;
    r.method = "POST";
    r.form = std::move(form);
    send(std::move(r), std::move(done));
}

std::string encodeForm(const Form& form) {
    std::string out;
    auto escape = [&](const std::string& s) {
        static const char* hex = "0123456789ABCDEF";
        // Bytes are read as unsigned so that c >> 4 stays within the 16 hex digits: "é" in UTF-8
        // becomes %C3%A9. The pair "a b", "1&2" gives a+b=1%262.
        for (unsigned char c : s) {
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    for (size_t i = 0; i < form.size(); ++i) {
        if (i) out += '&';
        escape(form[i].first);
        out += '=';
        escape(form[i].second);
    }
    return out;
}

double defaultTimeout() {
    return g_timeout.load();
}

// start() reads this value, so it also reaches requests still queued, but not open ones or those
// with their own timeout or stall limit.
void setDefaultTimeout(double seconds) {
    g_timeout.store(seconds);
}

}  // namespace platform::net
