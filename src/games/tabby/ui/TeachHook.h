#pragma once

#include <functional>
#include <string>

namespace tabby {

// TeachHook: where a screen asks for a first-time tutorial page ("TeachCollection",
// "TeachAlbum", "TeachStatus"). The tutorial screen puts its opener in; until one is put in the
// request is written to the debug log, so the screens that ask for it need not know whether
// tutorials exist.
class TeachHook {
public:
    // Opens the tutorial page `page`, or logs the request without an opener.
    static void openTeach(const std::string& page);
    // A screen's first showing: when `flag` (a tutorial flag of BaseSetting) is still false it
    // becomes true, the settings file is written and the page `page` opens; true when it did.
    static bool teachOnce(bool& flag, const std::string& page);
    // The tutorial screen's opener; null takes it out.
    static inline std::function<void(const std::string& page)> opener;
};

} // namespace tabby
