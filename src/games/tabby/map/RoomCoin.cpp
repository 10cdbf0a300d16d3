/*
 * Runs a fixed pool of coins through one cycle: a drop takes the first coin that is off, the
 * bounce ends in landed(), a press starts the flight, and the end of the flight credits the coin
 * and frees it. The state gates the steps, so a repeated press or a second credit changes nothing.
 * Money runs on two tracks: the totals for the server grow at the press, while the player's own
 * coins grow when credit() runs. createRoomCoins() must come before the first drop, because an
 * empty pool has no coin to give.
 */
#include "games/tabby/map/RoomCoin.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/requests/Save2DB.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/sound/TulaSound.h"

#include <nlohmann/json.hpp>

namespace tabby {

using platform::Tween;

namespace {

const int FRAME_FLY = 1;
const int FRAME_LIE = 2;

// Offsets in pixels from the drop point: side is applied in the direction faced, lift is taken off
// y because y grows downwards.
struct Throw {
    float side, lift;
};

// A bigger cat throws the coin further out and higher.
Throw throwOf(int phase) {
    // Phase 12 is matched exactly and 101 is a lower bound, so a phase such as 13 or 100 gets the
    // shortest throw at the end.
    if (phase == 12) {
        return {115, 60};
    }
    if (phase >= 101) {
        return {130, 70};
    }
    return {95, 55};
}

const char* stateName(RoomCoin::State state) {
    switch (state) {
    case RoomCoin::State::Falling:
        return "falling";
    case RoomCoin::State::Lying:
        return "lying";
    case RoomCoin::State::Flying:
        return "flying";
    default:
        return "off";
    }
}

} // namespace

RoomCoin::RoomCoin() : mc_(util::SymbolLibrary::main().createOrEmpty("RoomGameCoin")) {
    mc_->setName("RoomGameCoin");
    mc_->stop();
    mc_->setMouseChildren(false);
    mc_->setMouseEnabled(false);
}

void RoomCoin::createRoomCoins() {
    while (static_cast<int>(pool.size()) < MaxCoinCount) {
        auto coin = std::make_shared<RoomCoin>();
        // The coin owns its clip and the clip holds this listener, so a strong pointer here would
        // form a cycle and keep the coin alive for good.
        std::weak_ptr<RoomCoin> weak = coin;
        coin->mc_->addEventListener(platform::MouseEvent::MOUSE_DOWN, [weak](platform::Event&) {
            if (auto c = weak.lock()) {
                c->pickUp();
            }
        });
        pool.push_back(std::move(coin));
    }
}

void RoomCoin::closeRoomCoins() {
    for (const auto& coin : pool) {
        coin->remove();
    }
}

bool RoomCoin::canFindGameCoin() {
    return coinsInRoom() < static_cast<int>(pool.size());
}

int RoomCoin::coinsInRoom() {
    int n = 0;
    for (const auto& coin : pool) {
        n += coin->state_ != State::Off ? 1 : 0;
    }
    return n;
}

void RoomCoin::dropCoin(platform::Sprite& screen, float x, float y, const std::string& direction, int phase) {
    std::shared_ptr<RoomCoin> coin;
    for (const auto& c : pool) {
        if (c->state_ == State::Off) {
            coin = c;
            break;
        }
    }
    if (!coin) {
        return;
    }
    const Throw t = throwOf(phase);
    // With the cat at (400, 500), facing left in phase 12, the coin lands at x 400 - 115 = 285 and
    // y 500 - 60 = 440, and starts its fall at y 340.
    const float toX = direction == RoleSprite::CAT_DIR_LEFT ? x - t.side : x + t.side;
    const float toY = y - t.lift;
    auto& mc = coin->mc_;
    coin->state_ = State::Falling;
    coin->gameCoin = 0;
    // A falling coin takes no presses; landed() turns the mouse on again.
    mc->setMouseEnabled(false);
    mc->gotoAndStop(FRAME_FLY);
    mc->setX(toX);
    mc->setY(toY - DROP_HEIGHT);
    mc->setAlpha(1);
    screen.addChild(mc);
    util::TulaSound::addSound("Meow5.mp3");
    std::weak_ptr<RoomCoin> weak = coin;
    Tween::to(mc, 1.0).y(toY).ease(platform::Ease::Bounce, platform::EaseDir::Out).onComplete([weak] {
        if (auto c = weak.lock()) {
            c->landed();
        }
    });
    // The fade of this inner clip also times the landing sound, 0.85 seconds into a fall of one
    // second. It is a tween on its own target, so remove() has to stop it separately from the
    // coin's.
    if (auto glint = mc->getChildByName("_mcSound")) {
        glint->setAlpha(0);
        Tween::to(glint, 0.85).alpha(1).onComplete([] { util::TulaSound::addSound("coindrop.mp3"); });
    }
}

void RoomCoin::landed() {
    if (state_ != State::Falling) {
        return;
    }
    state_ = State::Lying;
    mc_->gotoAndStop(FRAME_LIE);
    mc_->setMouseEnabled(true);
}

void RoomCoin::pickUp() {
    if (state_ != State::Lying) {
        return;
    }
    state_ = State::Flying;
    // The value is drawn at the press, not at the drop; until then gameCoin holds the 0 set by
    // dropCoin().
    gameCoin = GameRandom::between(MIN_VALUE, MAX_VALUE);
    Tween::killTweensOf(mc_.get());
    mc_->setMouseEnabled(false);
    // Adding a child again moves it to the front, so the coin flies over the furniture and the
    // cat.
    if (auto* parent = mc_->parent()) {
        parent->addChild(mc_);
    }
    mc_->gotoAndStop(FRAME_FLY);
    util::TulaSound::addSound("Coin.mp3");
    // Tween targets are in the parent's coordinates, so the parent's own y is taken off: with the
    // parent at y 50 the target is -30, which shows at 20.
    const float screenY = mc_->parent() ? mc_->parent()->y() : 0;
    coinsTotal += gameCoin;
    // The coin just picked up is already in the total, so the tenth pick-up is part of the report
    // it sets off, even though its flight has only begun.
    if (++clickTotal >= REPORT_EVERY) {
        sendCoinResult();
    }
    std::weak_ptr<RoomCoin> weak = weak_from_this();
    Tween::to(mc_, 1.0).x(Global::screenWidth / 2.0 + 330).y(20 - screenY).alpha(0).onComplete([weak] {
        auto c = weak.lock();
        if (!c) {
            return;
        }
        c->credit();
        c->remove();
    });
}

void RoomCoin::credit() {
    if (state_ != State::Flying) {
        return;
    }
    // Leaving Flying before paying makes the credit happen once: remove() calls credit() again
    // right after the flight and finds nothing to do.
    state_ = State::Off;
    if (Save2DB::updatePlayerCoin) {
        Save2DB::updatePlayerCoin(gameCoin, 0);
    } else if (Player::myPlayer) {
        Player::myPlayer->changeCoins(gameCoin, 0);
    }
}

void RoomCoin::remove() {
    // A coin picked up is the player's and already counted for the report; one still flying when
    // the room goes is credited now, or the server would hold coins the coin bar never showed.
    credit();
    Tween::killTweensOf(mc_.get());
    if (auto glint = mc_->getChildByName("_mcSound")) {
        Tween::killTweensOf(glint.get());
    }
    mc_->setMouseEnabled(false);
    util::TulaDisplay::removeFromParent(mc_);
    state_ = State::Off;
}

void RoomCoin::sendCoinResult() {
    if (clickTotal > 0 || coinsTotal > 0) {
        Save2DB::findGameCoin(coinsTotal, 0);
    }
    // The totals restart without waiting for an answer, so later pick-ups belong to the next
    // report.
    coinsTotal = 0;
    clickTotal = 0;
}

void RoomCoin::writeState(nlohmann::json& out) {
    nlohmann::json coins = nlohmann::json::array();
    for (const auto& c : pool) {
        if (c->state_ != State::Off) {
            coins.push_back({{"state", stateName(c->state_)}, {"x", c->mc_->x()}, {"y", c->mc_->y()}});
        }
    }
    out["coins"] = coins;
    out["coinsTotal"] = coinsTotal;
    out["clickTotal"] = clickTotal;
}

} // namespace tabby
