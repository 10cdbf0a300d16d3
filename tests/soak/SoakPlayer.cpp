#include "SoakPlayer.h"

#include "util/codec/TulaString.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <httplib.h>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace soak {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Presses a player makes but the soak must not: they leave the game for a browser or a sign-in,
// change the language every expected text is written in, or hand the account to another one.
const std::vector<std::string> NEVER_PRESSED = {
    "_btnSetting",                                            // the language and account settings
    "_btnRateNow",                                            // opens the store page in a browser
    "uiLoginUser",                                            // the title's account panel
    "uiHouseAd/_mcPicture", "uiHouseAd/UiHouseAd/_mcPicture", // an advertisement opens its page
    "uiAdBanner",
};

bool has(const std::string& path, const char* part) {
    return path.find(part) != std::string::npos;
}

// How likely a press is among the others shown. Play happens in the rooms, so their furniture, the
// hint tags and the use buttons of the goods are pressed more; leaving a screen gets likelier the
// longer the player stays on it; selling a cat, which undoes days of play, is rare.
double weightOf(const std::string& path, const std::string& page, int pressesOnPage) {
    const bool inRoom = page == "Room" || page == "FriendRoom";
    if (has(path, "_btnSell")) {
        return 0.05;
    }
    if (has(path, "_btnBack") || has(path, "_btnClose")) {
        return page == "Room" || page == "Lobby" || page == "FriendRoom" ? 0.3 : 0.5 + 0.5 * pressesOnPage;
    }
    if (has(path, "_btnUse")) {
        return 8.0;
    }
    if (has(path, "_btnBuy") || has(path, "_btnOK")) {
        return 4.0;
    }
    if (inRoom && (has(path, "Tag") || has(path, "uiRoom/UiRoom/_mc") || has(path, "mainRole"))) {
        return 5.0;
    }
    if (has(path, "uiRoom/") && inRoom) {
        return 3.0;
    }
    if (page == "Lobby" && has(path, "uiMenu/UiMenu/_mcBack/_btn")) {
        return 3.0;
    }
    if (has(path, "/tile") || has(path, "/litter") || has(path, "/card")) {
        return 3.0;
    }
    return 1.0;
}

// The part of a press's path that names the object a player sees: the cat figure is one object
// however many pieces it is drawn from, a list one whatever its cards.
std::string objectOf(const std::string& path) {
    const auto cut = path.find('/', path.find("mainRole") != std::string::npos ? path.find("mainRole") : 0);
    if (has(path, "mainRole")) {
        return path.substr(0, cut);
    }
    const auto last = path.rfind('/');
    return last == std::string::npos ? path : path.substr(0, last);
}

std::string percentDecoded(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else if (s[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string tail(const std::string& text, std::size_t lines) {
    std::size_t at = text.size();
    for (std::size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) {
        at = text.rfind('\n', at - 1);
    }
    return at == std::string::npos ? text : text.substr(at + 1);
}

std::string clock(std::int64_t ms) {
    const std::int64_t minutes = ms / 60'000;
    std::ostringstream out;
    out << "day " << minutes / (24 * 60) + 1 << " " << (minutes / 60) % 24 << "h" << minutes % 60;
    return out.str();
}

} // namespace

SoakPlayer::SoakPlayer(Options options)
    : options_(std::move(options)), random_(options_.seed), storage_(options_.folder / "player") {
    fs::create_directories(storage_);
    fs::permissions(storage_, fs::perms::owner_all);
    // The first-time tutorial, the story and the rating prompt are played by their own tests; over
    // weeks of random presses they would only stand between the player and the rooms.
    e2e::ControlSession::skipTutorials(storage_);
    // The month starts at a fixed instant so a seed replays the same days (midnight, local time).
    std::tm start{};
    start.tm_year = 2027 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 4;
    start.tm_hour = 0;
    start.tm_isdst = -1;
    simNow_ = static_cast<std::int64_t>(std::mktime(&start)) * 1000;
    firstMs_ = simNow_;
    server_ = std::make_unique<ServerProcess>(options_.server, options_.folder / "server", options_.appDir, simNow_,
                                              std::vector<std::string>{"--neighbour", "on"});
}

SoakPlayer::~SoakPlayer() = default;

int SoakPlayer::randomInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

void SoakPlayer::note(const std::string& line) {
    journal_.push_back(clock(simNow_ - firstMs_) + " " + line);
}

void SoakPlayer::problem(const std::string& what) {
    problems_.push_back(clock(simNow_ - firstMs_) + ": " + what);
    note("PROBLEM " + what);
}

json SoakPlayer::command(const json& cmd, std::int64_t leadMs) {
    // The server runs at most leadMs ahead of the game while the command runs, never behind it,
    // and its time never goes back: a command that took less than its lead leaves the server
    // ahead until the game catches up.
    server_->setNow(std::max(server_->now(), simNow_ + leadMs));
    const json answer = game_->send(cmd, 120'000);
    simNow_ = answer.at("time").get<std::int64_t>() + offset_;
    server_->setNow(std::max(server_->now(), simNow_));
    return answer;
}

json SoakPlayer::state() {
    const json answer = command({{"cmd", "state"}}, 0);
    if (!answer.value("ok", false)) {
        throw std::runtime_error("state failed: " + answer.dump());
    }
    return answer.at("state");
}

// The game's time moves in steps this long at most while the server's clock follows it. The
// server judges the moods it is told of on its own clock, so the two must never be far apart: a
// server seconds ahead at one report and caught up at the next has seen less time pass between
// them than the game, and refuses the will to play the game worked out.
constexpr std::int64_t CLOCK_STEP_MS = 250;

void SoakPlayer::advance(std::int64_t ms) {
    for (std::int64_t done = 0; done < ms; done += CLOCK_STEP_MS) {
        const std::int64_t step = std::min(CLOCK_STEP_MS, ms - done);
        command({{"cmd", "advance"}, {"ms", step}}, step);
    }
}

void SoakPlayer::settle(int maxMs, bool lead) {
    for (int waited = 0; waited < maxMs; waited += static_cast<int>(CLOCK_STEP_MS)) {
        const auto step = std::min<std::int64_t>(CLOCK_STEP_MS, maxMs - waited);
        if (command({{"cmd", "settle"}, {"max_ms", step}}, lead ? step : 0).value("settled", false)) {
            return;
        }
    }
}

void SoakPlayer::startGame() {
    game_ = std::make_unique<e2e::ControlSession>(
        options_.game,
        std::vector<std::string>{"--storage-dir", storage_.string(), "--server", server_->baseUrl(), "--lang", "en"});
    // A new process's device clock starts at the real time; the soak's own time carries on from it,
    // from no earlier than the server's (which a command's lead may have left ahead).
    simNow_ = std::max(simNow_, server_->now());
    const json first = game_->send({{"cmd", "state"}}, 60'000);
    offset_ = simNow_ - first.at("time").get<std::int64_t>();
    failuresSeen_ = 0;
    ++figures_.starts;
    note("start");
    // The game's clock starts from the server's time in the login answer: while a login may be
    // under way the server must not run ahead, or the game's clock would stay ahead of it for the
    // whole session and the server would refuse what the game worked out (a cat's will to play).
    settle(5'000, false);
    enterLobby();
}

void SoakPlayer::enterLobby() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const json st = state();
        if (st.at("message").value("shown", false)) {
            answerMessage(st);
            settle(3'000, false);
            continue;
        }
        if (st.value("page", "") != "uiMainMenu") {
            return;
        }
        if (st.at("session").value("loggedIn", false) || st.value("loadingIndex", 0) >= 5) {
            command({{"cmd", "click"}, {"path", "uiMainMenu/UiMainMenu/_btnStart"}}, 0);
        }
        settle(5'000, false);
    }
    problem("the title screen did not lead to the lobby");
}

void SoakPlayer::quitGame() {
    if (!game_) {
        return;
    }
    command({{"cmd", "quit"}}, 0);
    const int code = game_->finish(30'000);
    if (code != 0) {
        problem("the game ended with " + std::to_string(code) + ":\n" + game_->log());
    }
    game_.reset();
    note("quit");
}

bool SoakPlayer::answerMessage(const json& st, bool decline) {
    const json& message = st.at("message");
    const std::string title = message.value("title", "");
    const std::string text = message.value("text", "");
    const std::string key = title + " | " + text;
    if (key != lastMessage_) {
        ++figures_.messages[key];
        if (!options_.allowedMessage(title, text)) {
            problem("unexpected message: " + key);
        }
    }
    lastMessage_ = key;
    std::vector<std::string> buttons = pressable(game_->tree("uiMessage"), "uiMessage");
    std::erase_if(buttons, [](const std::string& b) { return b.find("_btnMessage") == std::string::npos; });
    if (buttons.empty()) {
        // A notice without buttons goes by itself; one that stays keeps the player from playing.
        if (++silentMessageChecks_ > 10) {
            problem("a message without a button stays: " + title + " | " + text);
            silentMessageChecks_ = 0;
            command({{"cmd", "key"}, {"name", "Escape"}}, 0);
        }
        return false;
    }
    silentMessageChecks_ = 0;
    // Questions are mostly answered yes (the last button): the player means what they pressed.
    // Linking a social account would leave the game for a sign-in: the guest always declines.
    std::sort(buttons.begin(), buttons.end());
    const int last = static_cast<int>(buttons.size()) - 1;
    std::string press = buttons[static_cast<std::size_t>(randomInt(0, 9) < 7 ? last : randomInt(0, last))];
    if (title == "Link Facebook" || decline) {
        press = buttons.front();
    }
    note("message \"" + title + "\" -> " + press);
    command({{"cmd", "click"}, {"path", press}}, 0);
    return true;
}

std::vector<std::string> SoakPlayer::pressable(const json& tree, const std::string& under) const {
    // The innermost objects a press can land on, named as the control protocol names them.
    std::vector<std::string> out;
    std::function<bool(const json&, const std::string&)> walk = [&](const json& node, const std::string& path) {
        if (!node.value("visible", false)) {
            return false;
        }
        bool inner = false;
        if (node.contains("children")) {
            const json& children = node.at("children");
            for (std::size_t i = 0; i < children.size(); ++i) {
                const std::string name = children[i].value("name", "");
                const std::string childPath =
                    (path.empty() ? "" : path + "/") + (name.empty() ? "#" + std::to_string(i) : name);
                inner = walk(children[i], childPath) || inner;
            }
        }
        const bool input = node.value("input", false);
        if (input && !inner && !path.empty()) {
            const bool never = std::any_of(NEVER_PRESSED.begin(), NEVER_PRESSED.end(),
                                           [&](const std::string& n) { return path.find(n) != std::string::npos; });
            if (!never) {
                out.push_back(path);
            }
        }
        return input;
    };
    walk(tree, under);
    return out;
}

void SoakPlayer::act() {
    const json st = state();
    const int failures = st.at("session").value("failures", 0);
    if (failures > failuresSeen_) {
        problem("a request failed and the session ended: " + st.at("session").at("lastFailure").dump() +
                "\nthe game's log:\n" + tail(game_->log(), 15) + "the server's log:\n" + tail(server_->log(), 15));
        failuresSeen_ = failures;
    }
    if (st.at("message").value("shown", false)) {
        answerMessage(st);
        advance(randomInt(200, 1'500));
        return;
    }
    lastMessage_.clear();
    if (st.value("page", "") == "uiMainMenu") {
        enterLobby();
        return;
    }
    if (st.contains("catContent") && st.at("catContent").value("editing", false)) {
        static const std::vector<std::string> names = {"Mochi", "Tofu", "Miso", "Yuzu", "Kiwi"};
        command({{"cmd", "type"}, {"text", names[static_cast<std::size_t>(randomInt(0, 4))]}}, 0);
        command({{"cmd", "key"}, {"name", "Return"}}, 0);
        return;
    }
    const std::string page = st.value("page", "");
    pressesOnPage_ = page == lastPage_ ? pressesOnPage_ + 1 : 0;
    lastPage_ = page;
    // Under the backdrop of a pop-up nothing can be pressed; presses go to what lies above it.
    const json tree = game_->tree();
    json top = tree;
    // Screens a later one covers: their presses are made seldom (a screen left visible under the
    // page would otherwise take them), and one that lands on the cover is tried again elsewhere.
    std::vector<std::string> under;
    if (tree.contains("children")) {
        // The bars (navigation, coins, the cat's strip) lie above every page; the page is the last
        // other screen.
        static const std::vector<std::string> bars = {"uiMenu", "uiPlayerCoin", "uiCatAbality", "uiLoading",
                                                      "uiAdBanner"};
        const json& children = tree.at("children");
        std::size_t from = 0;
        std::size_t last = children.size();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::string name = children[i].value("name", "");
            if (name == "mcBlack") {
                from = i + 1;
            } else if (std::find(bars.begin(), bars.end(), name) == bars.end() && children[i].value("visible", false)) {
                last = i;
            }
        }
        json above = json::array();
        for (std::size_t i = from; i < children.size(); ++i) {
            const std::string name = children[i].value("name", "");
            above.push_back(children[i]);
            if (i < last && std::find(bars.begin(), bars.end(), name) == bars.end()) {
                under.push_back(name);
            }
        }
        top["children"] = above;
    }
    std::vector<std::string> candidates = pressable(top, "");
    // Named by index, a child of the main container under the backdrop would be misnamed.
    std::erase_if(candidates, [](const std::string& c) { return c.rfind('#', 0) == 0; });
    // A press that a screen above covers lands on that screen, as a player's would; the soak then
    // looks for another press among the rest, a few times.
    for (int attempt = 0; attempt < 6 && !candidates.empty(); ++attempt) {
        // Objects drawn from many pressable pieces count once: each piece gets a share.
        std::map<std::string, int> pieces;
        for (const auto& c : candidates) {
            ++pieces[objectOf(c)];
        }
        std::vector<double> weights;
        for (const auto& c : candidates) {
            const std::string object = objectOf(c);
            const bool figure = has(c, "mainRole");
            const bool covered = std::find(under.begin(), under.end(), c.substr(0, c.find('/'))) != under.end();
            weights.push_back(weightOf(c, page, pressesOnPage_) /
                              (figure ? pieces[object] : std::sqrt(pieces[object])) * (covered ? 0.15 : 1.0));
        }
        const std::size_t pick = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_);
        const std::string press = candidates[pick];
        note(page + ": " + press);
        const json hit = command({{"cmd", "click"}, {"path", press}}, 100);
        if (hit.value("ok", false)) {
            ++figures_.actions;
            ++figures_.pages[page];
            ++figures_.presses[press];
            break;
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (candidates.empty()) {
        advance(1'000);
        return;
    }
    // Most presses are followed by a look at what they did; some by a wait for the cat, a few by
    // a longer absence in which videos end and litter is laid.
    const int roll = randomInt(0, 99);
    if (roll < 80) {
        advance(randomInt(300, 2'500));
    } else if (roll < 96) {
        advance(randomInt(5'000, 40'000));
    } else {
        // The server is told the new time before the jump's tick can send anything.
        const std::int64_t ms = randomInt(10, 90) * 60'000;
        command({{"cmd", "jump"}, {"ms", ms}}, ms);
        advance(500);
    }
}

void SoakPlayer::hide(std::int64_t ms) {
    note("hidden for " + std::to_string(ms / 60'000) + " min");
    command({{"cmd", "deactivate"}}, 0);
    advance(1'000);
    command({{"cmd", "jump"}, {"ms", ms}}, ms);
    command({{"cmd", "activate"}}, 0);
    settle(3'000);
}

void SoakPlayer::visit(int actions) {
    for (int i = 0; i < actions; ++i) {
        act();
    }
}

bool SoakPlayer::toLobby() {
    // The way back a player takes: Escape (the bar's back) first, its button when Escape left the
    // page as it was; a question on the way is declined, since the player is leaving.
    std::string before;
    for (int step = 0; step < 16; ++step) {
        const json st = state();
        if (st.at("message").value("shown", false)) {
            answerMessage(st, true);
            advance(500);
            continue;
        }
        const std::string page = st.value("page", "");
        if (page == "Lobby") {
            return true;
        }
        if (page == "uiMainMenu") {
            enterLobby();
            continue;
        }
        lastPage_ = page;
        if (page == before) {
            command({{"cmd", "click"}, {"path", "uiMenu/UiMenu/_btnBack"}}, 0);
            before.clear();
        } else {
            command({{"cmd", "key"}, {"name", "Escape"}}, 0);
            before = page;
        }
        advance(800);
    }
    return false;
}

long SoakPlayer::tourRssKb() {
    // Each day ends with the same round, so the memory read after it is that of a game that has
    // shown every kind of screen and each of the player's rooms, whatever the day's presses were.
    if (!toLobby()) {
        problem("neither the back button nor Escape led from " + lastPage_ + " to the lobby");
        return rssKb("VmRSS");
    }
    // Every page of every list, so pictures first shown late in the run are in the first day's
    // figure too: what is left to grow is the account itself, or a leak.
    const auto pageThrough = [this] {
        for (int page = 0; page < 8; ++page) {
            command({{"cmd", "key"}, {"name", "Right"}}, 0);
            advance(400);
        }
    };
    for (const char* button : {"_btnStorage", "_btnShop"}) {
        for (const char* type : {"_btnTypeFood", "_btnTypeToy", "_btnTypeFilm", "_btnTypeCube"}) {
            command({{"cmd", "click"}, {"path", std::string("uiMenu/UiMenu/_mcBack/") + button}}, 0);
            settle(3'000);
            command({{"cmd", "click"}, {"path", std::string("uiGoodsMenu/UiGoodsMenu/") + type}}, 0);
            settle(3'000);
            pageThrough();
            toLobby();
        }
    }
    for (const char* button : {"_btnAlbum", "_btnFriends", "_btnCompose"}) {
        command({{"cmd", "click"}, {"path", std::string("uiMenu/UiMenu/_mcBack/") + button}}, 0);
        settle(3'000);
        pageThrough();
        toLobby();
    }
    const json tiles = state().at("lobby").at("tiles");
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].value("kind", "") == "room") {
            const json hit =
                command({{"cmd", "click"}, {"path", "uiLobby/UiLobby/_mcContent/tile" + std::to_string(i)}}, 0);
            if (hit.value("ok", false)) {
                settle(3'000);
                advance(2'000);
                toLobby();
            }
        }
    }
    // Screens are made on their first use and kept for the run: a part of the state with more than
    // its "shown" is a screen that exists.
    int made = 0;
    for (const auto& [key, part] : state().items()) {
        made += part.is_object() && part.contains("shown") && part.size() > 1 ? 1 : 0;
    }
    figures_.screensMadeByDay.push_back(made);
    figures_.rssAnonKbByDay.push_back(rssKb("RssAnon"));
    figures_.rssFileKbByDay.push_back(rssKb("RssFile"));
    return rssKb("VmRSS");
}

long SoakPlayer::rssKb(const char* field) const {
    std::istringstream status(readAll("/proc/" + std::to_string(game_->pid()) + "/status"));
    const std::string name = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name, 0) == 0) {
            return std::stol(line.substr(name.size()));
        }
    }
    return -1;
}

std::string SoakPlayer::guestId() const {
    const std::string scrambled = readAll(storage_ / "save" / "BaseSetting.dat");
    const auto plain = util::TulaString::tryDecode(scrambled, util::TulaString::dataKey());
    if (!plain) {
        throw std::runtime_error("the settings file does not unscramble");
    }
    pugi::xml_document doc;
    doc.load_string(plain->c_str());
    const pugi::xml_node id = doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "guestId"; });
    return id.child_value();
}

AccountSnapshot SoakPlayer::serverSnapshot() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(30, 0);
    const httplib::Params form = {
        {"act", "login"},      {"os", "android"},     {"fbid", guestId()}, {"fullname", "Me"},     {"firstname", "Me"},
        {"lastname", "Me"},    {"email", "guest"},    {"gender", "guest"}, {"gameLanguage", "en"}, {"locale", "guest"},
        {"location", "guest"}, {"birthday", "guest"}, {"gameCoin", "0"},   {"kirakira", "0"},      {"bindingMode", ""},
        {"bindingId", ""},     {"version", "1.0.0"},  {"lang", "en"}};
    const auto result = client.Post("/data/member.php", form);
    if (!result || result->status != 200) {
        throw std::runtime_error("the soak's own login was not answered");
    }
    return AccountSnapshot::fromLoginXml(percentDecoded(result->body));
}

void SoakPlayer::checkAgainstServer(const std::string& when, std::int64_t restartAt) {
    ++figures_.checks;
    // The player puts the game away and the system ends it later, as a phone does with a game in
    // the background: the game hears it go into the background, and nothing more.
    command({{"cmd", "deactivate"}}, 0);
    advance(1'000);
    settle(3'000);
    const json st = state();
    if (st.at("session").value("failures", 0) > failuresSeen_) {
        problem("a request failed and the session ended: " + st.at("session").at("lastFailure").dump() +
                "\nthe game's log:\n" + tail(game_->log(), 15) + "the server's log:\n" + tail(server_->log(), 15));
    }
    const AccountSnapshot shown = AccountSnapshot::fromModel(st.at("model"));
    const std::string gameLog = tail(game_->log(), 30);
    quitGame();
    const AccountSnapshot kept = serverSnapshot();
    AccountSnapshot before = shown;
    figures_.stoppedVideos += before.acceptStoppedVideos(kept);
    if (!(before == kept)) {
        problem("after " + when + " the server holds other than the game showed:\n" +
                AccountSnapshot::differences(before, kept, "game", "server") + "the game's log:\n" + gameLog +
                "the server's log:\n" + tail(server_->log(), 30));
    }
    simNow_ = std::max(simNow_, restartAt);
    startGame();
    const AccountSnapshot after = AccountSnapshot::fromModel(state().at("model"));
    if (!(after == kept)) {
        problem("after " + when + " the restarted game shows other than the server holds:\n" +
                AccountSnapshot::differences(after, kept, "game", "server"));
    }
    figures_.last = after;
}

void SoakPlayer::run() {
    const auto began = std::chrono::steady_clock::now();
    startGame();
    for (int day = 0; day < options_.days; ++day) {
        const std::int64_t dayStart = simNow_;
        for (int v = 0; v < options_.visitsPerDay; ++v) {
            if (v > 0) {
                hide(static_cast<std::int64_t>(randomInt(90, 300)) * 60'000);
                // Now and then the system ends the hidden game and the player starts it again.
                if (randomInt(0, 3) == 0 && options_.restarts) {
                    checkAgainstServer("a restart in the day", 0);
                }
            }
            try {
                // A new player plays the first day long; the game kept open then has made its
                // screens and figures before its memory is first read.
                visit(day == 0 ? options_.actionsPerVisit * options_.firstDayFactor : options_.actionsPerVisit);
            } catch (const std::exception& e) {
                problem(std::string("the game stopped answering: ") + e.what());
                game_.reset();
                startGame();
            }
        }
        figures_.rssKbByDay.push_back(tourRssKb());
        // The night: the game is quit, the next morning it starts over the same storage; a player
        // who never quits leaves it in the background overnight.
        const std::int64_t morning = dayStart + 24LL * 3'600'000 + randomInt(7 * 60, 10 * 60) * 60'000LL;
        if (options_.restarts) {
            checkAgainstServer("the night", morning);
        } else {
            hide(std::max<std::int64_t>(60'000, morning - simNow_));
        }
        if (!server_->alive()) {
            problem("the server ended:\n" + server_->log());
            return;
        }
    }
    if (!options_.restarts) {
        checkAgainstServer("the last day", 0);
    }
    quitGame();
    figures_.simulatedMs = simNow_ - firstMs_;
    figures_.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

} // namespace soak
