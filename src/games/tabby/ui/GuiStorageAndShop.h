#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class MovieClip;
class TextField;
} // namespace platform
namespace util {
class GraphicNumber;
class TulaPage;
} // namespace util

namespace tabby {

class BaseItemGoods;
class PageState;

// GuiStorageAndShop: the goods of one type as a sideways strip of tiles with the chosen one's
// picture, name and description. In storage mode it lists what the player owns and may sell; in
// use mode, opened over a room, every goods for sale, used at once when owned or bought and used.
class GuiStorageAndShop : public platform::Sprite {
public:
    static constexpr int MODE_STORAGE = 0;
    static constexpr int MODE_USE = 2;
    static constexpr int pageMax = 6;
    static constexpr float TILE_SPACING = 135;
    static constexpr float HOME_X = 185;
    static constexpr float HOME_Y = 450;
    // Six tiles 135 apart: a page turn lands on a tile border.
    static constexpr float PAGE_SIZE = 810;
    static constexpr float STRIP_WINDOW = 810;

    GuiStorageAndShop();
    ~GuiStorageAndShop() override;
    const char* className() const override { return "GuiStorageAndShop"; }

    // What the goods menu and the room call: makes the one screen when there is none yet and opens
    // it in `mode` for `type` (see openGui).
    static void open(int mode, const std::string& type);

    // Rebuilds the list for `mode` and `type` ("-1" keeps the type shown last) and shows the
    // screen when there is something to list; an empty storage shows its notice instead.
    void openGui(int mode, const std::string& type = "-1");
    // Rebuilds the list in the current mode and type, keeping the screen where it is.
    void updateListInfo();
    // A touch on tile `index` (ignored while the strip moves).
    void chooseTile(int index);
    // Chooses tile `index` and shows its goods.
    void showDetail(int index);
    void clickSell();
    void clickUse();
    void clickBuy();
    // Takes the screen off the pop-up stack (the back button).
    void closeGui();

    int nowState() const { return nowState_; }
    const std::string& goodsType() const { return goodsType_; }
    const std::vector<std::shared_ptr<BaseItemGoods>>& info() const { return arryInfo; }
    int chosen() const { return infoIndex; }
    int pages() const { return maxPage; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    util::TulaPage* page() const { return tulaPage_.get(); }
    // Its part of the headless `state` answer.
    void writeState(nlohmann::json& out) const;

private:
    void releaseList();
    void buildList();
    void addTile(const std::shared_ptr<BaseItemGoods>& goods);
    void refreshTileNumber(int index);
    void updateArrows();
    void showScreen();
    void showVideoDetail(const BaseItemGoods& goods);
    void showDemo(const BaseItemGoods& goods);
    void answerSell(int choice);
    void confirmUse(int choice);
    void showEmptyNotice();
    bool isFoodInBowl(const BaseItemGoods& goods) const;

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcContent_;
    std::shared_ptr<platform::MovieClip> mcSel_;
    std::shared_ptr<platform::MovieClip> btnArrowLeft_;
    std::shared_ptr<platform::MovieClip> btnArrowRight_;
    std::shared_ptr<platform::DisplayObject> mcBg_;
    std::shared_ptr<platform::MovieClip> mcStorageType_;
    std::shared_ptr<platform::Sprite> mcSellPrice_;
    std::shared_ptr<platform::MovieClip> mcShopType_;
    std::vector<std::shared_ptr<platform::MovieClip>> titles_;
    std::shared_ptr<platform::MovieClip> mcDescript_;
    std::shared_ptr<platform::TextField> txtName_;
    std::shared_ptr<platform::TextField> txtDescript_;
    std::shared_ptr<platform::MovieClip> mcDemo_;
    std::shared_ptr<platform::Sprite> mcDemoBmp_;
    std::shared_ptr<platform::DisplayObject> mcStageShadow_;
    std::shared_ptr<platform::MovieClip> mcVideoTime_;
    std::shared_ptr<platform::TextField> txtTime_;
    std::shared_ptr<platform::Sprite> mcAttrIconContent_;
    std::shared_ptr<platform::Sprite> mcAttrColor_;
    std::shared_ptr<platform::Sprite> mcIconTitle_;
    std::shared_ptr<platform::Sprite> mcIconList_;
    std::shared_ptr<platform::Sprite> mcPagePoint_;
    std::shared_ptr<platform::MovieClip> btnSell_;
    std::shared_ptr<platform::MovieClip> btnUse_;
    std::shared_ptr<platform::MovieClip> btnBuy_;
    std::shared_ptr<PageState> pageState_;
    std::unique_ptr<util::TulaPage> tulaPage_;
    std::shared_ptr<platform::DisplayObject> hitArea_;
    std::shared_ptr<util::GraphicNumber> sellPrice_;

    int nowState_ = MODE_STORAGE;
    std::string goodsType_ = "F";
    std::vector<std::shared_ptr<BaseItemGoods>> arryInfo;
    std::vector<std::shared_ptr<platform::Sprite>> arraySprCube;
    std::vector<std::shared_ptr<util::GraphicNumber>> arryTradeMoney;
    std::vector<std::shared_ptr<platform::DisplayObject>> priceIcons_;
    int infoIndex = 0;
    std::shared_ptr<BaseItemGoods> tradeGoodsNow;
    std::string tradeType;
    int maxPage = 0;
    std::shared_ptr<platform::DisplayObject> demoObj;
};

} // namespace tabby
