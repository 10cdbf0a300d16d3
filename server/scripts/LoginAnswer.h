#pragma once

#include "server/storage/Records.h"

#include <string>

namespace server {

class Tx;
class XmlAnswer;
struct GameTables;

// LoginAnswer: the whole state of one account in the eleven sections of the login answer.
class LoginAnswer {
public:
    // `secret` is the device's account id: the account's own records name it by that id, since
    // that is the id the client compares them with.
    static void write(XmlAnswer& out, Tx& tx, const GameTables& tables, const AccountRecord& account,
                      const std::string& secret, const std::string& sessionId, const std::string& now);

    // One cat element as the login answer and the friend list carry it.
    static void writeCat(XmlAnswer& out, const CatRecord& cat);
};

} // namespace server
