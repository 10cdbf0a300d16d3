/*
 * Tells the player, in a pop-up with one page per eventful room, what happened during an absence.
 * openAfterLogin decides once per login whether there is anything to show, picks the rooms with
 * pagesOf and hands them to openGui, which copies the records and shows the first page. showPage
 * turns a record into icon and text rows through linesOf; next() and skip() move on or close. The
 * records come from the static data of RoomAway, while the shared page object sits in
 * Global::uiAway and is reused.
 */
#include "games/tabby/ui/GuiAway.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/RoomAway.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

constexpr const char* SCREEN = "GuiAway";
// Will to play from which a cat is said to want to play.
constexpr int PLAYFUL_FROM = 50;

// Falls back to the bare id when the goods are unknown or have no name, so the sentence built from
// it is not left with a gap.
std::string goodsName(const std::string& type, const std::string& id) {
    const auto goods = BaseItemGoods::getItemById(type, id);
    return goods && !goods->name.empty() ? goods->name : id;
}

// Puts the values into a text template in a fixed order: name, number, then id. The id slot also
// carries other text, such as a goods name or the second part of a duration.
std::string filled(std::string text, const std::string& name, int num, const std::string& id = {}) {
    text = AllTag::fill(std::move(text), "#name#", name);
    text = AllTag::fill(std::move(text), "#num#", std::to_string(num));
    return AllTag::fill(std::move(text), "#id#", id);
}

std::shared_ptr<platform::MovieClip> button(platform::MovieClip& asset, const char* name) {
    auto found = ScreenKit::part<platform::MovieClip>(asset, name, SCREEN);
    // With its children shut off from the mouse, a press on the label counts for the button
    // itself.
    found->setMouseChildren(false);
    return found;
}

} // namespace

GuiAway::GuiAway() {
    setName("uiAway");
    UiPackage::ensure("UiAway", "Away.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiAway");
    addChild(asset_);
    txtTitle_ = ScreenKit::part<platform::TextField>(*asset_, "_txtTitle", SCREEN);
    txtAway_ = ScreenKit::part<platform::TextField>(*asset_, "_txtAway", SCREEN);
    txtRoom_ = ScreenKit::part<platform::TextField>(*asset_, "_txtRoom", SCREEN);
    txtPage_ = ScreenKit::part<platform::TextField>(*asset_, "_txtPage", SCREEN);
    for (int i = 0; i < ROWS; ++i) {
        const std::string n = std::to_string(i);
        icons_[i] = ScreenKit::part<platform::MovieClip>(*asset_, "_mcIcon" + n, SCREEN);
        lines_[i] = ScreenKit::part<platform::TextField>(*asset_, "_txtLine" + n, SCREEN);
    }
    btnNext_ = button(*asset_, "_btnNext");
    btnSkip_ = button(*asset_, "_btnSkip");
    txtNext_ = ScreenKit::part<platform::TextField>(*btnNext_, "_txtLabel", SCREEN);
    txtSkip_ = ScreenKit::part<platform::TextField>(*btnSkip_, "_txtLabel", SCREEN);
    // The listeners capture this directly, because weak_from_this() is still empty while the
    // constructor runs. They must therefore not fire after the page is gone.
    btnNext_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { next(); });
    btnSkip_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { skip(); });
}

GuiAway::~GuiAway() = default;

bool GuiAway::openAfterLogin() {
    // An awayTo of 0 means there is no absence to report; a value equal to offeredFor_ means this
    // login was already handled.
    if (RoomAway::awayTo == 0 || offeredFor_ == RoomAway::awayTo) {
        return false;
    }
    // Marked before the checks below, so a login that was too short or uneventful is not examined
    // again when another room opens.
    offeredFor_ = RoomAway::awayTo;
    // The limit is 3,600,000 ms, and an absence of exactly one hour passes.
    if (RoomAway::awayMs() < MIN_AWAY_MS) {
        return false;
    }
    auto pages = pagesOf(RoomAway::arryAway);
    if (pages.empty()) {
        return false;
    }
    if (!Global::uiAway) {
        Global::uiAway = std::make_shared<GuiAway>();
    }
    Global::uiAway->openGui(std::move(pages));
    return true;
}

// The pointers returned point into rooms, so they hold only while that vector lives and is not
// changed. openGui copies the records for this reason.
std::vector<const RoomAway*> GuiAway::pagesOf(const std::vector<RoomAway>& rooms) {
    std::vector<const RoomAway*> pages;
    for (const auto& room : rooms) {
        if (room.eventful()) {
            pages.push_back(&room);
        }
    }
    return pages;
}

// Builds the lines in a fixed order: food, litter, video, gifts, mood. Each of the first four
// appears at most once and the mood branch adds one line, so the result never exceeds the five
// ROWS of the page.
std::vector<GuiAway::Line> GuiAway::linesOf(const RoomAway& away) {
    std::vector<Line> out;
    const std::string cat = away.catName.empty() ? AllTag::AwayYourCat : away.catName;
    if (!away.foodEaten.empty()) {
        out.push_back({"food", filled(AllTag::AwayAte, cat, 0, goodsName("F", away.foodEaten))});
    }
    if (away.littersLaid > 0) {
        out.push_back(
            {"litter", filled(away.toiletFull ? AllTag::AwayLitterFull : AllTag::AwayLitter, cat, away.littersLaid)});
    }
    if (!away.videoEnded.empty()) {
        out.push_back({"tv", filled(AllTag::AwayVideo, cat, 0, goodsName("V", away.videoEnded))});
    }
    if (!away.gifts.empty()) {
        out.push_back({"gift", filled(AllTag::AwayGifts, cat, static_cast<int>(away.gifts.size()))});
    }
    // The mood needs a cat in the record. Hunger is tested first and hides playfulness: a cat that
    // is not hungry gives "play" at a will of 50 and "heart" at 49.
    if (away.catSerial != 0) {
        if (away.nowFullship <= BaseParameters::FullshipEatting) {
            out.push_back({"hungry", filled(AllTag::AwayHungry, cat, away.nowFullship)});
        } else if (away.nowInteractWill >= PLAYFUL_FROM) {
            out.push_back({"play", filled(AllTag::AwayPlayful, cat, away.nowInteractWill)});
        } else {
            out.push_back({"heart", filled(AllTag::AwayContent, cat, away.nowFullship)});
        }
    }
    return out;
}

// Rounds down to whole minutes: 18,720,000 ms are 312 minutes, giving 5 hours and 12 minutes. From
// 24 hours on the minutes are dropped, so 51 hours become 2 days and 3 hours.
std::string GuiAway::durationText(std::int64_t ms) {
    const std::int64_t minutes = ms / 60'000;
    const std::int64_t hours = minutes / 60;
    if (hours >= 24) {
        return filled(AllTag::AwayDaysHours, "", static_cast<int>(hours / 24), std::to_string(hours % 24));
    }
    return filled(AllTag::AwayHoursMinutes, "", static_cast<int>(hours), std::to_string(minutes % 60));
}

void GuiAway::openGui(std::vector<const RoomAway*> pages) {
    // The page keeps its own copies: a logout clears the records while the page may still show.
    pages_.clear();
    for (const RoomAway* page : pages) {
        pages_.push_back(*page);
    }
    // The page object is reused, so the index goes back to the first page before showPage reads
    // it.
    page_ = 0;
    ScreenKit::placeArt(*this);
    const std::string face = TulaEmbedFonts::catNameFontOf(Global::lang);
    for (const auto& field : {txtTitle_, txtRoom_, txtPage_, txtNext_, txtSkip_}) {
        TulaEmbedFonts::setFontEmbed(*field, face);
    }
    txtTitle_->setText(AllTag::AwayTitle);
    txtAway_->setText(AllTag::fill(AllTag::AwayTime, "#name#", durationText(RoomAway::awayMs())));
    txtSkip_->setText(AllTag::AwaySkip);
    showPage();
    PopUp::open(shared_from_this(), false);
}

void GuiAway::showPage() {
    if (pages_.empty()) {
        return;
    }
    const RoomAway& away = pages_[static_cast<std::size_t>(page_)];
    const std::string cat = away.catName.empty() ? AllTag::AwayYourCat : away.catName;
    txtRoom_->setText(filled(AllTag::AwayRoom, cat, away.room));
    const auto lines = linesOf(away);
    // Goes through all the rows, not just the used ones, so that lines left from a longer page are
    // blanked and their icons hidden.
    for (int i = 0; i < ROWS; ++i) {
        const bool used = i < static_cast<int>(lines.size());
        icons_[i]->setVisible(used);
        lines_[i]->setText(used ? lines[i].text : "");
        if (used) {
            // The line's icon string doubles as the frame label of the icon clip, so the names in
            // linesOf must match the labels in the art.
            icons_[i]->gotoAndStop(lines[i].icon);
        }
    }
    // On the first of three pages the counter reads "1 / 3" and skip is offered. A single page
    // counts as the last at once: no counter, no skip button, and the closing label on the other
    // one.
    const bool last = page_ + 1 >= pageCount();
    txtPage_->setText(pageCount() > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pageCount()) : "");
    txtNext_->setText(last ? AllTag::AwayOk : AllTag::AwayNext);
    btnSkip_->setVisible(!last);
}

void GuiAway::next() {
    // On the last page the same button closes the pop-up. The test comes before page_ is raised,
    // which keeps the index inside pages_ for showPage.
    if (page_ + 1 >= pageCount()) {
        close();
        return;
    }
    util::TulaSound::addSound(PopUp::CLICK_SOUND);
    ++page_;
    showPage();
}

void GuiAway::skip() {
    close();
}

void GuiAway::close() {
    PopUp::close(shared_from_this());
}

bool GuiAway::isShown() const {
    return parent() != nullptr;
}

// Sets its keys one by one, so other keys already in out are kept. "page" counts from 0, unlike
// the counter on the screen.
void GuiAway::writeState(nlohmann::json& out) const {
    out["shown"] = isShown();
    out["page"] = page_;
    out["pages"] = pageCount();
    out["awayMs"] = RoomAway::awayMs();
    out["away"] = txtAway_->text();
    // Room 0 is reported as long as no page has been loaded, which also avoids indexing an empty
    // vector.
    out["room"] = pages_.empty() ? 0 : pages_[static_cast<std::size_t>(page_)].room;
    out["roomText"] = txtRoom_->text();
    nlohmann::json lines = nlohmann::json::array();
    for (int i = 0; i < ROWS; ++i) {
        // Visible icons mark the rows in use, so this reports the lines as drawn instead of
        // building them again from the record.
        if (icons_[i]->visible()) {
            lines.push_back({{"icon", icons_[i]->currentFrameLabel()}, {"text", lines_[i]->text()}});
        }
    }
    out["lines"] = lines;
    out["next"] = txtNext_->text();
    out["skip"] = btnSkip_->visible();
}

} // namespace tabby
