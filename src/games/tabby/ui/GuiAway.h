#pragma once

#include "games/tabby/dao/RoomAway.h"
#include "platform/display/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// GuiAway: "while you were away", a short page per room that tells what the login's catch-up
// did while the player was away (a meal, litter, a finished video, visitors' gifts, the moods
// now), shown over the first own room after a login of an hour's absence or more.
class GuiAway : public platform::Sprite {
public:
    static constexpr std::int64_t MIN_AWAY_MS = 60LL * 60 * 1000;
    static constexpr int ROWS = 5;

    // One line of a page: the icon's frame label ("food", "litter", "tv", "gift", "hungry",
    // "play", "heart") and the text.
    struct Line {
        std::string icon;
        std::string text;
    };

    GuiAway();
    ~GuiAway() override;
    const char* className() const override { return "GuiAway"; }

    // Called as an own room opens: the first time after a login whose absence was MIN_AWAY_MS or
    // more and left something to tell, makes the page if needed and opens it; true when it did.
    static bool openAfterLogin();
    // The rooms worth a page, in room order.
    static std::vector<const RoomAway*> pagesOf(const std::vector<RoomAway>& rooms);
    // What a room's page says, from its record alone.
    static std::vector<Line> linesOf(const RoomAway& away);
    // The absence as the page writes it ("5h 12min", "2d 3h").
    static std::string durationText(std::int64_t ms);

    // Shows the first of these pages over everything on the pop-up stack.
    void openGui(std::vector<const RoomAway*> pages);
    // Next page, or play on from the last.
    void next();
    // Play on at once, whatever page shows.
    void skip();
    bool isShown() const;
    int pageIndex() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    platform::MovieClip& btnNext() const { return *btnNext_; }
    platform::MovieClip& btnSkip() const { return *btnSkip_; }
    // Its part of the headless `state` answer: shown, the page and pages, its room and texts.
    void writeState(nlohmann::json& out) const;

private:
    void showPage();
    void close();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::TextField> txtTitle_, txtAway_, txtRoom_, txtPage_;
    std::array<std::shared_ptr<platform::MovieClip>, ROWS> icons_;
    std::array<std::shared_ptr<platform::TextField>, ROWS> lines_;
    std::shared_ptr<platform::MovieClip> btnNext_, btnSkip_;
    std::shared_ptr<platform::TextField> txtNext_, txtSkip_;
    std::vector<RoomAway> pages_;
    int page_ = 0;
    // The login (its instant) whose page was already offered, so it comes once.
    static inline std::int64_t offeredFor_ = 0;
};

} // namespace tabby
