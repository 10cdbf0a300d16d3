/*
 * Fallbacks for social clients: a property lookup that doesn't insert a missing key, and a
 * friend-code answer of Failed given before the call returns.
 */
#include "games/tabby/util/social/SocialClient.h"

namespace tabby {

std::string SocialProfile::property(const std::string& key) const {
    auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

void SocialClient::addFriendCode(const std::string&, std::function<void(const FriendCodeAnswer&)> done) {
    if (done) {
        done(FriendCodeAnswer{FriendCodeAnswer::Status::Failed, "", "This service does not take friend codes."});
    }
}

} // namespace tabby
