/*
 * Keeps the shared random source in a function-local static, built on first use and never left
 * null, as setSource() swaps a null for a new default.
 */
#include "games/tabby/dao/GameRandom.h"

#include <utility>

namespace tabby {

namespace {
std::shared_ptr<GameRandom>& current() {
    static std::shared_ptr<GameRandom> source = std::make_shared<StdGameRandom>();
    return source;
}
} // namespace

GameRandom& GameRandom::get() {
    return *current();
}

std::shared_ptr<GameRandom> GameRandom::setSource(std::shared_ptr<GameRandom> source) {
    if (!source) {
        source = std::make_shared<StdGameRandom>();
    }
    return std::exchange(current(), std::move(source));
}

StdGameRandom::StdGameRandom() : engine_(std::random_device{}()) {}

int StdGameRandom::nextBelow(int n) {
    if (n <= 0) {
        return 0;
    }
    // Both bounds are inclusive: n = 6 draws 0 to 5.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace tabby
