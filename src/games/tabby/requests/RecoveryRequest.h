#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tabby {

// RecoveryRequest: the account's recovery code, asked for or replaced (RecoveryCode.php), and a
// code typed on this device exchanged for the account it opens (RecoveryRedeem.php). Unlike the
// saves, no answer ends the session: a code that cannot be had or is wrong is the player's to hear.
class RecoveryRequest {
public:
    // What a code brought: the account's credentials, as the settings file keeps them.
    struct Account {
        std::string fbid, bindingMode, bindingId, firstname;
    };
    enum class Outcome {
        Ok,      // the code opened `Account`
        Unknown, // no account has this code (mistyped, or replaced by a newer one)
        Busy,    // too many codes tried from here lately
        Failed,  // the server could not be asked or gave no readable answer
    };

    // The own account's code ("AAAAA-BBBBB-…"), made on first asking; with `renew` a new one that
    // replaces it. `done` hears the code, or none when it cannot be had.
    static void fetchCode(bool renew, std::function<void(std::optional<std::string>)> done);
    // Asks which account `code` opens.
    static void redeem(const std::string& code, std::function<void(Outcome, const Account&)> done);
};

} // namespace tabby
