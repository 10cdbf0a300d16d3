#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform
namespace util {
class TulaPage;
}

namespace tabby {

class BaseCat;

// GuiAlbum: every cat kind of the catalogue as a card in a paged strip, found kinds with their
// picture and a badge while new, the others as a silhouette with their stars, and the tallies of
// kinds and stars found. A card opens the kind's page.
class GuiAlbum : public platform::Sprite {
public:
    // The navigation bar's page name while the album is shown.
    static constexpr const char* PAGE_NAME = "Album";
    static constexpr int CARDS_PER_PAGE = 12;
    static constexpr float PAGE_WIDTH = 873;
    // The list's window: a little wider than a page, as tall as three rows of cards.
    static constexpr float WINDOW_MARGIN = 8;
    static constexpr float WINDOW_HEIGHT = 442;
    static constexpr float CARD_WIDTH = 184;
    static constexpr float CARD_HEIGHT = 130;
    static constexpr float COLUMN_WIDTH = 230;
    static constexpr float ROW_HEIGHT = 140;

    GuiAlbum();
    ~GuiAlbum() override;
    const char* className() const override { return "GuiAlbum"; }

    // Shows the album over the others, redrawing every card when the language has changed.
    void openGui();
    // Redraws the card of the kind at that place in BaseCat::arryAlbumCats.
    void updateCat(int index);
    // Redraws the card of a kind by its id ("C0001"); nothing for a kind without a card.
    void updateCatById(const std::string& catId);
    // A click on card `index`: opens the kind's page and clears its new badge.
    void clickCard(int index);
    // Turns the strip a page (the arrows).
    void turnPage(int pages);

    // The language the cards were drawn in; logout sets it to "" so that every card is redrawn.
    std::string orgLanguage;

    // The tally panel (kinds found, stars owned), for the navigation bar's top place.
    const std::shared_ptr<platform::Sprite>& mcAlbumNum() const { return mcAlbumNum_; }

    // Its part of the headless `state` answer: the cards, tallies, pages and arrows.
    void writeState(nlohmann::json& out) const;

private:
    void buildCards();
    void writeTallies();
    // Lays the tally panel on the navigation bar (in the screen when there is no bar).
    void showTally();
    void pageChanged();
    void setNameFont(platform::TextField& field, float baseY);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcCats_;
    std::shared_ptr<platform::DisplayObject> mcGround_;
    std::shared_ptr<platform::DisplayObject> btnArrowLeft_;
    std::shared_ptr<platform::DisplayObject> btnArrowRight_;
    std::shared_ptr<platform::Sprite> mcAlbumNum_;
    // Where the tally panel is drawn in the screen.
    float tallyX_ = 0;
    float tallyY_ = 0;
    std::shared_ptr<platform::TextField> txtCount_;
    std::shared_ptr<platform::TextField> txtStar_;
    std::shared_ptr<platform::MovieClip> normalTemplate_;
    std::shared_ptr<platform::MovieClip> unknownTemplate_;
    // Where the templates draw the name; the Japanese font lifts it from there.
    float normalNameY_ = 0;
    float unknownNameY_ = 0;
    // The size of the name plates' lettering, which a long name shrinks from.
    float normalNameSize_ = 0;
    float unknownNameSize_ = 0;
    std::vector<std::shared_ptr<platform::Sprite>> cards_;
    std::unique_ptr<util::TulaPage> page_;
    int pageIndex_ = 0;
    bool built_ = false;
};

} // namespace tabby
