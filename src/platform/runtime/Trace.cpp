#include "platform/runtime/Trace.hpp"

#include <cstdio>
#include <mutex>

namespace platform::runtime {

static TraceSink& sink() {
    static TraceSink s;
    return s;
}

// Worker threads trace too; lines must not interleave, and a sink sees one line at a time.
static std::recursive_mutex& traceMutex() {
    static std::recursive_mutex m;
    return m;
}

void trace(std::string_view line) {
    std::lock_guard lock(traceMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

TraceSink setTraceSink(TraceSink s) {
    std::lock_guard lock(traceMutex());
    TraceSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace platform::runtime
