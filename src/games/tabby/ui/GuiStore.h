#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
} // namespace platform
namespace util {
class TulaPage;
} // namespace util

namespace tabby {

class BaseShopGoods;
class PageState;

// GuiStore: the coin exchange, where the player turns Kcoin into Gcoin by the rows of the
// exchange table, two columns of two rows a page. A player short of Kcoin may ask the server for
// more: there is no payment here, the server grants them while its operator allows it.
class GuiStore : public platform::Sprite {
public:
    static constexpr float COLUMN_WIDTH = 440;
    static constexpr float ROW_HEIGHT = 180;
    static constexpr float HOME_X = 130;
    static constexpr float HOME_Y = 190;
    static constexpr int ROWS_PER_PAGE = 4;

    GuiStore();
    ~GuiStore() override;
    const char* className() const override { return "GuiStore"; }

    // What every not-enough-coins question, the Shop button and the coin bar call: makes the one
    // exchange when there is none yet and opens it over what is shown.
    static void open();

    // Builds the tiles from the exchange table and shows the screen.
    void openGui();
    // Takes the tiles and the drag list away (before the back button takes the screen off).
    void release();
    // release() and off the pop-up stack: what the back button does on this page.
    void closeGui();
    // A touch on tile `index` (ignored while the strip moves).
    void chooseRow(int index);
    // Asks the server for Kcoin; the answer credits them or shows why not.
    void askKcoin();

    int selIndexNow() const { return selIndexNow_; }
    int pageIndexNow() const;
    const std::vector<std::shared_ptr<platform::MovieClip>>& tiles() const { return arryInfoList; }
    const std::shared_ptr<BaseShopGoods>& trade() const { return tradeNow; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    // Its part of the headless `state` answer.
    void writeState(nlohmann::json& out) const;

private:
    void addTile(const std::shared_ptr<BaseShopGoods>& row, int index);
    void select(int index);
    void answer(int choice);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcShopList_;
    std::shared_ptr<platform::Sprite> mcPagePoint_;
    std::shared_ptr<platform::MovieClip> mcSelBg_;
    std::shared_ptr<PageState> pageState_;
    std::unique_ptr<util::TulaPage> tulaPage_;
    std::shared_ptr<platform::DisplayObject> hitArea_;
    std::vector<std::shared_ptr<platform::MovieClip>> arryInfoList;
    std::vector<std::shared_ptr<BaseShopGoods>> rows_;
    int selIndexNow_ = 0;
    std::shared_ptr<BaseShopGoods> tradeNow;
};

} // namespace tabby
