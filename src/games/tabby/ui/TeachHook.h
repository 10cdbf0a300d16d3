#pragma once

#include <functional>
#include <string>

namespace tabby {

// TeachHook: where a screen asks for a first-time tutorial step ("TeachNew", "TeachAlbum", ...).
// The tutorial screen puts its opener in; without one the request is written to the debug log, so
// the screens that ask need not know whether the tutorial screen exists.
class TeachHook {
public:
    // Opens the tutorial step `step`, or logs the request without an opener.
    static void openTeach(const std::string& step);
    // A place reached for the first time: when `flag` (a tutorial flag of BaseSetting) is still
    // false it becomes true and the step `step` opens (the tutorial screen writes the settings file
    // as it opens); true when it did.
    static bool teachOnce(bool& flag, const std::string& step);
    // The tutorial screen's opener; null takes it out.
    static inline std::function<void(const std::string& step)> opener;
};

} // namespace tabby
