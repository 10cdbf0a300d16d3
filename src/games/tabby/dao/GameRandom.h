#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace tabby {

// The one random source of the model's rules (litter planning, gifts, tie-free draws). Tests
// install a source whose draws they choose, so planned litters and gifts can be predicted.
class GameRandom {
public:
    virtual ~GameRandom() = default;
    // A whole number from 0 to n - 1, each equally likely; 0 when n is 0 or less.
    virtual int nextBelow(int n) = 0;

    // The source every rule draws from.
    static GameRandom& get();
    // Replaces the source; returns the previous one. nullptr restores a fresh default source.
    static std::shared_ptr<GameRandom> setSource(std::shared_ptr<GameRandom> source);

    // Shorthands on the current source.
    static int below(int n) { return get().nextBelow(n); }
    // A whole number from lo to hi inclusive.
    static int between(int lo, int hi) { return hi < lo ? lo : lo + below(hi - lo + 1); }
};

// Mersenne twister, seeded from the device's entropy unless a seed is given.
class StdGameRandom final : public GameRandom {
public:
    StdGameRandom();
    explicit StdGameRandom(std::uint32_t seed) : engine_(seed) {}
    int nextBelow(int n) override;

private:
    std::mt19937 engine_;
};

} // namespace tabby
