/*
 * Sends the login form and, once an answer arrives, loads the game's state from it before letting
 * the caller go on. postLogin makes a guest member if there is none, posts loginFields and waits;
 * readAnswer then starts the clock, stores the session id and hands the sections to LoginSections.
 * The continuation runs only after an answer that could be read; network errors go to Save2DB.
 */
#include "games/tabby/dao/requests/LoginRequest.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/dao/requests/Save2DB.h"
#include "games/tabby/util/AssetManager.h"
#include "util/files/DebugLog.h"
#include "util/net/TulaXml.h"
#include "util/net/XmlAnswer.h"

#include <pugixml.hpp>

namespace tabby {

using util::TulaXml;

namespace {

// Member::myMember must be set, as it is read without a check; postLogin sees to that before it
// builds the form.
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

bool LoginRequest::readAnswer(const std::string& text) {
    std::string error;
    // An unreadable answer ends here, before the clock, session id or sections are touched.
    auto answer = util::XmlAnswer::read(text, &error);
    if (!answer) {
        util::DebugLog::write("LoginRequest: " + error);
        return false;
    }
    // The order is binding: the clock first, then the player before what refers to it.
    const pugi::xml_node root = answer->root();
    SystemInfo::loadData(root.child("sysTime").child_value());
    AssetManager::sessionId = root.child("sessionId").child_value();
    LoginSections::read(root);
    // Needs both the clock started above and the sections just read, so it comes last.
    LoginSections::catchUp(SystemInfo::createNowTime());
    return true;
}

void LoginRequest::postLogin(std::function<void()> continuation) {
    if (!Member::myMember) {
        auto member = std::make_shared<Member>();
        member->fbid = BaseSetting::guestId;
        member->firstname = BaseSetting::firstname;
        Member::myMember = member;
        // Keeps the player's id equal to that of the guest member just made.
        if (Player::myPlayer) {
            Player::myPlayer->fbid = BaseSetting::guestId;
        }
    }
    auto request = TulaXml::create(Global::pathData + "member.php", false, loginFields());
    // A std::function must be copyable, and copies of the listener share this one holder, so
    // emptying it in one empties it for all.
    auto next = std::make_shared<std::function<void()>>(std::move(continuation));
    request->addXmlListener(TulaXml::Event::Completed, [next](TulaXml& r, const std::string& text) {
        r.removeAllListeners();
        if (showStatus) {
            showStatus(STATUS_INITIALIZING);
        }
        util::DebugLog::write(std::string("LoginRequest: ") + STATUS_INITIALIZING);
        // The result code is not examined: whatever the server sent is the player's state.
        if (!readAnswer(text)) {
            return;
        }
        // Moved out before it runs, so a second completion would find nothing to call.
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
