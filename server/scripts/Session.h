#pragma once

#include "server/storage/Records.h"

#include <string>

namespace server {

class Form;
class Tx;
struct ScriptContext;

// Session: who sends a request. Every script that changes an account starts with require().
class Session {
public:
    // Reads `fbid` and `sessionId`, finds the account, checks that this session is its current
    // one (in constant time) and locks the account's row for the rest of the transaction.
    // Throws Refusal "relogin" for an unknown account or a session that is no longer current.
    static AccountRecord require(Tx& tx, const Form& form);
    // Refuses "upgrade" when the form's `version` is older than the setting allows, and
    // "maintain" during maintenance.
    static void checkService(const Form& form, const ScriptContext& context);
    // Compares dotted versions numerically ("1.10" > "1.9"); -1, 0 or 1.
    static int compareVersions(const std::string& a, const std::string& b);
};

} // namespace server
