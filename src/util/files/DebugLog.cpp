#include "util/files/DebugLog.h"

#include <cstdio>
#include <string>
#include <utility>

namespace util {

namespace {
DebugLog::Sink& sink() {
    static DebugLog::Sink s;
    return s;
}
} // namespace

void DebugLog::write(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "[pawbury] %.*s\n", static_cast<int>(line.size()), line.data());
}

DebugLog::Sink DebugLog::setSink(Sink s) { return std::exchange(sink(), std::move(s)); }

} // namespace util
