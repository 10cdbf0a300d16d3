#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabby {

class AdInfoList;

// AdInfo: the house advertisements of the current language, read from the game server's
// "AdInfo_<lang>.xml" under the data base URL; each entry's picture starts loading as soon as the
// entry is read, when it is on the game's own hosts.
class AdInfo {
public:
    static inline std::vector<std::shared_ptr<AdInfoList>> arryAdInfo;
    static inline std::string LastVersion;
    // Told when a picture of the list has ended loading, well (true) or not.
    static inline std::function<void(const AdInfoList& entry, bool loaded)> onPicture;

    // Empties the list and fetches the file of Global's language. `complete` runs once the file
    // has been read (also when it could not be parsed); after a network failure the list stays
    // empty and it never runs. A second call drops the answer of the first.
    static void loadXml(std::function<void()> complete = nullptr);
    // Fills the list from the file's text; a parse error keeps the entries read before it.
    static void readXml(const std::string& text);
    // Whether a picture's address is on the game's own hosts (the data base URL's or the web
    // host's): only those are loaded, so showing the list contacts no one else.
    static bool isOwnPicture(const std::string& imgId);
    // The file's address for a language.
    static std::string address(const std::string& lang);
    // Empties the list and forgets any fetch under way.
    static void reset();

private:
    static inline std::uint64_t generation_ = 0;
};

} // namespace tabby
