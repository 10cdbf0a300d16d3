/*
 * Connects the names of text elements in an XML document to the static strings of AllTag through
 * one fixed table of name and address pairs. Loading, listing and lookup by name walk that same
 * table, so a text that has no row there is neither loaded nor found, even though its field
 * exists. The strings are shared by the whole program and are empty until loadXml has run, so it
 * must come before anything that shows a text. Filling a placeholder works on a copy and leaves
 * the shared texts as they were loaded.
 */
#include "games/tabby/dao/AllTag.h"

#include <array>
#include <pugixml.hpp>

namespace tabby {

namespace {

// One row of the table. The name serves both as the XML element name and as the lookup key, so it
// must match the element letter for letter, odd spellings included.
struct Key {
    std::string_view name;
    // Address of the static field, not a copy of its text. The field lives for the whole run and
    // is assigned in place, so the address stays valid when another language is loaded.
    std::string* text;
};

// Builds the table on the first call and returns the same one afterwards. The array size must be
// raised together with each new row: too many rows do not compile, while a size larger than the
// number of rows leaves trailing keys with a null text pointer, which loadXml would then write
// through.
const std::array<Key, 123>& keyTable() {
    static const std::array<Key, 123> table{{
        {"RateTitle", &AllTag::RateTitle},
        {"RateMessage", &AllTag::RateMessage},
        {"RateNowLabel", &AllTag::RateNowLabel},
        {"RateDeclineLabel", &AllTag::RateDeclineLabel},
        {"RateNeverAgain", &AllTag::RateNeverAgain},
        {"BtnBack", &AllTag::BtnBack},
        {"BtnOption", &AllTag::BtnOption},
        {"BtnCredits", &AllTag::BtnCredits},
        {"BtnDepot", &AllTag::BtnDepot},
        {"BtnAlbum", &AllTag::BtnAlbum},
        {"BtnFriend", &AllTag::BtnFriend},
        {"BtnCompose", &AllTag::BtnCompose},
        {"BtnShop", &AllTag::BtnShop},
        {"MsgKcoinCost", &AllTag::MsgKcoinCost},
        {"MsgGcoinCost", &AllTag::MsgGcoinCost},
        {"MsgAddRoom", &AllTag::MsgAddRoom},
        {"MsgTradeItem", &AllTag::MsgTradeItem},
        {"MsgYes", &AllTag::MsgYes},
        {"MsgNo", &AllTag::MsgNo},
        {"MsgNotenough", &AllTag::MsgNotenough},
        {"MsgNoStrg", &AllTag::MsgNoStrg},
        {"MsgChangeItem", &AllTag::MsgChangeItem},
        {"MsgUseItem", &AllTag::MsgUseItem},
        {"MsgSellItem", &AllTag::MsgSellItem},
        {"TitleRoomAdd", &AllTag::TitleRoomAdd},
        {"TitleComplete", &AllTag::TitleComplete},
        {"TitleShop", &AllTag::TitleShop},
        {"TitleGcoin", &AllTag::TitleGcoin},
        {"TitleKcoin", &AllTag::TitleKcoin},
        {"TitleDepotCnt", &AllTag::TitleDepotCnt},
        {"TxtChange", &AllTag::TxtChange},
        {"CatNoCoinsContent", &AllTag::CatNoCoinsContent},
        {"CatConfirmBuySubject", &AllTag::CatConfirmBuySubject},
        {"Gem", &AllTag::Gem},
        {"Gcoin", &AllTag::Gcoin},
        {"NowVideoStopSubject", &AllTag::NowVideoStopSubject},
        {"NowVideoStopContent", &AllTag::NowVideoStopContent},
        {"NowVideoSpeedUpSubject", &AllTag::NowVideoSpeedUpSubject},
        {"NowVideoSpeedUpContent", &AllTag::NowVideoSpeedUpContent},
        {"NowVideoSpeedNoSubject", &AllTag::NowVideoSpeedNoSubject},
        {"NowVideoSpeedNoContent", &AllTag::NowVideoSpeedNoContent},
        {"TeleportSubject", &AllTag::TeleportSubject},
        {"TeleportContent", &AllTag::TeleportContent},
        {"VisitNoSubject", &AllTag::VisitNoSubject},
        {"VisitNoContent", &AllTag::VisitNoContent},
        {"RoomFirstCatSubject", &AllTag::RoomFirstCatSubject},
        {"RoomFirstCatContent", &AllTag::RoomFirstCatContent},
        {"SystemReloginSubject", &AllTag::SystemReloginSubject},
        {"SystemReloginContent", &AllTag::SystemReloginContent},
        {"SystemConnectFailSubject", &AllTag::SystemConnectFailSubject},
        {"SystemConnectFailContent", &AllTag::SystemConnectFailContent},
        {"SystemLogoutSubject", &AllTag::SystemLogoutSubject},
        {"SystemLogoutContent", &AllTag::SystemLogoutContent},
        {"SystemMaintainSubject", &AllTag::SystemMaintainSubject},
        {"SystemUpgradeSubject", &AllTag::SystemUpgradeSubject},
        {"SystemButtonGo", &AllTag::SystemButtonGo},
        {"SystemLoginFailSubject", &AllTag::SystemLoginFailSubject},
        {"SystemLoginFailContent", &AllTag::SystemLoginFailContent},
        {"SystemGuestLoginSubject", &AllTag::SystemGuestLoginSubject},
        {"SystemGuestLoginContent", &AllTag::SystemGuestLoginContent},
        {"SystemLoginFacebook", &AllTag::SystemLoginFacebook},
        {"SystemLoginGuest", &AllTag::SystemLoginGuest},
        {"SystemBoundSubject", &AllTag::SystemBoundSubject},
        {"SystemBoundContent", &AllTag::SystemBoundContent},
        {"LoginFacebookSubject", &AllTag::LoginFacebookSubject},
        {"LoginFacebookContent1", &AllTag::LoginFacebookContent1},
        {"LoginFacebookContent2", &AllTag::LoginFacebookContent2},
        {"LoginFacebookContent3", &AllTag::LoginFacebookContent3},
        {"LoginFacebookContent4", &AllTag::LoginFacebookContent4},
        {"LoginFacebookContent5", &AllTag::LoginFacebookContent5},
        {"LoginFacebookContent6", &AllTag::LoginFacebookContent6},
        {"LoginFacebookContent7", &AllTag::LoginFacebookContent7},
        {"TxtDefaultSetName", &AllTag::TxtDefaultSetName},
        {"TxtBuyAskGemToCoin", &AllTag::TxtBuyAskGemToCoin},
        {"TxtAttrAnimail", &AllTag::TxtAttrAnimail},
        {"TxtAttCulture", &AllTag::TxtAttCulture},
        {"TxtAttrElement", &AllTag::TxtAttrElement},
        {"TxtAttrFaith", &AllTag::TxtAttrFaith},
        {"TxtAttrHumanities", &AllTag::TxtAttrHumanities},
        {"TxtAttrNature", &AllTag::TxtAttrNature},
        {"TxtAttrPlant", &AllTag::TxtAttrPlant},
        {"InviteFriendSubject", &AllTag::InviteFriendSubject},
        {"InviteFriendContent", &AllTag::InviteFriendContent},
        {"RecoveryCodeSubject", &AllTag::RecoveryCodeSubject},
        {"RecoveryCodePrompt", &AllTag::RecoveryCodePrompt},
        {"RecoveryCodeButton", &AllTag::RecoveryCodeButton},
        {"RecoveryCodeWrong", &AllTag::RecoveryCodeWrong},
        {"RecoveryCodeBusy", &AllTag::RecoveryCodeBusy},
        {"RecoveryCodeDone", &AllTag::RecoveryCodeDone},
        {"RecoveryCodeRenewContent", &AllTag::RecoveryCodeRenewContent},
        {"RecoveryCodeUnavailable", &AllTag::RecoveryCodeUnavailable},
        {"RecoveryCodeCancel", &AllTag::RecoveryCodeCancel},
        {"RecoveryCodeOk", &AllTag::RecoveryCodeOk},
        {"AwayTitle", &AllTag::AwayTitle},
        {"AwayTime", &AllTag::AwayTime},
        {"AwayDaysHours", &AllTag::AwayDaysHours},
        {"AwayHoursMinutes", &AllTag::AwayHoursMinutes},
        {"AwayRoom", &AllTag::AwayRoom},
        {"AwayYourCat", &AllTag::AwayYourCat},
        {"AwayAte", &AllTag::AwayAte},
        {"AwayLitter", &AllTag::AwayLitter},
        {"AwayLitterFull", &AllTag::AwayLitterFull},
        {"AwayVideo", &AllTag::AwayVideo},
        {"AwayGifts", &AllTag::AwayGifts},
        {"AwayHungry", &AllTag::AwayHungry},
        {"AwayPlayful", &AllTag::AwayPlayful},
        {"AwayContent", &AllTag::AwayContent},
        {"AwaySkip", &AllTag::AwaySkip},
        {"AwayNext", &AllTag::AwayNext},
        {"AwayOk", &AllTag::AwayOk},
        {"SocialNameSubject", &AllTag::SocialNameSubject},
        {"SocialNamePrompt", &AllTag::SocialNamePrompt},
        {"FriendCodeSubject", &AllTag::FriendCodeSubject},
        {"FriendCodePrompt", &AllTag::FriendCodePrompt},
        {"FriendCodeNone", &AllTag::FriendCodeNone},
        {"FriendCodeNewSubject", &AllTag::FriendCodeNewSubject},
        {"FriendCodeRefusedSubject", &AllTag::FriendCodeRefusedSubject},
        {"FriendCodeFriends", &AllTag::FriendCodeFriends},
        {"FriendCodeWaiting", &AllTag::FriendCodeWaiting},
        {"FriendCodeAlready", &AllTag::FriendCodeAlready},
        {"FriendCodeOwn", &AllTag::FriendCodeOwn},
        {"FriendCodeUnknown", &AllTag::FriendCodeUnknown},
        {"FriendCodeFailed", &AllTag::FriendCodeFailed},
    }};
    return table;
}

} // namespace

// Overwrites the texts in place, so references from get and pointers from entries show the new
// language without being fetched again. A second load leaves nothing of the first behind, because
// a missing element assigns an empty string instead of skipping the field.
void AllTag::loadXml(const pugi::xml_node& root) {
    // The name is copied into a std::string because pugixml wants a zero-terminated name, which a
    // string_view does not promise. When an element occurs twice under root, child returns the
    // first one.
    for (const Key& key : keyTable()) {
        *key.text = root.child(std::string(key.name).c_str()).child_value();
    }
    // This has to follow the loop, which has just put the raw text in place. The search is for two
    // characters, a backslash and an n: in a text made of Hi, those two and Bob, at is 2, and the
    // seven characters become six with a real line feed between the words. A further pair in the
    // same text stays as it is.
    const auto at = SystemBoundContent.find("\\n");
    if (at != std::string::npos) {
        SystemBoundContent.replace(at, 2, "\n");
    }
}

// The names are views of string literals and the pointers lead to the static fields, so both
// outlive the returned vector. The texts themselves are not copied: a later loadXml changes what
// an earlier result points to.
std::vector<std::pair<std::string_view, const std::string*>> AllTag::entries() {
    std::vector<std::pair<std::string_view, const std::string*>> out;
    out.reserve(keyTable().size());
    for (const Key& key : keyTable()) {
        out.emplace_back(key.name, key.text);
    }
    return out;
}

// Compares names one by one, case included, and stops at the first match. An empty result does not
// tell an unknown name from a known key whose text is empty or not loaded yet.
const std::string& AllTag::get(std::string_view name) {
    // Static because the function returns a reference: a local string would be gone by the time
    // the caller reads it.
    static const std::string none;
    for (const Key& key : keyTable()) {
        if (key.name == name) {
            return *key.text;
        }
    }
    return none;
}

// Takes text by value, so a table entry can be passed in directly and keeps its placeholder for
// the next use. With the text "Buy #name# for #num#", placeholder "#name#" and value "Milo", the
// match is at 4, six characters are replaced, and "Buy Milo for #num#" comes back, ready for a
// second call for "#num#".
std::string AllTag::fill(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder would be found at position 0 and the value put in front of the text, so
    // it counts as nothing to replace.
    if (placeholder.empty()) {
        return text;
    }
    // A text without the placeholder is returned unchanged, which lets a translation leave it out.
    const auto at = text.find(placeholder);
    if (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace tabby
