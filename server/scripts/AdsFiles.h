#pragma once

#include <cstddef>
#include <string>

namespace server {

// AdsFiles: the house advertisements of the ads folder, read-only: the list of each language
// ("/data/AdInfo_<lang>.xml", a list with no entries when the folder has no file for it) and the
// pictures the lists name ("/data/ads/<file>", a file of the folder itself). Nothing outside the
// folder is ever read: a name is plain letters, digits, '.', '_' and '-', never a path.
class AdsFiles {
public:
    struct Answer {
        int status = 404;
        std::string body;
        std::string contentType = "text/plain; charset=utf-8";
    };

    // The addresses AdsFiles answers, as one pattern for the HTTP server's GET routes.
    static constexpr const char* ROUTE = R"(/data/(AdInfo_[^/]*\.xml|ads/[^/]*))";
    // A larger file is not served (a picture for a phone screen is far smaller).
    static constexpr std::size_t MAX_FILE_BYTES = 8u << 20;

    // The answer to a GET of `path` (the decoded path of the request, without its query) from
    // the folder `adsDir` ("" for none).
    static Answer answer(const std::string& adsDir, const std::string& path);
};

} // namespace server
