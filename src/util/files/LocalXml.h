#pragma once

#include "platform/time/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// LocalXml: reads one local file as text, asynchronously: the read completes on a later tick of
// the main scheduler, so a caller always finishes its own work before the handler runs.
class LocalXml {
public:
    // The read finished; data holds the whole file text.
    static constexpr std::string_view COMPLETE = "complete";
    // The file could not be read (missing, unreadable); data holds the reason.
    static constexpr std::string_view IO_ERROR = "ioError";

    struct XmlEvent {
        std::string type;
        std::string data;
    };
    using Handler = std::function<void(const XmlEvent&)>;
    using ListenerId = std::uint64_t;

    // Resolves kind / folder / fileName through TulaParameter, unless readyFile (a local path)
    // is given, which is then used as it is.
    LocalXml(std::string_view kind, std::string_view folder, std::string_view fileName, std::string readyFile = {});
    ~LocalXml();
    LocalXml(const LocalXml&) = delete;
    LocalXml& operator=(const LocalXml&) = delete;

    // Whether the file existed when the reader was made.
    bool isExistFile() const { return isExistFile_; }
    const std::string& path() const { return path_; }

    // Handlers run in the order they were added; a handler may remove itself or close the reader.
    ListenerId addXmlListener(std::string_view event, Handler handler);
    void removeXmlListener(ListenerId id);

    // Starts reading. The completion (or failure) event comes on a later scheduler tick, once.
    void loadRequest();
    // Stops a read in progress (its event never comes) and drops the file.
    void close();

private:
    void finish();
    void dispatch(const XmlEvent& event);

    struct Listener {
        ListenerId id;
        std::string type;
        Handler handler;
    };

    std::string path_;
    bool isExistFile_ = false;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    platform::Scheduler::Id pending_ = 0;
};

} // namespace util
