#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
}

namespace util {

// GraphicNumber: a whole number drawn with digit pictures (a symbol with frames "Num0" …
// "Num9"), shown at once, counted toward a new value frame by frame, or with a little jump.
class GraphicNumber : public platform::Sprite {
public:
    static constexpr int PLAY_MODE_NONE = 0;
    static constexpr int PLAY_MODE_INCREASE = 1;
    static constexpr int PLAY_MODE_WAVE = 2;
    static constexpr int PLAY_MODE_SCALE = 3;

    GraphicNumber();
    ~GraphicNumber() override;
    const char* className() const override { return "GraphicNumber"; }

    // Stores the digit symbol, the distance between digits, the alignment ("left", "right" or
    // "center") and the least number of digits, and draws the present number.
    void init(const std::string& digitSymbol, int fixWidth = 32, const std::string& align = "right", int zeroNum = 0);
    // Shows `number` in the given mode; with PLAY_MODE_INCREASE counts by `step` per tick from
    // the number last asked for and calls `backUpdate` once on arrival.
    void updateNumber(int number, int playMode = PLAY_MODE_NONE, int step = 1,
                      std::function<void()> backUpdate = nullptr);

    int nowNum() const { return nowNum_; }
    int tempNum() const { return tempNum_; }
    // The digit pictures made so far; the first is the rightmost digit.
    const std::vector<std::shared_ptr<platform::MovieClip>>& arryNumbers() const { return arryNumbers_; }
    // The text drawn now (after leading zeros).
    std::string shownText() const;

    // One counting step (the enter-frame handler; public so tests can step without a stage).
    void tick();

private:
    void draw();
    void startTicking();
    void stopTicking();
    void jumpDigits();
    void swell();

    std::string digitSymbol_;
    int fixWidth_ = 32;
    std::string align_ = "right";
    int zeroNum_ = 0;
    int nowNum_ = 0;
    int tempNum_ = 0;
    int incNum_ = 1;
    int playMode_ = PLAY_MODE_NONE;
    std::function<void()> backUpdate_;
    std::vector<std::shared_ptr<platform::MovieClip>> arryNumbers_;
    std::uint64_t tickListener_ = 0;
    bool swelling_ = false;
};

} // namespace util
