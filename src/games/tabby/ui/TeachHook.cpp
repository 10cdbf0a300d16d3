/*
 * Hands a tutorial step to the installed opener or logs it, with the caller's flag limiting
 * teachOnce to one request.
 */
#include "games/tabby/ui/TeachHook.h"

#include "util/files/DebugLog.h"

namespace tabby {

void TeachHook::openTeach(const std::string& step) {
    if (opener) {
        opener(step);
        return;
    }
    util::DebugLog::write("TeachHook: no tutorial screen for the step " + step);
}

bool TeachHook::teachOnce(bool& flag, const std::string& step) {
    if (flag) {
        return false;
    }
    // Set before opening, so the opener already sees it true.
    flag = true;
    openTeach(step);
    return true;
}

} // namespace tabby
