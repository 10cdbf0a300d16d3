/*
 * Maps every address to its handler and wraps each game script in the same frame. A POST to a
 * script passes the address limit, then the account limit, then runs; its result or its exception
 * is turned into an XML document, an HTTP status and a result code for the log and metrics.
 * Advertisements and pictures are served by small GET handlers without that frame. Registration
 * order matters among prefixes, since the HTTP server takes the first that matches.
 */
#include "server/Routes.h"

#include "server/PlaceholderPicture.h"
#include "server/core/HttpServer.h"
#include "server/core/RateLimiter.h"
#include "server/core/Refusal.h"
#include "server/core/RequestMetrics.h"
#include "server/core/Secrets.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerSettings.h"
#include "server/core/XmlAnswer.h"
#include "server/scripts/AdsFiles.h"
#include "server/scripts/Scripts.h"
#include "server/storage/StorageError.h"

#include <regex>

namespace server {

// Only the last entry of the chain counts, since that is the one the nearest balancer appended:
// "a, b, c" gives "c". Earlier entries are whatever the client chose to send.
std::string Routes::clientAddress(const HttpRequest& req, const ServerSettings& settings) {
    if (settings.trustForwardedFor && req.hasHeader("X-Forwarded-For")) {
        std::string chain = req.header("X-Forwarded-For");
        auto comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        // Strips the blank after the comma. If the entry is blank or empty, find_first_not_of
        // gives npos and the erase leaves an empty string.
        last.erase(0, last.find_first_not_of(' '));
        return last;
    }
    return req.remoteAddress;
}

namespace {

// The document is percent-encoded, hence the plain text type. The default status of 200 is used
// for script refusals as well: there the client learns of the refusal from the code inside the
// document.
void answer(HttpResponse& res, const std::string& xml, int status = 200) {
    res.status = status;
    res.body = XmlAnswer::percentEncode(xml);
    res.contentType = "text/plain; charset=utf-8";
}

std::string refusalDocument(const Refusal& refusal, const ServerSettings& settings) {
    XmlAnswer out(refusal.code());
    // Two codes carry more than themselves: maintenance adds a text, an upgrade adds a text and a
    // link. Any other refusal is the bare code, and its reason stays in the log.
    if (refusal.code() == Refusal::MAINTAIN) {
        out.leaf("descript", settings.maintainText);
    } else if (refusal.code() == Refusal::UPGRADE) {
        out.leaf("descript", settings.upgradeText).leaf("link", settings.upgradeLink);
    }
    return out.document();
}

// Runs one script with the checks every request passes: rate limits, then the script inside its
// transaction; failures become a result code and one log line.
void run(const std::string& name, Script script, const HttpRequest& req, HttpResponse& res, ScriptContext& context,
         RateLimiter& perAccount, RateLimiter& perAddress) {
    // Set before any early return, so that a throttled request is still counted under its script.
    res.script = name;
    std::string address = Routes::clientAddress(req, context.settings);
    std::int64_t now = context.clock.nowMs();
    // The address is checked before the form is built or anything is hashed, which keeps a
    // throttled request cheap. The same reading of the clock then serves both limiters and the
    // metrics.
    if (!perAddress.allow(address, now)) {
        context.log.write(name + " busy: address " + address + " over its rate");
        res.resultCode = Refusal::BUSY;
        answer(res, XmlAnswer(Refusal::BUSY).document(), 429);
        return;
    }
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [key, value] : req.params) {
        if (key != "t") { // the client's cache-breaker
            fields.emplace_back(key, value);
        }
    }
    ScriptRequest request{Form(std::move(fields)), address};
    std::string fbid;
    try {
        // Throws when fbid is given twice with different values or is longer than 128 bytes. Such
        // requests share the one limiter key "malformed" and still go on to the script, which
        // reads the field by its own rules.
        fbid = request.form.optionalRaw("fbid", 128);
    } catch (const Refusal&) {
        fbid = "malformed";
    }
    // A first login has no account yet: the address limit alone covers it.
    if (!fbid.empty()) {
        // Keyed by a digest so that the limiter never holds an account id.
        if (!perAccount.allow(Secrets::digest(fbid), now)) {
            context.log.write(name + " busy: account over its rate");
            res.resultCode = Refusal::BUSY;
            answer(res, XmlAnswer(Refusal::BUSY).document(), 429);
            return;
        }
    }
    try {
        // If the script throws, neither the answer nor "success" is set, and a handler below fills
        // in both. The first matching handler wins, so the specific ones stand ahead of
        // std::exception. Anything not derived from that leaves this function and is caught by the
        // HTTP server.
        answer(res, script(request, context));
        res.resultCode = "success";
        // Only successful requests mark an account as seen, so a refused one with an invented fbid
        // does not add to the count.
        if (context.metrics && !fbid.empty()) {
            context.metrics->sawAccount(Secrets::digest(fbid), now);
        }
    } catch (const Refusal& refusal) {
        context.log.write(name + " " + refusal.code() + ": " + refusal.what() + " (from " + address + ")");
        res.resultCode = refusal.code();
        answer(res, refusalDocument(refusal, context.settings));
    } catch (const StorageError& error) {
        context.log.write(name + " error: storage: " + error.what());
        res.resultCode = Refusal::ERROR;
        // A storage failure answers 503 and sets this flag, while other unexpected errors answer
        // 500. In both cases the details go to the log and the client sees the bare error code.
        res.storageFailed = true;
        answer(res, XmlAnswer(Refusal::ERROR).document(), 503);
    } catch (const std::exception& error) {
        context.log.write(name + " error: " + error.what());
        res.resultCode = Refusal::ERROR;
        answer(res, XmlAnswer(Refusal::ERROR).document(), 500);
    }
}

} // namespace

// The handlers keep references to the context and both limiters, so these must outlive the HTTP
// server. All routes have to be in place before it runs, because lookups take no lock.
void Routes::registerAll(HttpServer& http, ScriptContext& context, RateLimiter& perAccount, RateLimiter& perAddress) {
    static const std::pair<const char*, Script> scripts[] = {
        {"version.php", versionScript},
        {"member.php", memberScript},
        {"bind.php", bindScript},
        {"friends.php", friendsWithNeighbourScript},
        {"RoomAddBlock.php", roomAddBlockScript},
        {"RoomCaculateItem.php", roomCaculateItemScript},
        {"RoomAddItem.php", roomAddItemScript},
        {"RoomToilet.php", roomToiletScript},
        {"RoomAddFriendship.php", roomAddFriendshipScript},
        {"UpdateCatInfo.php", updateCatInfoScript},
        {"SellCat.php", sellCatScript},
        {"VideoSpeedUp.php", videoSpeedUpScript},
        {"FindCoin.php", findCoinScript},
        {"VisitFriend.php", visitFriendScript},
        {"VisitGift.php", visitGiftScript},
        {"TradeGoods.php", tradeGoodsScript},
        {"ComposeTrade.php", composeTradeScript},
        {"RoomAdd.php", roomAddScript},
        {"PlayerInfoUpdate.php", playerInfoUpdateScript},
        {"PayLogs.php", payLogsScript},
        {"SocialSignIn.php", socialSignInScript},
        {"SocialFriends.php", socialFriendsScript},
        {"SocialAddFriend.php", socialAddFriendScript},
        {"KcoinGrant.php", kcoinGrantScript},
        {"RecoveryCode.php", recoveryCodeScript},
        {"RecoveryRedeem.php", recoveryRedeemScript},
    };
    for (const auto& [name, script] : scripts) {
        // Plain copies, because a lambda could not capture a structured binding before C++20. Each
        // handler then owns its name and function.
        std::string scriptName = name;
        Script function = script;
        auto handler = [&context, &perAccount, &perAddress, scriptName, function](const HttpRequest& req,
                                                                                  HttpResponse& res) {
            run(scriptName, function, req, res, context, perAccount, perAddress);
        };
        // Scripts answer to POST alone. A GET for "/data/version.php" finds no exact route and
        // falls through to the "/data/" prefix below, which answers 404 with badRequest.
        http.route("POST", "/data/" + scriptName, handler);
    }

    // The house advertisements: the list per language and its pictures, from the ads folder.
    auto adsFile = [&context](const HttpRequest& req, HttpResponse& res) {
        const AdsFiles::Answer file = AdsFiles::answer(context.settings.adsDir, req.path);
        // One label for all languages and one for all pictures, so the figures do not split by
        // file.
        res.script = req.path.rfind("/data/ads/", 0) == 0 ? "ads" : "AdInfo";
        res.status = file.status;
        res.body = file.body;
        res.contentType = file.contentType;
    };
    for (const char* lang : {"en", "zh_CN", "zh_TW", "ja"}) {
        http.route("GET", std::string("/data/AdInfo_") + lang + ".xml", adsFile);
    }
    // Has to be registered before the GET prefix "/data/" further down, which would otherwise
    // match these paths first.
    http.routePrefix("GET", "/data/ads/", adsFile);

    http.route("GET", "/images/unknown.png", [](const HttpRequest&, HttpResponse& res) {
        res.script = "unknown.png";
        res.body = PlaceholderPicture::png();
        res.contentType = "image/png";
    });
    // The social service's pictures (graph path: an id and "/picture"): every player shows the placeholder.
    http.routePrefix("GET", "/social/", [](const HttpRequest& req, HttpResponse& res) {
        // Built once and shared by all requests. regex_match needs the whole path to fit:
        // "/social/12ab/picture" passes, while "/social//picture" and "/social/a/b/picture" get a
        // 404.
        static const std::regex PICTURE(R"(/social/[A-Za-z0-9]{1,64}/picture)");
        res.script = "social-picture";
        if (!std::regex_match(req.path, PICTURE)) {
            res.status = 404;
            res.body = "not found";
            return;
        }
        res.body = PlaceholderPicture::png();
        res.contentType = "image/png";
    });

    // Anything else under the scripts' folder is a script this server does not have.
    auto unknown = [&context](const HttpRequest& req, HttpResponse& res) {
        // The path is the client's own text, so the log line takes at most 128 bytes of it, and
        // the script name is a fixed word rather than the path.
        context.log.write("unknown address " + req.path.substr(0, 128));
        res.script = "unknown";
        res.resultCode = Refusal::BAD_REQUEST;
        answer(res, XmlAnswer(Refusal::BAD_REQUEST).document(), 404);
    };
    // These catch what the routes under "/data/" above left over. Paths outside every prefix never
    // get here and receive the HTTP server's own 404.
    http.routePrefix("POST", "/data/", unknown);
    http.routePrefix("GET", "/data/", unknown);
}

} // namespace server
