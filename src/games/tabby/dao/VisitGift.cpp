/*
 * Fills a shared list of visitors' gifts from an XML section, picks the picture for each and takes
 * single gifts out again.
 */
#include "games/tabby/dao/VisitGift.h"

#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/XmlFields.h"

#include <algorithm>

namespace tabby {

std::string VisitGift::SmallPic() const {
    // A guest visitor has no profile at the social host, so its gift shows the placeholder.
    return bindingMode == "facebook" ? Player::graphHost + fbid + "/picture" : Player::placeholderPicture;
}

void VisitGift::loadData(const pugi::xml_node& section) {
    // Cleared before reading, so a section with no Gift elements leaves the list empty.
    arryGifts.clear();
    for (const pugi::xml_node& node : section.children("Gift")) {
        auto g = std::make_shared<VisitGift>();
        g->fbid = XmlFields::text(node, "fbid");
        g->gift = XmlFields::text(node, "gift");
        g->bindingMode = XmlFields::text(node, "bindingMode");
        g->bindingId = XmlFields::text(node, "bindingId");
        arryGifts.push_back(std::move(g));
    }
}

void VisitGift::remove(const std::shared_ptr<VisitGift>& gift) {
    // Matches the very same object, not equal fields; a gift already taken out changes nothing.
    auto it = std::find(arryGifts.begin(), arryGifts.end(), gift);
    if (it != arryGifts.end()) {
        arryGifts.erase(it);
    }
}

} // namespace tabby
