#pragma once
// A game server for tests: cpp-httplib on 127.0.0.1 at a free port, served from its own thread
// while alive. Handlers are set before start().
#include <httplib.h>

#include <string>
#include <thread>

namespace testing_support {

class FakeServer {
public:
    httplib::Server http;
    // One request a connection, so that stopping never waits for an idle keep-alive.
    FakeServer() { http.set_keep_alive_max_count(1); }
    ~FakeServer();
    // Binds a free port and starts serving; returns the address ("http://127.0.0.1:PORT").
    std::string start();
    const std::string& address() const { return _address; }
    // An address at which nothing listens (a port bound and released again).
    static std::string refusedAddress();

private:
    std::thread _thread;
    std::string _address;
};

}  // namespace testing_support
