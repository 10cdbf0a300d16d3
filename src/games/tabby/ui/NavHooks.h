#pragma once

#include <functional>
#include <string>

namespace tabby {

// NavHooks: the calls the navigation bar, the goods menu and the lobby make into screens that
// other parts of the game provide (the storage and shop screen, the coin exchange, the story).
// Each goes through one function here; the screen that provides it puts its own in the matching
// field, at one place.
class NavHooks {
public:
    // What the shop puts in to be opened; empty while it is not wired.
    static inline std::function<void(int mode, const std::string& type)> storageAndShop;
    static inline std::function<void()> store;
    // What the story screen puts in; it answers whether the story was shown.
    static inline std::function<bool()> story;

    // Opens the storage and shop screen in `mode` (0: storage) on the goods of `type` ("B", "V",
    // "F", "T"); without a shop it only says so in the log.
    static void openStorageAndShop(int mode, const std::string& type);
    // Opens the coin exchange (the caller has set the pages); without a shop it only logs.
    static void openStore();
    // Opens the story; false when there is no story screen, so the story is not recorded as seen.
    static bool openStory();
};

} // namespace tabby
