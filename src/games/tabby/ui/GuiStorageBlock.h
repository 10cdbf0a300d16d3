#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace platform {
class Bitmap;
class DisplayObject;
class MovieClip;
} // namespace platform

namespace util {
class TulaPage;
}

namespace tabby {

class BaseItemGoods;
class PageState;

// GuiStorageBlock: the list of blocks an empty room can start its cat from: first every block
// the player owns, one tile per unit, then the blocks for sale with their prices. OK places an
// owned block, Buy pays for another and places it at once.
class GuiStorageBlock : public platform::Sprite {
public:
    // Tiles a page shows, and the width of a page.
    static constexpr int pageMax = 8;
    static constexpr float PAGE_WIDTH = 850;
    static constexpr float HOME_X = 140;
    static constexpr float HOME_Y = 445;
    static constexpr float TILE_SPACING = PAGE_WIDTH / pageMax;

    GuiStorageBlock();
    ~GuiStorageBlock() override;
    const char* className() const override { return "GuiStorageBlock"; }

    // Builds the list and shows the screen over the room; with no tile at all nothing shows.
    void openGui();
    // Chooses tile `index` and shows its block.
    void showDetail(int index);
    // The OK and Buy buttons.
    void clickOK();
    void clickBuy();

    const std::vector<std::shared_ptr<BaseItemGoods>>& info() const { return arryInfo; }
    int chosen() const { return infoIndex; }
    int pages() const { return maxPage; }
    util::TulaPage* page() const { return tulaPage_.get(); }
    const std::shared_ptr<PageState>& pageDots() const { return pageState_; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    // Its part of the headless `state` answer: the tiles, the chosen one and the buttons shown.
    void writeState(nlohmann::json& out) const;

private:
    void buildList();
    void addTile(const std::shared_ptr<BaseItemGoods>& goods, bool owned);
    void updateArrows();
    void releaseList();
    void answerPrice(int choice);
    void closeToRoom();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcContent_;
    std::shared_ptr<platform::DisplayObject> mcSelect_;
    std::shared_ptr<platform::Sprite> mcPicDemo_;
    std::shared_ptr<platform::MovieClip> mcName_;
    std::shared_ptr<platform::MovieClip> btnOK_;
    std::shared_ptr<platform::MovieClip> btnBuy_;
    std::shared_ptr<platform::DisplayObject> btnArrowLeft_;
    std::shared_ptr<platform::DisplayObject> btnArrowRight_;
    std::shared_ptr<platform::Sprite> mcPagePoint_;
    std::shared_ptr<PageState> pageState_;
    std::unique_ptr<util::TulaPage> tulaPage_;
    std::shared_ptr<platform::DisplayObject> hitArea_;

    std::vector<std::shared_ptr<BaseItemGoods>> arryInfo;
    std::vector<std::shared_ptr<platform::Sprite>> arraySprCube;
    int infoIndex = 0;
    std::shared_ptr<BaseItemGoods> tradeCubeNow;
    int maxPage = 0;
    std::shared_ptr<platform::Bitmap> demoBmp;
};

} // namespace tabby
