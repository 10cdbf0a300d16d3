#include "games/tabby/ui/NavHooks.h"

#include "util/files/DebugLog.h"

namespace tabby {

void NavHooks::openStorageAndShop(int mode, const std::string& type) {
    if (storageAndShop) {
        storageAndShop(mode, type);
        return;
    }
    util::DebugLog::write("NavHooks: the shop is not built (storage and shop, mode " + std::to_string(mode) +
                          ", type " + type + ")");
}

void NavHooks::openStore() {
    if (store) {
        store();
        return;
    }
    util::DebugLog::write("NavHooks: the shop is not built (coin exchange)");
}

bool NavHooks::openStory() {
    return story && story();
}

} // namespace tabby
