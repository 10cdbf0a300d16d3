#pragma once

#include "UiFixture.h"

#include <string>

// NavFixture: the screens over the shipped packages with the navigation package, the room table
// of the game, an own player with `rooms` empty rooms and a message box; the bar is built and
// shown over the lobby page as the first entry to the lobby leaves it.
class NavFixture : public UiFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the own player rooms 1 … count, without cats.
    static void ownRooms(int count);
    // Loads room unlock logs for these ids, in this order.
    static void unlockLogs(const std::vector<std::string>& ids);
    // Shows the bar as the title screen leaves it on the lobby page.
    static void showBar();
};
