#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// A gift a visiting friend left for the player, picked up in the player's leader room.
class VisitGift {
public:
    std::string fbid;
    std::string gift; // a litter key: "Coin" and digits, or an item code
    std::string bindingMode;
    std::string bindingId;

    // The visitor's public profile picture, or the placeholder picture for a guest visitor.
    std::string SmallPic() const;

    static inline std::vector<std::shared_ptr<VisitGift>> arryGifts;

    // Replaces the gifts with the `Gift` elements of the VisitGift section.
    static void loadData(const pugi::xml_node& section);
    static void remove(const std::shared_ptr<VisitGift>& gift);
    static void release() { arryGifts.clear(); }
};

} // namespace tabby
