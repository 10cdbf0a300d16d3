#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace util {
class LocalXml;
}

namespace tabby {

// The queue that reads data tables one after the other from the application folder
// ("tabby/datas/<name>.dat"), unscrambles and parses each, and hands its document element to
// the parser at the same position. A table that is missing or cannot be read stops the queue:
// its continuation never runs, and the log names the file.
class AssetLoader {
public:
    using Parser = std::function<void(const pugi::xml_node& root)>;

    // Reads the named tables in order and calls the continuation after the last one. There is
    // one queue: a call while another is under way is refused (logged) and returns false.
    static bool LoadQueue(std::vector<std::string> names, std::vector<Parser> parsers, std::function<void()> onDone);

    // The same tables read at once, without the scheduler (the server, tools): false, with the
    // failure in lastError(), at the first table that is missing or unreadable.
    static bool loadNow(const std::vector<std::string>& names, const std::vector<Parser>& parsers);

    // One table read at once from its path, touching nothing of the queue (so any thread may
    // call it): "" when read and handed to parser, else why not ("cannot be read (...)").
    static std::string readFile(const std::string& path, const Parser& parser, const std::string& name);
    // Where a table of the application folder appDir lies ("<appDir>/tabby/datas/<name>.dat").
    static std::string tablePath(const std::string& appDir, const std::string& name);

    // Whether a queue is under way (it stays so after a failure, as the loading overlay does).
    static bool busy();
    // The last failure ("" while none): the file and the reason.
    static const std::string& lastError();
    // Forgets a queue that stopped on a failure, so another can start (tests, a retry).
    static void abandon();

private:
    static void next();
    // Unscrambles, parses and hands one table's text to its parser; the failure otherwise.
    static std::string parse(const std::string& scrambled, const Parser& parser, const std::string& name);
    static void fail(const std::string& why);
};

} // namespace tabby
