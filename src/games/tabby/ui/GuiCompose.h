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

class BaseCompose;
class BaseItemGoods;
class PageState;

// GuiCompose: every compose recipe as a tile with its product, what the player owns of it and
// of each ingredient, and a ready mark when the storage holds every ingredient; a ready tile
// asks and then makes exactly one product.
class GuiCompose : public platform::Sprite {
public:
    // The navigation bar's page name while the screen is shown.
    static constexpr const char* PAGE_NAME = "UiCompose";
    static constexpr float COLUMN_WIDTH = 440;
    static constexpr float ROW_HEIGHT = 210;
    static constexpr int TILES_PER_PAGE = 4;

    GuiCompose();
    ~GuiCompose() override;
    const char* className() const override { return "GuiCompose"; }

    // Builds the tiles and shows the screen over the others.
    void openGui();
    // Takes the tiles off and drops them; the back button calls it before closing the screen.
    void release();
    // A touch on tile `index`: a ready recipe asks for confirmation, others only click.
    void touchTile(int index);
    // The answer to the question: position 1 ("OK") composes one product.
    void answerCompose(int choice);

    // Its part of the headless `state` answer: the tiles with their counts and readiness.
    void writeState(nlohmann::json& out) const;

private:
    struct Tile {
        std::shared_ptr<BaseCompose> recipe;
        std::shared_ptr<BaseItemGoods> goods;
        std::shared_ptr<platform::Sprite> mc;
        std::vector<std::shared_ptr<platform::Sprite>> slots;
        bool ready = false;
    };

    void buildTiles();
    void drawCounts(Tile& tile);
    void drawPictures(Tile& tile);
    void pageChanged();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcList_;
    std::shared_ptr<platform::Sprite> hitArea_;
    std::shared_ptr<PageState> pageState_;
    std::unique_ptr<util::TulaPage> page_;
    std::vector<Tile> arryMcList;
    std::shared_ptr<BaseCompose> tradeInfoNow;
    int pageIndexNow = 0;
};

} // namespace tabby
