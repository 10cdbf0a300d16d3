#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class Sprite;
} // namespace platform

namespace tabby {

// RoomCoin: a coin the cat digs up in the own room. A pool of MaxCoinCount coins is made once;
// a coin is off the screen, falling, lying or flying to the coin bar, and only a lying one is
// picked up. Picked-up coins are counted here and reported to the server in batches.
class RoomCoin : public std::enable_shared_from_this<RoomCoin> {
public:
    enum class State { Off, Falling, Lying, Flying };

    static constexpr int MaxCoinCount = 5;
    // Pick-ups that make a report at once.
    static constexpr int REPORT_EVERY = 10;
    static constexpr int MIN_VALUE = 3, MAX_VALUE = 9;
    static constexpr float DROP_HEIGHT = 100;

    static inline std::vector<std::shared_ptr<RoomCoin>> pool;
    // Gcoin and pick-ups since the last report.
    static inline int coinsTotal = 0;
    static inline int clickTotal = 0;

    // Fills the pool (up to MaxCoinCount); the room screen runs it once.
    static void createRoomCoins();
    // Takes every pool coin off the screen, wherever it is.
    static void closeRoomCoins();
    // Whether a pool coin is off the screen, so the cat may dig another up.
    static bool canFindGameCoin();
    // Coins now falling, lying or flying.
    static int coinsInRoom();
    // Drops a free coin beside the cat at (x, y) facing `direction` into `screen`: further out
    // and higher for a bigger cat. Nothing when every coin is in the room.
    static void dropCoin(platform::Sprite& screen, float x, float y, const std::string& direction, int phase);
    // Reports the coins picked up since the last report (nothing when none) and starts again.
    static void sendCoinResult();
    // The coins for the headless `state` answer.
    static void writeState(nlohmann::json& out);

    RoomCoin();
    // The pick-up: the value is drawn, the coin flies to the coin bar and is credited there.
    void pickUp();
    // Off the screen, free for the next drop.
    void remove();

    State state() const { return state_; }
    int gameCoin = 0;
    const std::shared_ptr<platform::MovieClip>& clip() const { return mc_; }

private:
    void landed();
    // A flying coin reaches the coin bar: its value is credited once.
    void credit();

    std::shared_ptr<platform::MovieClip> mc_;
    State state_ = State::Off;
};

} // namespace tabby
