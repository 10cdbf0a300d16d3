#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/Timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ButtonStates;

// MovieClip: a container that plays a Timeline. A playing clip on the stage advances one
// frame per enter-frame tick and loops; children appear and leave with their frame ranges and
// take their keyframed properties.
class MovieClip : public Sprite {
public:
    // A clip of one empty frame.
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    ~MovieClip() override;
    const char* className() const override { return "MovieClip"; }

    int totalFrames() const;
    // 1-based.
    int currentFrame() const { return currentFrame_; }
    // The label of the current frame or of the nearest labelled frame before it; "" if none.
    std::string currentLabel() const;
    // The label of exactly the current frame; "" if none.
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& labels() const;
    // The frame of a label, or 0 when there is no such label.
    int frameOfLabel(const std::string& label) const;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Frames outside 1..totalFrames are clamped; an unknown label leaves the frame as it is.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();
    // Runs fn each time the clip arrives on the frame from another one (replacing an earlier
    // script of that frame; an empty function removes it).
    void addFrameScript(int frame, std::function<void()> fn);

    // One enter-frame step: moves a playing clip to its next frame (looping). The stage calls it.
    void advanceFrame();

    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    // A clip with frames labelled "up", "over" and "down" is a button: it shows those frames as
    // the pointer rests on it and presses it (ButtonStates). Code that drives such frames
    // itself turns this off.
    bool buttonMode() const { return buttonStates_ != nullptr; }
    void setButtonMode(bool on);

private:
    void goTo(int frame);
    void syncChildren();
    void applyKeys(const TimelineTrack& track, DisplayObject& child, bool entering) const;

    std::shared_ptr<const Timeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = true;
    // One instance per track, made the first time its range is reached.
    std::vector<std::shared_ptr<DisplayObject>> instances_;
    std::vector<bool> present_;
    std::map<int, std::function<void()>> scripts_;
    // A frame script may call gotoAndStop; a guard stops re-entrant script storms.
    int scriptDepth_ = 0;
    std::unique_ptr<ButtonStates> buttonStates_;
};

} // namespace platform
