#pragma once

#include <functional>
#include <string>

namespace tabby {

// NavHooks: the calls the navigation bar, the goods menu and the lobby make into the screens they
// open (the storage and shop screen, the coin exchange, the story). Each goes through one function
// here; a test puts its own in the matching field to see the call without the screen.
class NavHooks {
public:
    // Set by a test to take the place of the screen; empty in the game.
    static inline std::function<void(int mode, const std::string& type)> storageAndShop;
    static inline std::function<void()> store;
    // Answers whether the story was shown.
    static inline std::function<bool()> story;

    // Opens the storage and shop screen in `mode` (0: storage) on the goods of `type` ("B", "V",
    // "F", "T").
    static void openStorageAndShop(int mode, const std::string& type);
    // Opens the coin exchange (the caller has set the pages: GuiMenu::openStoreOverPage).
    static void openStore();
    // Opens the story (making its screen if needed); false when it was not shown, so the story is
    // not recorded as seen.
    static bool openStory();
};

} // namespace tabby
