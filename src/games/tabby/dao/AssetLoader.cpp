/*
 * Reads scrambled XML table files, unscrambles them and hands each root element to the parser at
 * the same index. LoadQueue does this one file at a time through listeners: next starts a read,
 * its completion parses the file, advances the position and calls next again until onDone runs.
 * loadNow does the same work in a plain blocking loop. Both go through parse and share one queue
 * object, which also holds the last error.
 */
#include "games/tabby/dao/AssetLoader.h"

#include "util/codec/TulaString.h"
#include "util/files/DebugLog.h"
#include "util/files/LocalXml.h"
#include "util/files/TulaParameter.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace tabby {

namespace {
// State of the single queue. names and parsers run in parallel by index, and parsers may be
// shorter; position is the index of the file being read.
struct Queue {
    std::vector<std::string> names;
    std::vector<AssetLoader::Parser> parsers;
    std::function<void()> onDone;
    std::size_t position = 0;
    bool running = false;
    std::unique_ptr<util::LocalXml> reader;
    // The reader whose handler is running. LocalXml lets a handler drop its own reader; holding
    // it here until the next read starts keeps that drop in one place.
    std::unique_ptr<util::LocalXml> retired;
    std::string lastError;
};

Queue& queue() {
    static Queue q;
    return q;
}

const char* const TABLE_FOLDER = "tabby/datas";
} // namespace

// True means the queue was started, not that its tables were read. A refused call changes nothing
// and its onDone is never called.
bool AssetLoader::LoadQueue(std::vector<std::string> names, std::vector<Parser> parsers, std::function<void()> onDone) {
    Queue& q = queue();
    if (q.running) {
        util::DebugLog::write("AssetLoader.LoadQueue: a queue is already under way; refused");
        return false;
    }
    q.names = std::move(names);
    q.parsers = std::move(parsers);
    q.onDone = std::move(onDone);
    q.position = 0;
    // Set before next, because an empty list finishes inside that call: next clears the flag and
    // runs onDone before LoadQueue returns.
    q.running = true;
    q.lastError.clear();
    next();
    return true;
}

bool AssetLoader::busy() {
    return queue().running;
}

const std::string& AssetLoader::lastError() {
    return queue().lastError;
}

// Stops the read in progress and frees the queue for a new LoadQueue, also after a failure has
// left it running. It does not call onDone.
void AssetLoader::abandon() {
    Queue& q = queue();
    if (q.reader) {
        q.reader->close();
    }
    q.reader.reset();
    q.running = false;
}

void AssetLoader::fail(const std::string& why) {
    Queue& q = queue();
    q.lastError = q.names[q.position] + ".dat: " + why;
    util::DebugLog::write("AssetLoader.LoadQueue..." + q.lastError);
    // The queue stays "running": nothing reads on, and start-up waits as the tables require.
}

// Returns an empty string on success, otherwise the reason as the end of a sentence that the
// caller puts the file name before. The document is local, so a parser must copy what it wants to
// keep from the nodes.
std::string AssetLoader::parse(const std::string& scrambled, const Parser& parser, const std::string& name) {
    std::string plain;
    try {
        plain = util::TulaString::decode(scrambled, util::TulaString::dataKey());
    } catch (const std::exception& ex) {
        return std::string("cannot be unscrambled (") + ex.what() + ")";
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(plain.c_str(), pugi::parse_default);
    if (!parsed || !doc.document_element()) {
        return std::string("is not XML (") + (parsed ? "no root element" : parsed.description()) + ")";
    }
    if (parser) {
        try {
            parser(doc.document_element());
        } catch (const std::exception& ex) {
            // A parser keeps what it read; the tables go on.
            util::DebugLog::write("AssetLoader.LoadQueue..." + name + ": " + ex.what());
        }
    }
    return "";
}

// Opened in binary so that the scrambled bytes arrive unchanged on every platform.
std::string AssetLoader::readFile(const std::string& path, const Parser& parser, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        return "cannot be read (" + (path.empty() ? std::string("no path") : path) + ")";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), parser, name);
}

std::string AssetLoader::tablePath(const std::string& appDir, const std::string& name) {
    return appDir + "/" + TABLE_FOLDER + "/" + name + ".dat";
}

// Stops at the first failure; tables before it have already gone through their parsers. A name
// without a parser is still read and checked as XML.
bool AssetLoader::loadNow(const std::vector<std::string>& names, const std::vector<Parser>& parsers) {
    Queue& q = queue();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = names[i] + ".dat";
        std::string path = util::TulaParameter::resolve(util::TulaParameter::FILE_TYPE_APP, TABLE_FOLDER, file);
        std::string failure = readFile(path, i < parsers.size() ? parsers[i] : Parser{}, names[i]);
        if (!failure.empty()) {
            q.lastError = file + ": " + failure;
            util::DebugLog::write("AssetLoader.loadNow..." + q.lastError);
            return false;
        }
    }
    return true;
}

void AssetLoader::next() {
    Queue& q = queue();
    q.retired.reset();
    if (q.position >= q.names.size()) {
        q.running = false;
        // The callback is moved out and the flag cleared before it runs, so onDone may itself
        // start another queue without being refused or overwriting the function that is executing.
        auto done = std::move(q.onDone);
        q.onDone = nullptr;
        if (done) {
            done();
        }
        return;
    }
    const std::string file = q.names[q.position] + ".dat";
    q.reader = std::make_unique<util::LocalXml>(util::TulaParameter::FILE_TYPE_APP, TABLE_FOLDER, file);
    q.reader->addXmlListener(util::LocalXml::IO_ERROR, [](const util::LocalXml::XmlEvent& e) {
        Queue& qq = queue();
        qq.retired = std::move(qq.reader);
        fail("cannot be read (" + e.data + ")");
    });
    // The reader moves to retired first, so it is still alive while e.data is parsed. With two
    // names, position goes 0, 1, 2, and at 2 next finishes. Nothing may use e after next, which
    // drops the retired reader.
    q.reader->addXmlListener(util::LocalXml::COMPLETE, [](const util::LocalXml::XmlEvent& e) {
        Queue& qq = queue();
        qq.retired = std::move(qq.reader);
        const Parser parser = qq.parsers.size() > qq.position ? qq.parsers[qq.position] : Parser{};
        std::string failure = parse(e.data, parser, qq.names[qq.position]);
        if (!failure.empty()) {
            fail(failure);
            return;
        }
        qq.position += 1;
        next();
    });
    // Comes last, so both listeners are in place and q.reader is set before a result can arrive.
    q.reader->loadRequest();
}

} // namespace tabby
