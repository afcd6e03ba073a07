#pragma once
// Seams shared by every test executable.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Trace.hpp"

namespace testing_support {

// A fresh folder removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Collects the debug output while alive.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& fragment) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    platform::runtime::TraceSink _previous;
};

// Installs a manual clock as the program's clock while alive.
class ManualClockScope {
public:
    ManualClockScope();
    ~ManualClockScope();
    platform::runtime::ManualClock& clock() { return *_clock; }
    void advance(double seconds) { _clock->advance(seconds); }

private:
    std::shared_ptr<platform::runtime::ManualClock> _clock;
};

std::string readText(const std::filesystem::path& p);
void writeText(const std::filesystem::path& p, const std::string& text);

// Runs the game binary with arguments; returns its exit status, output (both streams) in out
// and, when asked, its peak resident memory in kilobytes.
int runProgram(const std::vector<std::string>& args, std::string& out, long* peakKb = nullptr);

}  // namespace testing_support
