/*
 * Gives tests scratch folders, captured trace lines, a clock moved by hand, text files and a way
 * to run the game binary. The scope classes take hold of process-wide state in the constructor and
 * let go of it in the destructor, so nested ones must end in reverse order. runProgram hands its
 * command to a shell, which is why the program and its arguments pass through quote first.
 */
#include "support/Support.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        _path = fs::temp_directory_path() / ("mudrik-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // create_directories gives false for a folder that is already there, so a clash draws
        // another number instead of sharing it.
        if (fs::create_directories(_path)) break;
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

TraceCapture::TraceCapture() {
    _previous = platform::runtime::setTraceSink([this](std::string_view l) { _lines.emplace_back(l); });
}

TraceCapture::~TraceCapture() { platform::runtime::setTraceSink(std::move(_previous)); }

bool TraceCapture::contains(const std::string& fragment) const {
    for (auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

ManualClockScope::ManualClockScope() : _clock(std::make_shared<platform::runtime::ManualClock>()) {
    platform::runtime::setClock(_clock);
}

ManualClockScope::~ManualClockScope() { platform::runtime::setClock(nullptr); }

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

// Single quotes keep the shell from expanding anything inside; a quote in the text closes them,
// adds an escaped one and opens them again, so it's becomes 'it'\''s'.
static std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

int runProgram(const std::vector<std::string>& args, std::string& out) {
    std::string cmd = quote(MUDRIK_BINARY);
    for (auto& a : args) cmd += " " + quote(a);
    cmd += " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // The status is the shell's; -1 means that it could not be started or did not exit normally.
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
