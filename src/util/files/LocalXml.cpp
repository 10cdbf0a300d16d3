#include "util/files/LocalXml.h"

#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace util {

using platform::Scheduler;

LocalXml::LocalXml(std::string_view kind, std::string_view folder, std::string_view fileName, std::string readyFile)
    : path_(readyFile.empty() ? TulaParameter::resolve(kind, folder, fileName) : std::move(readyFile)) {
    std::error_code ec;
    isExistFile_ = !path_.empty() && std::filesystem::is_regular_file(path_, ec);
}

LocalXml::~LocalXml() {
    Scheduler::main().cancel(pending_);
}

LocalXml::ListenerId LocalXml::addXmlListener(std::string_view event, Handler handler) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::string(event), std::move(handler)});
    return id;
}

void LocalXml::removeXmlListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void LocalXml::loadRequest() {
    Scheduler::main().cancel(pending_);
    // The scheduler call dies with this reader (the destructor cancels it), so capturing this is safe.
    // A follow-up: a reader started by another's completion (the start-up chain) finishes in the
    // same frame instead of costing one of its own.
    pending_ = Scheduler::main().callSoon([this] { finish(); });
}

void LocalXml::close() {
    Scheduler::main().cancel(pending_);
    pending_ = 0;
    listeners_.clear();
}

void LocalXml::finish() {
    pending_ = 0;
    XmlEvent event;
    std::ifstream in(path_, std::ios::binary);
    if (path_.empty() || !in) {
        event.type = IO_ERROR;
        event.data = "cannot open " + (path_.empty() ? std::string("(no path)") : path_) + ": " + std::strerror(errno);
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            event.type = IO_ERROR;
            event.data = "cannot read " + path_;
        } else {
            event.type = COMPLETE;
            event.data = std::move(text).str();
        }
    }
    if (event.type == IO_ERROR) {
        DebugLog::write("LocalXml: " + event.data);
    }
    dispatch(event);
}

void LocalXml::dispatch(const XmlEvent& event) {
    // Copy first: a handler may remove listeners, close the reader or even destroy it.
    const std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy) {
        if (l.type == event.type && l.handler) {
            l.handler(event);
        }
    }
}

} // namespace util
