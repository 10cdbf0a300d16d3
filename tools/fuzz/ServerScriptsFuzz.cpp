// pawbury-server-fuzz: libFuzzer over the server's scripts with the SQLite store.
//
// An input is one request: its first byte picks the script, the rest is the form body. The
// tokens $FBID, $SESSION and $FBID2 in a value stand for the ids of two real accounts, so inputs
// reach past the session check into the rules and the storage. A script may refuse anything; it
// must never crash, leak, throw anything but its own errors, or answer with malformed XML.

#include "server/core/HttpServer.h"
#include "server/core/Refusal.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerSettings.h"
#include "server/rules/GameTables.h"
#include "server/scripts/Scripts.h"
#include "server/storage/Storage.h"
#include "server/storage/StorageError.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>

namespace {

using server::Script;

constexpr Script SCRIPTS[] = {
    server::versionScript,          server::memberScript,       server::bindScript,
    server::friendsScript,          server::roomAddBlockScript, server::roomCaculateItemScript,
    server::roomAddItemScript,      server::roomToiletScript,   server::roomAddFriendshipScript,
    server::updateCatInfoScript,    server::sellCatScript,      server::videoSpeedUpScript,
    server::findCoinScript,         server::visitFriendScript,  server::visitGiftScript,
    server::tradeGoodsScript,       server::composeTradeScript, server::roomAddScript,
    server::playerInfoUpdateScript, server::payLogsScript,
};
constexpr std::size_t SCRIPT_COUNT = sizeof SCRIPTS / sizeof SCRIPTS[0];

struct Account {
    std::string fbid;
    std::string session;
};

// Everything a script works with, made once per fuzzing process.
struct World {
    server::ServerSettings settings;
    server::ServerClock clock;
    server::ServerLog log{[](const std::string&) {}};
    std::unique_ptr<server::Storage> storage;
    server::GameTables tables;
    std::unique_ptr<server::ScriptContext> context;
    Account first, second;
    std::string dir;
};

World* world = nullptr;

std::string substitute(std::string value) {
    const std::pair<const char*, const std::string*> tokens[] = {
        {"$SESSION", &world->first.session}, {"$FBID2", &world->second.fbid}, {"$FBID", &world->first.fbid}};
    for (const auto& [token, replacement] : tokens) {
        std::size_t at = 0;
        while ((at = value.find(token, at)) != std::string::npos) {
            value.replace(at, std::strlen(token), *replacement);
            at += replacement->size();
        }
    }
    return value;
}

// The form exactly as the HTTP layer reads a body, then as the routes hand it to a script.
server::Form parseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> read;
    server::HttpServer::parseForm(body, read);
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto& [name, value] : read) {
        if (name != "t") {
            fields.emplace_back(std::move(name), substitute(std::move(value)));
        }
    }
    return server::Form(std::move(fields));
}

// Runs one script as the routes do; returns the answer's XML, or "" for a refusal or error.
std::string runScript(Script script, const server::Form& form) {
    server::ScriptRequest request{form, "127.0.0.1"};
    try {
        return script(request, *world->context);
    } catch (const server::Refusal&) {
    } catch (const server::StorageError&) {
    } catch (const std::exception&) {
        // Routes answer "error" for these; the fuzzer only cares that nothing else escapes.
    }
    return "";
}

Account login(const std::string& fbid) {
    server::Form form({{"act", "login"},
                       {"os", "android"},
                       {"fbid", fbid},
                       {"firstname", "Fuzz"},
                       {"gameCoin", "1000"},
                       {"kirakira", "10"}});
    std::string xml = runScript(server::memberScript, form);
    pugi::xml_document doc;
    if (xml.empty() || !doc.load_string(xml.c_str())) {
        std::cerr << "pawbury-server-fuzz: the login failed; are the tables built?\n";
        std::abort();
    }
    return {doc.document_element().child("Member").child("fbid").text().as_string(),
            doc.document_element().child("sessionId").text().as_string()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = new World;
    const char* appDir = std::getenv("PAWBURY_APP_DIR");
    world->settings.appDir = appDir ? appDir : PAWBURY_DEFAULT_APP_DIR;
    world->dir = (std::filesystem::temp_directory_path() / ("pw-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(world->dir);
    std::filesystem::create_directories(world->dir);
    server::StorageOptions options;
    // Durability is not under test here; speed is.
    options.synchronousFull = false;
    options.poolSize = 1;
    world->storage = server::Storage::open("sqlite:" + world->dir + "/fuzz.db", options);
    world->tables = server::GameTables::load(world->settings.appDir);
    world->context = std::make_unique<server::ScriptContext>(
        server::ScriptContext{*world->storage, world->tables, world->settings, world->clock, world->log});
    world->first = login("");
    world->second = login("");
    std::atexit([] { std::filesystem::remove_all(world->dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % SCRIPT_COUNT;
    std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    server::Form form = parseForm(body);
    std::string xml = runScript(SCRIPTS[pick], form);
    if (xml.empty())
        return 0;
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()) || doc.document_element().child("resultCode").empty()) {
        std::cerr << "malformed answer: " << xml << "\n";
        __builtin_trap();
    }
    // A login of the first account gives it a new session; later inputs should use that one.
    if (SCRIPTS[pick] == server::memberScript &&
        world->first.fbid == doc.document_element().child("Member").child("fbid").text().as_string())
        world->first.session = doc.document_element().child("sessionId").text().as_string();
    return 0;
}
