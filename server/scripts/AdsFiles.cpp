/*
 * Maps a request path to an advertisement list or a picture from one folder. Both branches of
 * AdsFiles::answer read through readInside, which resolves the real location before it opens
 * anything. An unknown language, an unreadable picture or any other path gets the default 404,
 * while a known language without a readable list gets 200 and a list with no entries. No state is
 * kept between calls.
 */
#include "server/scripts/AdsFiles.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace server {

namespace {

const char* const EMPTY_LIST =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AdInfoList><LastVersion>1</LastVersion></AdInfoList>\n";

constexpr std::array<std::string_view, 4> LANGUAGES = {"en", "zh_CN", "zh_TW", "ja"};

struct PictureType {
    std::string_view extension;
    const char* contentType;
};
constexpr std::array<PictureType, 5> PICTURE_TYPES = {{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
}};

// A file name of the folder itself: no separator, no "..", no hidden file, nothing a shell or a
// file system reads as special.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Compares the end of the name with each extension after lowering A to Z, so "Cat.PNG" counts as
// ".png". The name must be longer than the extension; null means the file is not served as a
// picture.
const char* pictureType(std::string_view name) {
    for (const auto& type : PICTURE_TYPES) {
        if (name.size() > type.extension.size()) {
            std::string_view tail = name.substr(name.size() - type.extension.size());
            bool same = true;
            for (std::size_t i = 0; i < tail.size(); ++i) {
                const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
                same = same && c == type.extension[i];
            }
            if (same) {
                return type.contentType;
            }
        }
    }
    return nullptr;
}

// Reads a regular file that lies inside the folder, also after symbolic links are followed.
bool readInside(const std::string& adsDir, std::string_view name, std::string& body) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::canonical(adsDir, ec);
    if (ec) {
        return false;
    }
    // Both paths are canonical, so the parent test compares real locations: a link that leads out
    // of the folder fails it, and so does a file in a subfolder. A missing file already fails in
    // canonical().
    const std::filesystem::path file = std::filesystem::canonical(folder / std::string(name), ec);
    if (ec || file.parent_path() != folder || !std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > AdsFiles::MAX_FILE_BYTES) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    body.assign(static_cast<std::size_t>(size), '\0');
    in.read(body.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken yields fewer bytes; cutting the body to gcount()
    // keeps the zero filling out of the answer.
    body.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

} // namespace

AdsFiles::Answer AdsFiles::answer(const std::string& adsDir, const std::string& path) {
    constexpr std::string_view LIST_PREFIX = "/data/AdInfo_";
    constexpr std::string_view LIST_SUFFIX = ".xml";
    constexpr std::string_view PICTURE_PREFIX = "/data/ads/";
    const std::string_view p = path;
    Answer answer;
    if (p.starts_with(LIST_PREFIX) && p.ends_with(LIST_SUFFIX)) {
        // "/data/AdInfo_en.xml" has 19 characters; less 13 for the prefix and 4 for the suffix, 2
        // remain: "en". Prefix and suffix cannot overlap, so the subtraction never goes below
        // zero.
        const std::string_view lang = p.substr(LIST_PREFIX.size(), p.size() - LIST_PREFIX.size() - LIST_SUFFIX.size());
        bool known = false;
        for (const auto& code : LANGUAGES) {
            known = known || code == lang;
        }
        if (!known) {
            return answer;
        }
        answer.status = 200;
        answer.contentType = "application/xml; charset=utf-8";
        // The language is one of the fixed codes by now, so the name needs no plainName check.
        if (adsDir.empty() || !readInside(adsDir, p.substr(std::string_view("/data/").size()), answer.body)) {
            answer.body = EMPTY_LIST;
        }
        return answer;
    }
    if (p.starts_with(PICTURE_PREFIX)) {
        const std::string_view name = p.substr(PICTURE_PREFIX.size());
        const char* type = pictureType(name);
        if (adsDir.empty() || !type || !plainName(name) || !readInside(adsDir, name, answer.body)) {
            answer.body.clear();
            return answer;
        }
        answer.status = 200;
        answer.contentType = type;
    }
    return answer;
}

} // namespace server
