/*
 * Runs an HTTP server on a background thread for the object's lifetime; start() returns only once
 * the server is running, so a test can connect at once.
 */
#include "support/platform/FakeServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

std::string FakeServer::start() {
    int port = http.bind_to_any_port("127.0.0.1");
    _address = "http://127.0.0.1:" + std::to_string(port);
    _thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
    return _address;
}

FakeServer::~FakeServer() {
    // Stopping must come before the join, because the thread stays in its listen loop until then.
    http.stop();
    if (_thread.joinable()) _thread.join();
}

std::string FakeServer::refusedAddress() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one, which getsockname then reports.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    int port = ntohs(a.sin_port);
    ::close(fd);  // bound but never listening: connections there are refused
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace testing_support
