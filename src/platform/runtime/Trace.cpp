#include "platform/runtime/Trace.hpp"

#include <cstdio>

namespace platform::runtime {

static TraceSink& sink() {
    static TraceSink s;
    return s;
}

void trace(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

TraceSink setTraceSink(TraceSink s) {
    TraceSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace platform::runtime
