#include "server/core/Refusal.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerSettings.h"
#include "server/core/XmlAnswer.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

namespace server {

// There is no store to pay in: a player short of Kcoin asks, and the operator's setting decides.
// A grant that is off still answers "success", with nothing granted and the text to show, since
// every other code ends the player's session.
std::string kcoinGrantScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    const std::int64_t amount = context.settings.kcoinGrant;
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        if (amount <= 0) {
            return;
        }
        if (!tx.addCoins(account.pid, 0, amount)) {
            throw Refusal(Refusal::REFUSED, "Kcoin grant beyond the balance");
        }
        // Kept with the exchange's log, so an operator sees where a player's Kcoin came from.
        PayLogRecord log;
        log.platform = form.optionalText("os", 32);
        log.itemId = "KcoinGrant";
        log.coinType = "Kcoin";
        log.price = "0";
        log.status = "grant";
        log.kcoin = account.kirakira + amount;
        log.gcoin = account.gameCoin;
        log.createdAt = context.clock.nowStamp();
        tx.addPayLog(account.pid, log);
    });
    if (amount <= 0) {
        context.log.write("KcoinGrant.php: the grant is off; nothing granted");
        return XmlAnswer("success")
            .leaf("kirakira", std::int64_t{0})
            .leaf("descript", context.settings.kcoinGrantOffText)
            .document();
    }
    return XmlAnswer("success").leaf("kirakira", amount).leaf("descript", "").document();
}

} // namespace server
