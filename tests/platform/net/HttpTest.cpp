/*
 * Runs the HTTP client against a local server and checks what its callbacks receive. Requests are
 * sent from the test's thread, and their replies are delivered only while that thread pumps, so
 * each test sends, pumps until its callback has filled a local variable, and then looks at the
 * result. The server's handlers set the pace with sleeps, which the tests weigh against the
 * client's time limits.
 */
#include "platform/net/Http.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/assets/MainThread.hpp"
#include "support/platform/FakeServer.hpp"

using namespace platform::net;
using platform::assets::pumpUntil;
using testing_support::FakeServer;

namespace {

// Takes the slot by reference because the callback fills it during the pump. If the pump gives up
// first, the result is empty, so callers assert on it before they read the reply.
std::optional<Response> wait(std::optional<Response>& slot) {
    pumpUntil([&] { return slot.has_value(); });
    return slot;
}

}  // namespace

TEST(Http, RepliesArriveOnTheMainThreadAtAPump) {
    FakeServer server;
    server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi", "text/plain");
    });
    auto base = server.start();

    std::optional<Response> got;
    std::thread::id calledOn;
    get(base + "/hello", [&](const Response& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    // Nothing is delivered outside a pump, however long the reply has been in.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The 100 ms sleep gives the local reply ample time to come in, so an empty slot shows that
    // delivery waits for the pump.
    EXPECT_FALSE(got);
    ASSERT_TRUE(wait(got));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hi");
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST(Http, FormFieldsSurviveEncoding) {
    FakeServer server;
    Form seen;
    server.http.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        for (auto& [k, v] : req.params) seen.emplace_back(k, v);
        res.set_content("ok", "text/plain");
    });
    auto base = server.start();
    // The values hold the characters that form encoding itself uses, such as &, =, + and blanks,
    // next to multi-byte text and an empty value.
    Form form = {{"name", "甘丘丘 & co=1"}, {"json", R"({"a":[1,"b+c"]})"}, {"empty", ""}};
    std::optional<Response> got;
    post(base + "/form", form, [&](const Response& r) { got = r; });
    ASSERT_TRUE(wait(got));
    ASSERT_TRUE(got->ok);
    // The server keeps parameters ordered by key, not as they were sent, so both lists are sorted
    // before comparing.
    std::sort(form.begin(), form.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, form);
}

TEST(Http, FailuresComeBackAsNotOk) {
    FakeServer server;
    server.http.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("trace", "text/plain");
    });
    server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // 800 ms is well past the 0.3 s timeout set below, so this reply comes too late.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("late", "text/plain");
    });
    auto base = server.start();
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"server error", base + "/boom"},
        {"refused connection", FakeServer::refusedAddress() + "/x"},
        {"no address", ""},
        {"not http", "file:///etc/hostname"},
        {"too slow", base + "/slow"},
    };
    for (auto& c : cases) {
        std::optional<Response> got;
        Request r;
        r.url = c.url;
        r.timeoutSeconds = 0.3;
        send(r, [&](const Response& res) { got = res; });
        ASSERT_TRUE(wait(got)) << c.what;
        EXPECT_FALSE(got->ok) << c.what;
        // The /boom handler does send a body, "trace", but a failed reply must not pass it on; the
        // reason belongs in error.
        EXPECT_TRUE(got->body.empty()) << c.what;
        EXPECT_FALSE(got->error.empty()) << c.what;
    }
}

TEST(Http, ASlowRequestDoesNotHoldBackOthersAndReportsProgress) {
    FakeServer server;
    server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        res.set_content("late", "text/plain");
    });
    std::string big(200000, 'x');
    server.http.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/octet-stream");
    });
    auto base = server.start();

    // Filled in order of arrival. The slow request is sent first but sleeps 400 ms, so the size of
    // the big body must come before "late"; one request at a time would reverse them.
    std::vector<std::string> order;
    get(base + "/slow", [&](const Response& r) { order.push_back(r.body); });
    Request r;
    r.url = base + "/big";
    double lastLoaded = 0, lastTotal = 0;
    r.onProgress = [&](double loaded, double total) {
        lastLoaded = loaded;
        lastTotal = total;
    };
    send(r, [&](const Response& res) { order.push_back(std::to_string(res.body.size())); });
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"200000", "late"}));
    // The last progress report has to cover the whole body, with the total known.
    EXPECT_EQ(lastLoaded, 200000);
    EXPECT_EQ(lastTotal, 200000);
}

// Replies past their size cap fail with a reason, announced or not; a download with a stall
// limit outlives any total time while bytes keep coming, and fails once they stop.
TEST(Http, SizeCapsAndStalledDownloads) {
    FakeServer server;
    std::string big(300000, 'x');
    server.http.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/octet-stream");
    });
    server.http.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        // Chunked replies carry no Content-Length, so the client can notice the cap only while the
        // bytes come in. offset is the number of bytes sent so far, and the body goes out in 30
        // writes of 10000.
        res.set_chunked_content_provider("application/octet-stream",
                                         [&](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= big.size()) {
                                                 sink.done();
                                                 return true;
                                             }
                                             sink.write(big.data() + offset, 10000);
                                             return true;
                                         });
    });
    // Makes a handler that sends one byte per call, so offset also counts the chunks. The numbers
    // are captured by value because the handler runs long after trickle has returned. The pause is
    // skipped before the first byte: 8 chunks at 250 ms take 7 * 250 = 1750 ms.
    auto trickle = [](int chunks, int pauseMs) {
        return [chunks, pauseMs](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [=](size_t offset, httplib::DataSink& sink) {
                if (offset >= static_cast<size_t>(chunks)) {
                    sink.done();
                    return true;
                }
                if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                sink.write("z", 1);
                return true;
            });
        };
    };
    server.http.Get("/steady", trickle(8, 250));  // 2 s in all, never a second without a byte
    server.http.Get("/stalls", trickle(2, 2500));
    auto base = server.start();
    struct Case {
        const char* what;
        std::string path;
        // 0 means no cap here and, in the next field, no stall limit. A body of exactly maxBytes
        // still passes, as the 300000 byte case shows.
        size_t maxBytes;
        double stall;
        bool ok;
        const char* error;
    } cases[] = {
        {"announced too long", "/big", 100000, 0, false, "longer than 100000 bytes"},
        {"streamed too long", "/chunked", 100000, 0, false, "longer than 100000 bytes"},
        {"within the cap", "/big", 300000, 0, true, ""},
        {"slow but steady", "/steady", 0, 1, true, ""},
        {"stalled", "/stalls", 0, 1, false, "Timeout"},
    };
    for (auto& c : cases) {
        std::optional<Response> got;
        Request r;
        r.url = base + c.path;
        r.maxBytes = c.maxBytes;
        r.stallSeconds = c.stall;
        // /steady needs about 1.75 s and must still succeed, which it could not do if this second
        // applied to it. /stalls pauses 2.5 s between its two bytes, past its stall limit of 1 s.
        r.timeoutSeconds = 1;  // ignored by the stall cases
        send(r, [&](const Response& res) { got = res; });
        ASSERT_TRUE(wait(got)) << c.what;
        EXPECT_EQ(got->ok, c.ok) << c.what << ": " << got->error;
        EXPECT_NE(got->error.find(c.error), std::string::npos) << c.what << ": " << got->error;
        if (c.ok) {
            EXPECT_FALSE(got->body.empty()) << c.what;
        }
    }
}
