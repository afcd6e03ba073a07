#include "platform/runtime/Trace.hpp"

#include <cstdio>
#include <mutex>
#include <string>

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

void trace(std::string_view head, std::string_view tail) {
    std::lock_guard lock(traceMutex());
    if (sink()) {
        // Kept for its room; a sink that traces again gets a buffer of its own.
        static std::string joined;
        static bool inUse = false;
        std::string own;
        std::string& line = inUse ? own : joined;
        line.assign(head).append(tail);
        bool outer = !inUse;
        inUse = true;
        struct Release {
            bool outer;
            ~Release() {
                if (outer) inUse = false;
            }
        } release{outer};
        sink()(line);
        return;
    }
    std::fwrite(head.data(), 1, head.size(), stderr);
    std::fwrite(tail.data(), 1, tail.size(), stderr);
    std::fputc('\n', stderr);
}

TraceSink setTraceSink(TraceSink s) {
    std::lock_guard lock(traceMutex());
    TraceSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace platform::runtime
