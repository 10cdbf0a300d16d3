#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// AllTag: the text table, one translated text per key in the current language. Texts may hold
// the placeholders "#name#", "#num#" and "#id#", which the screens that show them fill in.
class AllTag {
public:
    // Rating prompt
    static inline std::string RateTitle;
    static inline std::string RateMessage;
    static inline std::string RateNowLabel;
    static inline std::string RateDeclineLabel;
    static inline std::string RateNeverAgain;
    // Button labels
    static inline std::string BtnBack;
    static inline std::string BtnOption;
    static inline std::string BtnCredits;
    static inline std::string BtnDepot;
    static inline std::string BtnAlbum;
    static inline std::string BtnFriend;
    static inline std::string BtnCompose;
    static inline std::string BtnShop;
    // Messages
    static inline std::string MsgKcoinCost;
    static inline std::string MsgGcoinCost;
    static inline std::string MsgAddRoom;
    static inline std::string MsgTradeItem;
    static inline std::string MsgYes;
    static inline std::string MsgNo;
    static inline std::string MsgNotenough;
    static inline std::string MsgNoStrg;
    static inline std::string MsgChangeItem;
    static inline std::string MsgUseItem;
    static inline std::string MsgSellItem;
    // Titles
    static inline std::string TitleRoomAdd;
    static inline std::string TitleComplete;
    static inline std::string TitleShop;
    static inline std::string TitleGcoin;
    static inline std::string TitleKcoin;
    static inline std::string TitleDepotCnt;
    // Change
    static inline std::string TxtChange;
    // Buying
    static inline std::string CatNoCoinsContent;
    static inline std::string CatConfirmBuySubject;
    // Currency names
    static inline std::string Gem;
    static inline std::string Gcoin;
    // TV
    static inline std::string NowVideoStopSubject;
    static inline std::string NowVideoStopContent;
    static inline std::string NowVideoSpeedUpSubject;
    static inline std::string NowVideoSpeedUpContent;
    static inline std::string NowVideoSpeedNoSubject;
    static inline std::string NowVideoSpeedNoContent;
    // Teleport
    static inline std::string TeleportSubject;
    static inline std::string TeleportContent;
    // Visits
    static inline std::string VisitNoSubject;
    static inline std::string VisitNoContent;
    // First cat
    static inline std::string RoomFirstCatSubject;
    static inline std::string RoomFirstCatContent;
    // System
    static inline std::string SystemReloginSubject;
    static inline std::string SystemReloginContent;
    static inline std::string SystemConnectFailSubject;
    static inline std::string SystemConnectFailContent;
    static inline std::string SystemLogoutSubject;
    static inline std::string SystemLogoutContent;
    static inline std::string SystemMaintainSubject;
    static inline std::string SystemUpgradeSubject;
    static inline std::string SystemButtonGo;
    static inline std::string SystemLoginFailSubject;
    static inline std::string SystemLoginFailContent;
    static inline std::string SystemGuestLoginSubject;
    static inline std::string SystemGuestLoginContent;
    static inline std::string SystemLoginFacebook;
    static inline std::string SystemLoginGuest;
    static inline std::string SystemBoundSubject;
    static inline std::string SystemBoundContent;
    // Facebook login
    static inline std::string LoginFacebookSubject;
    static inline std::string LoginFacebookContent1;
    static inline std::string LoginFacebookContent2;
    static inline std::string LoginFacebookContent3;
    static inline std::string LoginFacebookContent4;
    static inline std::string LoginFacebookContent5;
    static inline std::string LoginFacebookContent6;
    static inline std::string LoginFacebookContent7;
    // Cat name
    static inline std::string TxtDefaultSetName;
    // Exchange question
    static inline std::string TxtBuyAskGemToCoin;
    // Video attribute names
    static inline std::string TxtAttrAnimail;
    static inline std::string TxtAttCulture;
    static inline std::string TxtAttrElement;
    static inline std::string TxtAttrFaith;
    static inline std::string TxtAttrHumanities;
    static inline std::string TxtAttrNature;
    static inline std::string TxtAttrPlant;
    // Inviting friends
    static inline std::string InviteFriendSubject;
    static inline std::string InviteFriendContent;
    // Recovery codes
    static inline std::string RecoveryCodeSubject;
    static inline std::string RecoveryCodePrompt;
    static inline std::string RecoveryCodeButton;
    static inline std::string RecoveryCodeWrong;
    static inline std::string RecoveryCodeBusy;
    static inline std::string RecoveryCodeDone;
    static inline std::string RecoveryCodeRenewContent;
    static inline std::string RecoveryCodeUnavailable;
    static inline std::string RecoveryCodeCancel;
    static inline std::string RecoveryCodeOk;
    // While you were away
    static inline std::string AwayTitle;
    static inline std::string AwayTime;
    static inline std::string AwayDaysHours;
    static inline std::string AwayHoursMinutes;
    static inline std::string AwayRoom;
    static inline std::string AwayYourCat;
    static inline std::string AwayAte;
    static inline std::string AwayLitter;
    static inline std::string AwayLitterFull;
    static inline std::string AwayVideo;
    static inline std::string AwayGifts;
    static inline std::string AwayHungry;
    static inline std::string AwayPlayful;
    static inline std::string AwayContent;
    static inline std::string AwaySkip;
    static inline std::string AwayNext;
    static inline std::string AwayOk;
    // Friend codes: the dialog that shows the own code and takes a friend's, and its answers.
    static inline std::string SocialNameSubject;
    static inline std::string SocialNamePrompt;
    static inline std::string FriendCodeSubject;
    static inline std::string FriendCodePrompt;
    static inline std::string FriendCodeNone;
    static inline std::string FriendCodeNewSubject;
    static inline std::string FriendCodeRefusedSubject;
    static inline std::string FriendCodeFriends;
    static inline std::string FriendCodeWaiting;
    static inline std::string FriendCodeAlready;
    static inline std::string FriendCodeOwn;
    static inline std::string FriendCodeUnknown;
    static inline std::string FriendCodeFailed;

    // Replaces every text with the one of the same name under the table's document element; a key
    // whose element is missing reads as the empty text. The first "\n" (a backslash and n) of
    // SystemBoundContent becomes a line feed.
    static void loadXml(const pugi::xml_node& root);

    // Every key with its text, in the order of the table.
    static std::vector<std::pair<std::string_view, const std::string*>> entries();
    // The text of a key by name; the empty text for an unknown key.
    static const std::string& get(std::string_view key);
    // text with the first occurrence of placeholder replaced by value, as the screens show it.
    static std::string fill(std::string text, std::string_view placeholder, std::string_view value);
};

} // namespace tabby
