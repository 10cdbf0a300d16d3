/*
 * Fetches the advertisement list of the current language, turns its nodes into entries and starts
 * loading the pictures whose host is allowed. The list, its version and the generation counter are
 * static and shared by all calls. loadXml goes through reset(), which raises the counter, and
 * callbacks compare the number they captured with it, so late answers cannot touch a newer list.
 * readXml appends to the list and does not clear it, so a direct caller who wants a new list calls
 * reset() first.
 */
#include "games/tabby/util/AdInfo.h"

#include "games/tabby/Global.h"
#include "games/tabby/util/AdInfoList.h"
#include "util/files/DebugLog.h"
#include "util/net/TulaXml.h"

#include <pugixml.hpp>

namespace tabby {

std::string AdInfo::address(const std::string& lang) {
    return Global::pathData + "AdInfo_" + lang + ".xml";
}

void AdInfo::reset() {
    ++generation_;
    arryAdInfo.clear();
    LastVersion.clear();
}

void AdInfo::loadXml(std::function<void()> complete) {
    reset();
    const std::uint64_t mine = generation_;
    // Unbuffered: the cache-breaker keeps a cache from handing back last week's list.
    auto request = util::TulaXml::create(address(Global::lang), false);
    request->addXmlListener(util::TulaXml::Event::Completed,
                            [mine, complete](util::TulaXml& r, const std::string& text) {
                                r.removeAllListeners();
                                // Two loads in a row from a fresh start capture 1 and 2; when the
                                // first answer arrives the counter is 2, so it is dropped and its
                                // complete does not run.
                                if (mine != generation_) {
                                    return;
                                }
                                readXml(text);
                                if (complete) {
                                    complete();
                                }
                            });
    auto failed = [](util::TulaXml& r, const std::string& line) {
        r.removeAllListeners();
        util::DebugLog::write("AdInfo: the advertisement list cannot be read: " + line);
    };
    request->addXmlListener(util::TulaXml::Event::IoError, failed);
    request->addXmlListener(util::TulaXml::Event::NetworkError, failed);
    request->loadRequest();
}

namespace {

// "scheme://authority" of an address, lower-cased; empty when it has none.
std::string origin(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) {
        return "";
    }
    // The search starts behind "://", since its slashes would otherwise end the cut too early. A
    // port stays part of the result, so two ports on one host count as different origins.
    std::string o = url.substr(0, url.find_first_of("/?#", scheme + 3));
    for (char& c : o) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return o;
}

} // namespace

bool AdInfo::isOwnPicture(const std::string& imgId) {
    const std::string at = origin(TulaHttpLoader::resolve(imgId));
    // An address that still has no origin after resolving is refused; without this test it would
    // match a base address that has none either.
    return !at.empty() && (at == origin(Global::pathData) || at == origin(TulaHttpLoader::webHost));
}

void AdInfo::readXml(const std::string& text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    // Logged without returning: pugixml keeps the nodes parsed before the error, and the loop
    // below still lists them.
    if (!parsed) {
        util::DebugLog::write(std::string("AdInfo: the advertisement list is not well-formed: ") +
                              parsed.description() + " at byte " + std::to_string(parsed.offset));
    }
    const pugi::xml_node root = doc.document_element();
    LastVersion = root.child("LastVersion").child_value();
    const std::uint64_t mine = generation_;
    for (const pugi::xml_node& node : root.children("AdInfo")) {
        auto entry = std::make_shared<AdInfoList>();
        // A missing child gives an empty string here, not null.
        entry->imgId = node.child("imgId").child_value();
        entry->LinkUrl = node.child("LinkUrl").child_value();
        // Listed before the host check, so an entry with a refused picture stays in the list
        // without a loader, and its ready() is false.
        arryAdInfo.push_back(entry);
        if (!isOwnPicture(entry->imgId)) {
            util::DebugLog::write("AdInfo: the picture " + entry->imgId + " is not on the game's own host; not loaded");
            continue;
        }
        // The entry owns the loader that receives this callback; a strong pointer in it could form
        // a cycle and keep the entry alive after the list is cleared.
        std::weak_ptr<AdInfoList> weak = entry;
        entry->adLoder = std::make_unique<TulaHttpLoader>(entry->imgId, [weak, mine] {
            auto loaded = weak.lock();
            if (loaded && mine == generation_ && onPicture) {
                onPicture(*loaded, loaded->ready());
            }
        });
    }
}

} // namespace tabby
