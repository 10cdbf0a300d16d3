/*
 * Passes a request to the hook in its field when one is set, which then replaces the screen
 * completely, and otherwise opens the screen itself; openStory answers true unless its hook says
 * no.
 */
#include "games/tabby/ui/NavHooks.h"

#include "games/tabby/ui/GuiStorageAndShop.h"
#include "games/tabby/ui/GuiStore.h"
#include "games/tabby/ui/GuiStory.h"

namespace tabby {

void NavHooks::openStorageAndShop(int mode, const std::string& type) {
    if (storageAndShop) {
        storageAndShop(mode, type);
        return;
    }
    GuiStorageAndShop::open(mode, type);
}

void NavHooks::openStore() {
    if (store) {
        store();
        return;
    }
    GuiStore::open();
}

bool NavHooks::openStory() {
    if (story) {
        return story();
    }
    GuiStory::open();
    return true;
}

} // namespace tabby
