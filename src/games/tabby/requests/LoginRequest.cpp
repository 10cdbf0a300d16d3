#include "games/tabby/requests/LoginRequest.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/util/LastSeen.h"
#include "util/files/DebugLog.h"
#include "util/net/TulaXml.h"
#include "util/net/XmlAnswer.h"

#include <pugixml.hpp>

namespace tabby {

using util::TulaXml;

namespace {

platform::FormFields loginFields() {
    const Member& m = *Member::myMember;
    return {
        {"act", "login"},
        {"os", Save2DB::OS},
        {"fbid", m.fbid},
        {"fullname", m.fullname},
        {"firstname", m.firstname},
        {"lastname", m.lastname},
        {"email", m.email},
        {"gender", m.gender},
        {"gameLanguage", Global::lang},
        {"locale", m.fbLanguage},
        {"location", m.location},
        {"birthday", m.birthday},
        {"gameCoin", std::to_string(BaseParameters::StartGameCoin)},
        {"kirakira", std::to_string(BaseParameters::StartKirakira)},
        {"bindingMode", BaseSetting::bindingMode},
        {"bindingId", BaseSetting::bindingId},
    };
}

} // namespace

bool LoginRequest::readAnswer(const std::string& text, std::string* error) {
    std::string why;
    auto answer = util::XmlAnswer::read(text, &why);
    if (!answer) {
        util::DebugLog::write("LoginRequest: " + why);
        if (error) {
            *error = why;
        }
        return false;
    }
    // The order is binding: the clock first, then the player before what refers to it.
    const pugi::xml_node root = answer->root();
    // The account id lives only here and in the settings file (the server keeps a hash of it),
    // so an answer that names no account (no Member, an empty fbid) must not wipe the one the
    // device already has.
    std::string knownAccount = BaseSetting::guestId;
    if (knownAccount.empty() && Member::myMember) {
        knownAccount = Member::myMember->fbid;
    }
    SystemInfo::loadData(root.child("sysTime").child_value());
    AssetManager::sessionId = root.child("sessionId").child_value();
    LoginSections::read(root);
    if (!knownAccount.empty() && BaseSetting::guestId.empty()) {
        util::DebugLog::write("LoginRequest: the answer names no account; the device keeps its own");
        BaseSetting::guestId = knownAccount;
        if (Member::myMember) {
            Member::myMember->fbid = knownAccount;
        }
        if (Player::myPlayer) {
            Player::myPlayer->fbid = knownAccount;
        }
    }
    const std::int64_t now = SystemInfo::createNowTime();
    const std::string account = Player::myPlayer ? Player::myPlayer->fbid : std::string();
    LoginSections::catchUp(now, LastSeen::read(account).value_or(0));
    LastSeen::write(account, now);
    LastSeen::watch();
    return true;
}

void LoginRequest::postLogin(std::function<void()> continuation) {
    if (!Member::myMember) {
        auto member = std::make_shared<Member>();
        member->fbid = BaseSetting::guestId;
        member->firstname = BaseSetting::firstname;
        Member::myMember = member;
        if (Player::myPlayer) {
            Player::myPlayer->fbid = BaseSetting::guestId;
        }
    }
    auto request = TulaXml::create(Global::pathData + "member.php", false, loginFields());
    auto next = std::make_shared<std::function<void()>>(std::move(continuation));
    request->addXmlListener(TulaXml::Event::Completed, [next](TulaXml& r, const std::string& text) {
        r.removeAllListeners();
        if (showStatus) {
            showStatus(STATUS_INITIALIZING);
        }
        util::DebugLog::write(std::string("LoginRequest: ") + STATUS_INITIALIZING);
        // The result code is not examined: whatever the server sent is the player's state.
        std::string error;
        if (!readAnswer(text, &error)) {
            // Nothing came of the login, so it ends as a failed transfer does rather than
            // leaving the player under the overlay.
            Save2DB::networkFailure(r, error);
            return;
        }
        // The record now holds the account the server knows, so it may replace a settings file
        // that could not be read.
        BaseSetting::loginCompleted();
        std::function<void()> run = std::move(*next);
        *next = nullptr;
        if (run) {
            run();
        }
    });
    request->addXmlListener(TulaXml::Event::IoError, &Save2DB::networkFailure);
    request->addXmlListener(TulaXml::Event::NetworkError, &Save2DB::networkFailure);
    request->loadRequest();
}

} // namespace tabby
