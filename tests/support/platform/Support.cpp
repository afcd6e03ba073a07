/*
 * Scope objects that set up a folder, a trace sink or a clock when built and undo it when
 * destroyed, with plain helpers for reading and writing files and for running the game as a child
 * process. The trace and clock scopes change state shared by the whole process, so where they
 * overlap they should end in reverse order of their creation.
 */
#include "support/platform/Support.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        // create_directories returns false when the folder already exists, so a name clash draws
        // another random number instead of sharing a folder. The process id keeps test programs
        // running side by side apart.
        _path = fs::temp_directory_path() /
                ("mudrik-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        if (fs::create_directories(_path)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing out of the
    // destructor.
    fs::remove_all(_path, ec);
}

TraceCapture::TraceCapture() {
    // The sink holds this, so the object must stay at its address while installed. Lines go into
    // _lines and are not passed on to the previous sink, which the destructor puts back.
    _previous = platform::runtime::setTraceSink([this](std::string_view l) { _lines.emplace_back(l); });
}

TraceCapture::~TraceCapture() {
    platform::runtime::setTraceSink(std::move(_previous));
}

bool TraceCapture::contains(const std::string& fragment) const {
    for (auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

ManualClockScope::ManualClockScope() : _clock(std::make_shared<platform::runtime::ManualClock>()) {
    platform::runtime::setClock(_clock);
}

ManualClockScope::~ManualClockScope() {
    // Sets no clock rather than an earlier one, so an outer scope's clock does not return when an
    // inner scope ends.
    platform::runtime::setClock(nullptr);
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const fs::path& p, const std::string& text) {
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

int runProgram(const std::vector<std::string>& args, std::string& out, long* peakKb) {
    // argv points into these strings, so the vector must neither change nor go away before execv
    // has used them. The null pointer added last ends the list.
    std::vector<std::string> all = {MUDRIK_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::array<char, 4096> buf;
    ssize_t n;
    // Output is drained before the wait: a child that filled the pipe would block in its write and
    // never exit. The read returns 0 once the write ends are closed, which is why the parent
    // closed its own first. An interrupted read is retried.
    while ((n = ::read(fds[0], buf.data(), buf.size())) != 0) {
        if (n > 0)
            out.append(buf.data(), static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) return -1;
    if (peakKb) *peakKb = usage.ru_maxrss;
    // An exit with status 3 gives 3, a program that could not be executed gives 127 from the child
    // branch, and an end by signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
