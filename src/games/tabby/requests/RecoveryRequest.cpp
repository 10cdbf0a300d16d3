/*
 * Sends two kinds of form post, one that shows or renews a recovery code and one that exchanges a
 * typed code for an account, and reduces each answer to a small result. Both go through post(),
 * which hands its reader either a parsed answer or null, so a failed transfer and an unreadable
 * text end on the same path. The caller's callback therefore hears of failures too, as an empty
 * code or as Outcome::Failed.
 */
#include "games/tabby/requests/RecoveryRequest.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/requests/Save2DB.h"
#include "util/files/DebugLog.h"
#include "util/net/TulaXml.h"
#include "util/net/XmlAnswer.h"

#include <pugixml.hpp>

namespace tabby {

namespace {

using util::TulaXml;

// One request whose answer, read or not, goes to `read` only: the session's own failure handling
// would log the player out for a code typed wrong.
void post(const char* script, platform::FormFields fields, std::function<void(const util::XmlAnswer*)> read) {
    auto request = TulaXml::create(Global::pathData + script, false, std::move(fields));
    // Serves both error events. The script name is captured as a bare pointer, so callers must
    // pass a string that outlives the request, such as a literal.
    auto failed = [read, script](TulaXml& r, const std::string& error) {
        r.removeAllListeners();
        util::DebugLog::write(std::string("RecoveryRequest: ") + script + " failed: " + error);
        read(nullptr);
    };
    request->addXmlListener(TulaXml::Event::Completed, [read, script](TulaXml& r, const std::string& text) {
        r.removeAllListeners();
        std::string error;
        std::optional<util::XmlAnswer> answer = util::XmlAnswer::read(text, &error);
        if (!answer) {
            util::DebugLog::write(std::string("RecoveryRequest: ") + script + " gave an unreadable answer: " + error);
        }
        // The pointer leads into the local answer and is good only during this call; a reader must
        // copy out what it wants to keep.
        read(answer ? &*answer : nullptr);
    });
    request->addXmlListener(TulaXml::Event::IoError, failed);
    request->addXmlListener(TulaXml::Event::NetworkError, failed);
    request->loadRequest();
}

} // namespace

void RecoveryRequest::fetchCode(bool renew, std::function<void(std::optional<std::string>)> done) {
    platform::FormFields fields = Save2DB::commonFields();
    fields.emplace_back("act", renew ? "new" : "show");
    post("RecoveryCode.php", std::move(fields), [done](const util::XmlAnswer* answer) {
        std::optional<std::string> code;
        // A success answer with an empty code counts as no code, so the caller never receives an
        // empty string as if it were one.
        if (answer && answer->resultCode() == Save2DB::CODE_SUCCESS && !answer->child("code").empty()) {
            code = answer->child("code");
        } else if (answer) {
            util::DebugLog::write("RecoveryRequest: RecoveryCode.php answered " + answer->resultCode());
        }
        if (done) {
            done(code);
        }
    });
}

void RecoveryRequest::redeem(const std::string& code, std::function<void(Outcome, const Account&)> done) {
    platform::FormFields fields = {{"code", code}, {"version", BaseParameters::Version}, {"lang", Global::lang}};
    post("RecoveryRedeem.php", std::move(fields), [done](const util::XmlAnswer* answer) {
        Account account;
        Outcome outcome = Outcome::Failed;
        // Failed stays in place for a null answer and for any result code other than busy or
        // success.
        if (answer && answer->resultCode() == "busy") {
            outcome = Outcome::Busy;
        } else if (answer && answer->resultCode() == Save2DB::CODE_SUCCESS) {
            // Success alone is not enough: status "ok" with an empty fbid still gives Unknown. The
            // account is filled in only for Ok and reaches the callback empty otherwise.
            if (answer->child("status") == "ok" && !answer->child("fbid").empty()) {
                outcome = Outcome::Ok;
                account = {answer->child("fbid"), answer->child("bindingMode"), answer->child("bindingId"),
                           answer->child("firstname")};
            } else {
                outcome = Outcome::Unknown;
            }
        }
        if (done) {
            done(outcome, account);
        }
    });
}

} // namespace tabby
