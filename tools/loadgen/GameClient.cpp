/*
 * Posts forms to the server's scripts and turns the URL-encoded XML that comes back into an Answer
 * and, for logins, a PlayerState. Every request goes through post, which reports transport
 * failures and the result code without judging the HTTP status. login must succeed before other
 * requests make sense, because commonFields copies the fbid and session it stored. The client
 * version is shared by all clients in the process.
 */
#include "GameClient.h"

#include <arpa/inet.h>
#include <charconv>
#include <httplib.h>
#include <pugixml.hpp>

namespace loadgen {

namespace {

// The string has no lock, so set the version before clients run on several threads.
std::string& versionSetting() {
    static std::string version = "1.0";
    return version;
}

// A missing element, text that doesn't start with a number or a value too large for an int gives
// 0, and nothing throws. Trailing text is ignored: "12abc" gives 12.
int toInt(const pugi::xml_node& parent, const char* name) {
    std::string text = parent.child(name).text().as_string();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t toInt64(const pugi::xml_node& parent, const char* name) {
    std::string text = parent.child(name).text().as_string();
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

struct GameClient::Impl {
    httplib::Client client;
    Impl(const std::string& host, int port) : client(host, port) {}
};

GameClient::GameClient(std::string host, int port, bool keepAlive, int timeoutMs)
    : impl_(std::make_unique<Impl>(host, port)) {
    auto& c = impl_->client;
    c.set_keep_alive(keepAlive);
    // A request goes out in two writes (headers, then body); on a kept-alive connection Nagle's
    // algorithm would hold the second until the server's delayed acknowledgement, 40 ms later.
    c.set_tcp_nodelay(true);
    // The setters take seconds and microseconds: 2500 ms becomes 2 s and 500000 µs.
    c.set_connection_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    c.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    c.set_write_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
GameClient::~GameClient() = default;

void GameClient::setClientVersion(std::string version) {
    versionSetting() = std::move(version);
}

const std::string& GameClient::clientVersion() {
    return versionSetting();
}

Answer GameClient::post(std::string_view script, const FormFields& fields) {
    Answer answer;
    std::string path = "/data/";
    path += script;
    auto result = impl_->client.Post(path, platform::formEncode(fields), "application/x-www-form-urlencoded");
    if (!result) {
        answer.transportError = httplib::to_string(result.error());
        return answer;
    }
    answer.transportOk = true;
    answer.status = result->status;
    // A body that can't be decoded leaves xml empty, and then resultCode stays empty as well,
    // while transportOk remains true.
    if (auto decoded = platform::urlDecode(result->body))
        answer.xml = std::move(*decoded);
    pugi::xml_document doc;
    if (!answer.xml.empty() && doc.load_string(answer.xml.c_str()))
        answer.resultCode = doc.document_element().child("resultCode").text().as_string();
    return answer;
}

Answer GameClient::login(PlayerState& state, const std::string& firstName) {
    // An empty fbid asks the server for a new account; otherwise the same account is loaded again.
    const bool guest = state.fbid.empty();
    FormFields fields = {
        {"act", "login"},         {"os", "android"},   {"fbid", state.fbid},  {"fullname", "Me"},
        {"firstname", firstName}, {"lastname", "Me"},  {"email", "guest"},    {"gender", "guest"},
        {"gameLanguage", "en"},   {"locale", "guest"}, {"location", "guest"}, {"birthday", "guest"},
        {"gameCoin", "1000"},     {"kirakira", "10"},  {"bindingMode", ""},   {"bindingId", ""},
    };
    Answer answer = post("member.php", fields);
    // The login answer is read whatever its code says, as the game does; a server that answers
    // without a session has refused it all the same.
    PlayerState fresh;
    // Parsing into a separate state keeps the caller's player untouched when the answer is no
    // good. A returning player must get the same fbid back, while a guest accepts any that isn't
    // empty.
    if (answer.transportOk && answer.status == 200 && parseLogin(answer.xml, fresh) && fresh.loggedIn() &&
        (!guest ? fresh.fbid == state.fbid : !fresh.fbid.empty())) {
        state = std::move(fresh);
        if (answer.resultCode.empty())
            answer.resultCode = "success";
    } else if (answer.resultCode.empty() || answer.resultCode == "success") {
        // Replaces only an empty code or a "success" that came without a usable login; any other
        // code from the server is kept for the caller.
        answer.resultCode = "bad-login-answer";
    }
    return answer;
}

FormFields GameClient::commonFields(const PlayerState& state) {
    return {
        {"fbid", state.fbid}, {"sessionId", state.sessionId}, {"version", clientVersion()}, {"lang", "en"},
        {"os", "android"},
    };
}

// Returns true for any well-formed document, even one with no member in it: missing elements
// become empty strings and zeros. That is why login checks the session and the fbid itself.
bool GameClient::parseLogin(const std::string& xml, PlayerState& state) {
    pugi::xml_document doc;
    if (xml.empty() || !doc.load_string(xml.c_str()))
        return false;
    pugi::xml_node root = doc.document_element();
    state.sessionId = root.child("sessionId").text().as_string();
    pugi::xml_node member = root.child("Member");
    state.fbid = member.child("fbid").text().as_string();
    state.gameCoin = toInt64(member, "gameCoin");
    state.kirakiraCoin = toInt64(member, "kirakiraCoin");
    state.leaderRoom = toInt(member, "leaderRoom");
    // The lists are cleared first so that the answer replaces what the state held instead of
    // adding to it.
    state.rooms.clear();
    for (pugi::xml_node room : root.child("Rooms").children("room"))
        state.rooms.push_back(toInt(room, "serial"));
    state.cats.clear();
    for (pugi::xml_node cat : root.child("Cats").children("cat")) {
        PlayerState::Cat c;
        c.serial = toInt(cat, "serial");
        c.room = toInt(cat, "room");
        c.catId = toInt(cat, "catid");
        c.phase = toInt(cat, "phase");
        c.name = cat.child("catName").text().as_string();
        state.cats.push_back(std::move(c));
    }
    state.storage.clear();
    // Keyed by type followed by id, as ActionMix looks goods up. If an item appears twice, the
    // last count wins.
    for (pugi::xml_node item : root.child("Storages").children("storage"))
        state.storage[std::string(item.child("type").text().as_string()) + item.child("id").text().as_string()] =
            toInt64(item, "ownCount");
    return true;
}

bool GameClient::isLoopback(const std::string& host) {
    if (host == "localhost")
        return true;
    in_addr addr{};
    if (inet_pton(AF_INET, host.c_str(), &addr) != 1)
        return false;
    return (ntohl(addr.s_addr) >> 24) == 127;
}

} // namespace loadgen
