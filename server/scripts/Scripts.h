#pragma once

#include "server/core/Form.h"

#include <string>

namespace server {

class Storage;
class RequestMetrics;
class ServerClock;
class ServerLog;
struct GameTables;
struct ServerSettings;

// What a script reads: the form fields and where the request came from.
struct ScriptRequest {
    Form form;
    std::string address;
};

// What a script works with. Shared by every request thread: the tables and settings never
// change while the server runs, the storage and the log are safe to use from any thread.
struct ScriptContext {
    Storage& storage;
    const GameTables& tables;
    const ServerSettings& settings;
    const ServerClock& clock;
    ServerLog& log;
    // The process's figures, when it keeps them (the server does; tools may not).
    RequestMetrics* metrics = nullptr;
};

// Each script: a plain function from a request to the answer's XML (not yet percent-encoded).
// A request that cannot be applied throws a Refusal from inside its transaction, so nothing of it
// is stored. Routes.cpp maps the script names to these functions.
using Script = std::string (*)(const ScriptRequest&, ScriptContext&);

std::string versionScript(const ScriptRequest&, ScriptContext&);
std::string memberScript(const ScriptRequest&, ScriptContext&);
std::string bindScript(const ScriptRequest&, ScriptContext&);
std::string friendsScript(const ScriptRequest&, ScriptContext&);

std::string roomAddBlockScript(const ScriptRequest&, ScriptContext&);
std::string roomCaculateItemScript(const ScriptRequest&, ScriptContext&);
std::string roomAddItemScript(const ScriptRequest&, ScriptContext&);
std::string roomToiletScript(const ScriptRequest&, ScriptContext&);
std::string roomAddFriendshipScript(const ScriptRequest&, ScriptContext&);
std::string updateCatInfoScript(const ScriptRequest&, ScriptContext&);
std::string sellCatScript(const ScriptRequest&, ScriptContext&);
std::string videoSpeedUpScript(const ScriptRequest&, ScriptContext&);
std::string findCoinScript(const ScriptRequest&, ScriptContext&);
std::string visitFriendScript(const ScriptRequest&, ScriptContext&);
std::string visitGiftScript(const ScriptRequest&, ScriptContext&);
std::string tradeGoodsScript(const ScriptRequest&, ScriptContext&);
std::string composeTradeScript(const ScriptRequest&, ScriptContext&);
std::string roomAddScript(const ScriptRequest&, ScriptContext&);
std::string playerInfoUpdateScript(const ScriptRequest&, ScriptContext&);
std::string payLogsScript(const ScriptRequest&, ScriptContext&);
std::string kcoinGrantScript(const ScriptRequest&, ScriptContext&);

// The desktop's social service (SocialScripts.cpp): sign-in with a profile and a friend code, the
// friend list of exchanged codes, taking a friend's code.
std::string socialSignInScript(const ScriptRequest&, ScriptContext&);
std::string socialFriendsScript(const ScriptRequest&, ScriptContext&);
std::string socialAddFriendScript(const ScriptRequest&, ScriptContext&);
// friends.php with the neighbour kept among the player's friends first (or taken out of them when
// the setting is off).
std::string friendsWithNeighbourScript(const ScriptRequest&, ScriptContext&);

// Recovery codes (RecoveryScripts.cpp): the account's code shown or replaced by a new one, and a
// code taken on another device for the account's credentials.
std::string recoveryCodeScript(const ScriptRequest&, ScriptContext&);
std::string recoveryRedeemScript(const ScriptRequest&, ScriptContext&);

} // namespace server
