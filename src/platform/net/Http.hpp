#pragma once
// Asynchronous HTTP over one network thread. Nothing waits for a reply: each request's
// callback runs later on the main thread, at a pump() of platform::assets, so that replies
// arrive between frames like every other outside event.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

using Form = std::vector<std::pair<std::string, std::string>>;

struct Response {
    bool ok = false;    // a reply with a status below 400 arrived
    long status = 0;    // 0 when no reply arrived
    std::string body;   // the reply's bytes
    std::string error;  // why it failed, for the log
};

struct Request {
    std::string url;  // http or https only; an empty address fails at once
    std::string method = "GET";
    Form form;                  // sent url-encoded as the body of a POST
    double timeoutSeconds = 0;  // 0: defaultTimeout()
    // Downloads: above 0, no total limit; the request fails once nothing arrives for this long.
    double stallSeconds = 0;
    size_t maxBytes = 0;  // a longer reply fails; 0: kMaxReplyBytes
    // Called on the main thread while the body arrives (total is 0 while unknown).
    std::function<void(double loaded, double total)> onProgress;
};

// Replies are held in memory: anything longer than this (server replies are a few kilobytes)
// fails instead of growing without end.
inline constexpr size_t kMaxReplyBytes = 16u << 20;

using Callback = std::function<void(const Response&)>;

void send(Request request, Callback done);
void get(const std::string& url, Callback done);
void post(const std::string& url, Form form, Callback done);

std::string encodeForm(const Form& form);

// True when every request sent so far has had its callback run.
bool idle();

// Seconds a request may take in all before it counts as a network failure.
double defaultTimeout();
void setDefaultTimeout(double seconds);

}  // namespace platform::net
