#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace platform {
class MovieClip;
}

namespace tabby {

// GuiEmotion: the bubble over a cat's head that shows its mood, for a number of loops of its
// animation or until it is changed. The room puts it onto the cat's figure so it moves with it.
class GuiEmotion : public platform::Sprite {
public:
    static constexpr const char* EMOTION_NONE = "None";

    GuiEmotion();
    ~GuiEmotion() override;
    const char* className() const override { return "GuiEmotion"; }

    // Shows the emotion facing `dir` ("Right" mirrors it). With a loop count above 0 it goes
    // back to "None" once its two animated parts have ended that many times in all; 0 or less
    // shows it until the next change.
    void changeEmotion(const std::string& dir, const std::string& emotion, int loopCount = 1);
    // The bubble's size for a cat's phase: smaller over blocks and kittens.
    void setScaleByPhase(int phase);

    const std::string& emotion() const { return emotion_; }
    const std::string& dir() const { return dir_; }
    int loopCount() const { return loopCount_; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }

private:
    void watchFrames(bool on);
    void onFrame();
    void mirror(bool right);

    std::shared_ptr<platform::MovieClip> asset_;
    std::string emotion_ = EMOTION_NONE;
    std::string dir_ = "Left";
    int loopCount_ = 0;
    std::uint64_t frameListener_ = 0;
    float scale_ = 1;
};

} // namespace tabby
