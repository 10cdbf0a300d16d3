#include "util/files/DebugLog.h"

#include "platform/log/Log.h"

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
    platform::debugLog(line);
}

DebugLog::Sink DebugLog::setSink(Sink s) {
    return std::exchange(sink(), std::move(s));
}

} // namespace util
