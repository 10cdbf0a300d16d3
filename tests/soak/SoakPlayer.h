#pragma once

#include "AccountSnapshot.h"
#include "ControlSession.h"
#include "ServerProcess.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace soak {

// SoakPlayer: one player's days with the real game against the real server. Each day the game is
// started over the same storage folder, visited several times (hidden in between while hours go by
// on both clocks), played with random but sensible presses on whatever screen is shown, and quit at
// night; sometimes it is quit and started again in the middle of a day. Everything that went wrong
// is collected as a problem instead of stopping the run, so one run tells all it found.
class SoakPlayer {
public:
    struct Options {
        std::filesystem::path game;
        std::filesystem::path server;
        std::filesystem::path folder; // the player's storage and the server's database live under it
        std::string appDir;
        int days = 7;
        int visitsPerDay = 4;
        int actionsPerVisit = 60;
        std::uint32_t seed = 1;
        // Off: the game is started once and kept, hidden between visits and overnight, for as long
        // as the run lasts (how its memory is watched); compared with the server only at the end.
        bool restarts = true;
        // The first day's visits are this many times as long.
        int firstDayFactor = 1;
        // A message box whose title and text this does not accept is a problem.
        std::function<bool(const std::string& title, const std::string& text)> allowedMessage;
    };

    // What a run measured.
    struct Figures {
        std::vector<long> rssKbByDay;      // the game's VmRSS at the end of each day, before it quits
        std::vector<long> rssAnonKbByDay;  // of which its own memory (RssAnon)
        std::vector<int> screensMadeByDay; // screens made so far (each is made once, on first use)
        std::vector<long> rssFileKbByDay;  // and pages of files it maps (RssFile: libraries, packages)
        int starts = 0;
        int actions = 0;
        int checks = 0;                      // model comparisons with the server
        int stoppedVideos = 0;               // TVs shown empty after a stop, which the server still played
        std::map<std::string, int> messages; // title | text -> times shown
        std::map<std::string, int> pages;    // page -> actions taken on it
        std::map<std::string, int> presses;  // path pressed -> times
        std::int64_t simulatedMs = 0;
        double realSeconds = 0;
        AccountSnapshot last;
    };

    explicit SoakPlayer(Options options);
    ~SoakPlayer();

    void run();
    const std::vector<std::string>& problems() const { return problems_; }
    const Figures& figures() const { return figures_; }
    // The presses of the run, one per line, with the simulated time: what a failure is reproduced from.
    const std::vector<std::string>& journal() const { return journal_; }

private:
    void startGame();
    void quitGame();
    void enterLobby();
    void visit(int actions);
    void act();
    // Answers the message box shown (mostly yes, or the first button when declining).
    bool answerMessage(const nlohmann::json& state, bool decline = false);
    void hide(std::int64_t ms);
    // Quits the game, compares what it showed with what the server gives a fresh login, and starts
    // it again (not before restartAt), comparing once more.
    void checkAgainstServer(const std::string& when, std::int64_t restartAt);
    AccountSnapshot serverSnapshot();
    std::vector<std::string> pressable(const nlohmann::json& tree, const std::string& under) const;
    nlohmann::json command(const nlohmann::json& cmd, std::int64_t leadMs);
    nlohmann::json state();
    void advance(std::int64_t ms);
    // lead: the server may run up to maxMs ahead meanwhile (never while a login may be under way).
    void settle(int maxMs, bool lead = true);
    void problem(const std::string& what);
    void note(const std::string& line);
    // A figure of /proc/PID/status in kB (VmRSS, RssAnon, RssFile); -1 when missing.
    long rssKb(const char* field) const;
    // Back to the lobby (messages answered on the way); false when it could not be reached.
    bool toLobby();
    // A round of every screen and room, then the game's VmRSS.
    long tourRssKb();
    std::string guestId() const;
    int randomInt(int lo, int hi);

    Options options_;
    std::mt19937 random_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<e2e::ControlSession> game_;
    std::filesystem::path storage_;
    std::int64_t simNow_ = 0;
    std::int64_t firstMs_ = 0;
    std::int64_t offset_ = 0;
    int failuresSeen_ = 0;
    std::string lastPage_;
    std::string lastMessage_; // the message being answered, counted once however long it shows
    int silentMessageChecks_ = 0;
    int pressesOnPage_ = 0;
    std::vector<std::string> problems_;
    std::vector<std::string> journal_;
    Figures figures_;
};

} // namespace soak
