/*
 * Plays a timeline by turning the frame number into a set of placed children. The goto, next,
 * previous and advance methods all meet in goTo, which clamps the frame, has syncChildren add,
 * update or remove the track instances, applies stop frames and then runs the frame's script. The
 * order inside goTo matters: the script runs last, so it finds the new children in place and can
 * override the playing state. Without a timeline the clip is a plain container of one frame.
 */
#include "platform/display/MovieClip.h"

#include "platform/display/ButtonStates.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Has static lifetime because labels() returns a reference, which must stay valid for a clip
// without a timeline.
const std::vector<FrameLabel> NO_LABELS;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : timeline_(std::move(timeline)) {
    if (!timeline_)
        return;
    instances_.resize(timeline_->tracks.size());
    present_.assign(timeline_->tracks.size(), false);
    // Frame 1 is built here without goTo, so its stop mark is checked separately below.
    syncChildren();
    const auto& stops = timeline_->stopFrames;
    if (std::find(stops.begin(), stops.end(), 1) != stops.end())
        playing_ = false;
    if (ButtonStates::hasStates(*this))
        setButtonMode(true);
}

// The button's listeners go while the clip is still whole.
MovieClip::~MovieClip() {
    buttonStates_.reset();
}

// Turning the mode on twice keeps the existing ButtonStates; turning it on where hasStates is
// false does nothing.
void MovieClip::setButtonMode(bool on) {
    if (!on)
        buttonStates_.reset();
    else if (!buttonStates_ && ButtonStates::hasStates(*this))
        buttonStates_ = std::make_unique<ButtonStates>(*this, *this);
}

// At least 1 even for an empty timeline, which keeps the range 1..totalFrames valid for the clamp
// in goTo.
int MovieClip::totalFrames() const {
    return timeline_ ? std::max(1, timeline_->totalFrames) : 1;
}

const std::vector<FrameLabel>& MovieClip::labels() const {
    return timeline_ ? timeline_->labels : NO_LABELS;
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    // The labels need not be sorted: the highest frame not past the current one wins, and of two
    // labels on one frame the later in the list. With labels on 1 and 10, frame 12 gives the one
    // on 10.
    for (const FrameLabel& l : labels())
        if (l.frame <= currentFrame_ && (!best || l.frame >= best->frame))
            best = &l;
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const FrameLabel& l : labels())
        if (l.frame == currentFrame_)
            return l.name;
    return {};
}

int MovieClip::frameOfLabel(const std::string& label) const {
    for (const FrameLabel& l : labels())
        if (l.name == label)
            return l.frame;
    // Frames start at 1, so the label overloads of the goto methods can test 0 as "not found" and
    // leave both frame and playing state alone.
    return 0;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    goTo(frame);
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = frameOfLabel(label))
        gotoAndStop(f);
}

void MovieClip::gotoAndPlay(int frame) {
    // Set before goTo so that a stop frame or the frame's script can still halt the clip on
    // arrival.
    playing_ = true;
    goTo(frame);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label))
        gotoAndPlay(f);
}

void MovieClip::nextFrame() {
    gotoAndStop(std::min(currentFrame_ + 1, totalFrames()));
}

void MovieClip::prevFrame() {
    gotoAndStop(std::max(currentFrame_ - 1, 1));
}

// A script added for the frame already shown waits until the clip leaves that frame and comes
// back.
void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn)
        scripts_[frame] = std::move(fn);
    else
        scripts_.erase(frame);
}

void MovieClip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1)
        return;
    goTo(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::goTo(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // Staying on the frame the clip shows is no arrival: its script does not run again.
    bool arriving = frame != currentFrame_;
    currentFrame_ = frame;
    syncChildren();
    if (timeline_) {
        const auto& stops = timeline_->stopFrames;
        if (std::find(stops.begin(), stops.end(), frame) != stops.end())
            playing_ = false;
    }
    // Nested scripts run up to nine deep (depth 0 to 8); beyond that the frame still changes but
    // its script is skipped, which ends two frames that keep sending the clip to each other.
    auto it = scripts_.find(frame);
    if (!arriving || it == scripts_.end() || scriptDepth_ > 8)
        return;
    // Copied: the script may replace itself.
    std::function<void()> script = it->second;
    ++scriptDepth_;
    script();
    --scriptDepth_;
}

void MovieClip::syncChildren() {
    if (!timeline_)
        return;
    const auto& tracks = timeline_->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        bool now = currentFrame_ >= track.firstFrame && currentFrame_ <= track.lastFrame;
        std::shared_ptr<DisplayObject>& inst = instances_[i];
        // Acts on the change from absent to present, so a child that code has removed stays away
        // until its range is entered anew. The instance is kept between visits, and with it
        // whatever state code gave it.
        if (now && !present_[i]) {
            if (!inst && track.create) {
                inst = track.create();
                if (inst && inst->name().empty())
                    inst->setName(track.name);
            }
            if (inst) {
                // Placed above the nearest lower track that is shown, so tracks keep their
                // stacking order whatever code added in between.
                int index = -1;
                // With tracks 0 and 2 shown around a child X added by code (T0, X, T2), track 1
                // enters at index 1: T0, T1, X, T2. If no lower track is shown, it goes just below
                // the nearest higher one, or on top when there is none.
                for (std::size_t j = i; j-- > 0;) {
                    if (present_[j] && instances_[j] && instances_[j]->parent() == this) {
                        index = getChildIndex(instances_[j].get()) + 1;
                        break;
                    }
                }
                if (index < 0) {
                    index = numChildren();
                    for (std::size_t j = i + 1; j < tracks.size(); ++j) {
                        if (present_[j] && instances_[j] && instances_[j]->parent() == this) {
                            index = getChildIndex(instances_[j].get());
                            break;
                        }
                    }
                }
                applyKeys(track, *inst, true);
                addChildAt(inst, index);
            }
        } else if (now && inst && inst->parent() == this) {
            applyKeys(track, *inst, false);
        } else if (!now && present_[i] && inst && inst->parent() == this) {
            // Leaves the container but stays in instances_ for the next time the range is reached.
            removeChild(inst.get());
        }
        present_[i] = now;
    }
}

void MovieClip::applyKeys(const TimelineTrack& track, DisplayObject& child, bool entering) const {
    const auto& keys = track.keys;
    // A single key is applied on entry and not again, so code may move or fade such a child
    // without being overruled on the next frame.
    if (keys.empty() || (keys.size() == 1 && !entering))
        return;
    // Picks the last key in the list that has been reached; before the first key's frame, the
    // first key is used.
    std::size_t k = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].frame <= currentFrame_)
            k = i;
    const TimelineKeyframe& a = keys[k];
    TimelineKeyframe v = a;
    if (a.tween && k + 1 < keys.size() && currentFrame_ > a.frame) {
        const TimelineKeyframe& b = keys[k + 1];
        // Key k + 1 is still ahead of the current frame, so t lies between 0 and 1. Keys on frames
        // 10 and 20 give t = 0.5 on frame 15.
        float t = float(currentFrame_ - a.frame) / float(std::max(1, b.frame - a.frame));
        t = std::clamp(t, 0.0f, 1.0f);
        v.x = lerp(a.x, b.x, t);
        v.y = lerp(a.y, b.y, t);
        v.scaleX = lerp(a.scaleX, b.scaleX, t);
        v.scaleY = lerp(a.scaleY, b.scaleY, t);
        // Turns the short way round: from 10 to 350 degrees the difference of 340 becomes -20, so
        // halfway the rotation is 0 and not 180.
        float turn = std::remainder(b.rotation - a.rotation, 360.0f);
        v.rotation = a.rotation + turn * t;
        v.alpha = lerp(a.alpha, b.alpha, t);
        const ColorTransform &ca = a.colorTransform, &cb = b.colorTransform;
        ColorTransform& c = v.colorTransform;
        c.redMultiplier = lerp(ca.redMultiplier, cb.redMultiplier, t);
        c.greenMultiplier = lerp(ca.greenMultiplier, cb.greenMultiplier, t);
        c.blueMultiplier = lerp(ca.blueMultiplier, cb.blueMultiplier, t);
        c.alphaMultiplier = lerp(ca.alphaMultiplier, cb.alphaMultiplier, t);
        c.redOffset = lerp(ca.redOffset, cb.redOffset, t);
        c.greenOffset = lerp(ca.greenOffset, cb.greenOffset, t);
        c.blueOffset = lerp(ca.blueOffset, cb.blueOffset, t);
        c.alphaOffset = lerp(ca.alphaOffset, cb.alphaOffset, t);
    }
    child.setX(v.x);
    child.setY(v.y);
    child.setScaleX(v.scaleX);
    child.setScaleY(v.scaleY);
    child.setRotation(v.rotation);
    child.setAlpha(v.alpha);
    // Parts are tinted by code (the cat's colours); only a track that keys a colour change
    // itself takes the colour over.
    bool keysColor = std::any_of(keys.begin(), keys.end(),
                                 [](const TimelineKeyframe& key) { return !key.colorTransform.isIdentity(); });
    // Identity keys of such a track are applied too, which clears an earlier tint.
    if (keysColor)
        child.setColorTransform(v.colorTransform);
}

} // namespace platform
