#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace platform {
class MovieClip;
}
namespace util {
class GraphicNumber;
}

namespace tabby {

// GuiPlayerCoin: the coin bar along the top of the screen with the Gcoin and Kcoin counters and
// the two buttons that open the coin exchange. updatePlayerCoin is the one way balances change
// during play.
class GuiPlayerCoin : public platform::Sprite {
public:
    // Counting speed of the counters, per enter-frame tick.
    static constexpr int GCOIN_STEP = 100;
    static constexpr int KCOIN_STEP = 1;

    GuiPlayerCoin();
    ~GuiPlayerCoin() override;
    const char* className() const override { return "GuiPlayerCoin"; }

    // Shows the own player's balances at once (nothing without an own player).
    void init();
    // Changes the own player's balances by the deltas (Player::changeCoins) and lets the counters
    // count to them.
    void updatePlayerCoin(int gameCoinDelta = 0, int kirakiraCoinDelta = 0);

    util::GraphicNumber& gameCoinNumber() const { return *numCoin_; }
    util::GraphicNumber& kirakiraCoinNumber() const { return *numKira_; }
    platform::MovieClip& btnAddCoin() const { return *btnAddCoin_; }
    platform::MovieClip& btnAddKira() const { return *btnAddKira_; }
    // Its part of the headless `state` answer: shown, what the counters show now (they count
    // towards the balances) and the balances.
    void writeState(nlohmann::json& out) const;

private:
    void onAddButton();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> btnAddCoin_;
    std::shared_ptr<platform::MovieClip> btnAddKira_;
    std::shared_ptr<util::GraphicNumber> numCoin_;
    std::shared_ptr<util::GraphicNumber> numKira_;
};

} // namespace tabby
