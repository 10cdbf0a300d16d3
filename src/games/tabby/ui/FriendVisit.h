#pragma once

#include <string>

namespace tabby {

class GuiRoom;

// FriendVisit: the visitor's play with a friend's cat, once per friend per day: the friend's
// cat gives the visitor a gift, the visitor's leader cat leaves one in the friend's leader room,
// and the exchange is reported. The room screen calls it for a touch on a friend's cat.
class FriendVisit {
public:
    // Returns false when the friend was visited today already (the cat only shakes its head);
    // otherwise marks the visit, shows and credits the friend's gift (not to a player who has
    // raised no cat, as the server pays none), reports the exchange and lets the cat play.
    static bool touchCat(GuiRoom& room);
    // Splits a gift key into its type and id: "Coin" and the amount, or the type letter and id.
    static void splitGift(const std::string& key, std::string& type, std::string& id);
};

} // namespace tabby
