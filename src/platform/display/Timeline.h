#pragma once

#include "platform/display/ColorTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// Timeline: the shared, immutable description of a clip's frames that every MovieClip made
// from the same symbol plays. Frames are numbered from 1.

struct FrameLabel {
    std::string name;
    int frame = 1;
};

// The properties of a child at one frame. When `tween` is set the values move linearly
// towards the next keyframe of the same track; otherwise they hold until it.
struct TimelineKeyframe {
    int frame = 1;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    ColorTransform colorTransform;
    bool tween = false;
};

// One child instance present on frames firstFrame..lastFrame. Tracks are stacked in their
// order (the first at the bottom). The instance is made once per clip by `create` and keeps
// its identity across the range (and when the range comes round again on a loop).
struct TimelineTrack {
    std::string name;
    std::function<std::shared_ptr<DisplayObject>()> create;
    int firstFrame = 1;
    int lastFrame = 1;
    // Sorted by frame; the first one applies from firstFrame. With none the instance keeps
    // the properties it was made with. With one the properties are set when the child
    // appears and code may move it afterwards; with several the timeline owns them.
    std::vector<TimelineKeyframe> keys;
};

struct Timeline {
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    std::vector<TimelineTrack> tracks;
    // Frames at which the clip stops by itself (an editor's stop action).
    std::vector<int> stopFrames;
};

} // namespace platform
