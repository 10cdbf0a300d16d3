/*
 * Shows a whole number as a row of digit pictures. A new value is either drawn at once, perhaps
 * followed by a hop or a swell, or becomes the target that tick() approaches frame by frame until
 * it stops itself. Every change goes through draw(), which makes digit pictures when first needed
 * and reuses them afterwards.
 */
#include "util/widgets/GraphicNumber.h"

#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"

#include <cmath>
#include <utility>

namespace util {

GraphicNumber::GraphicNumber() = default;

GraphicNumber::~GraphicNumber() = default;

void GraphicNumber::init(const std::string& digitSymbol, int fixWidth, const std::string& align, int zeroNum) {
    digitSymbol_ = digitSymbol;
    fixWidth_ = fixWidth;
    align_ = align;
    zeroNum_ = zeroNum;
    draw();
}

void GraphicNumber::updateNumber(int number, int playMode, int step, std::function<void()> backUpdate) {
    playMode_ = playMode;
    // A step below 1 would never reach the target, so it counts as 1.
    incNum_ = step <= 0 ? 1 : step;
    // This replaces the callback of a count still running, which is then never called.
    backUpdate_ = std::move(backUpdate);
    if (playMode == PLAY_MODE_INCREASE) {
        // A count starts from the number last asked for, even when an earlier count has not
        // shown it yet.
        nowNum_ = tempNum_;
        tempNum_ = number;
        startTicking();
        return;
    }
    // A count still running is left to notice on its next tick that it has arrived.
    nowNum_ = tempNum_ = number;
    // The digits must be drawn first, because the hop moves only pictures that already exist.
    draw();
    if (playMode == PLAY_MODE_WAVE) {
        jumpDigits();
    } else if (playMode == PLAY_MODE_SCALE) {
        swell();
    }
}

std::string GraphicNumber::shownText() const {
    std::string text = std::to_string(nowNum_);
    while (int(text.size()) < zeroNum_) {
        text.insert(text.begin(), '0');
    }
    return text;
}

void GraphicNumber::tick() {
    if (nowNum_ > tempNum_) {
        // The step is cut off at the target: from 7 to 10 by 2 the number shows 9, then 10.
        nowNum_ = std::max(nowNum_ - incNum_, tempNum_);
    } else if (nowNum_ < tempNum_) {
        nowNum_ = std::min(nowNum_ + incNum_, tempNum_);
    }
    draw();
    if (nowNum_ == tempNum_) {
        // Ticking stops and the callback is moved out before it runs, so it may itself start a new
        // count with a new callback.
        stopTicking();
        if (auto fn = std::exchange(backUpdate_, nullptr)) {
            fn();
        }
    }
}

void GraphicNumber::startTicking() {
    // One listener serves successive counts; a second one would count twice per frame.
    if (tickListener_ != 0) {
        return;
    }
    tickListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { tick(); });
}

void GraphicNumber::stopTicking() {
    if (tickListener_ != 0) {
        removeEventListener(tickListener_);
        tickListener_ = 0;
    }
}

void GraphicNumber::draw() {
    // Until a symbol is set the number still changes, but nothing is drawn.
    if (digitSymbol_.empty()) {
        return;
    }
    const std::string text = shownText();
    const int n = int(text.size());
    // Digits are placed from the rightmost leftward, so baseX is where the last digit stands.
    // Three digits 32 apart, centred, give 48, and the digits stand at 48, 16 and -16.
    int baseX = 0;
    if (align_ == "left") {
        baseX = n * fixWidth_;
    } else if (align_ == "center") {
        baseX = (n * fixWidth_) / 2;
    }
    for (int k = 0; k < n; ++k) {
        if (k >= int(arryNumbers_.size())) {
            arryNumbers_.push_back(SymbolLibrary::main().createOrEmpty(digitSymbol_));
        }
        const auto& digit = arryNumbers_[std::size_t(k)];
        digit->setX(float(baseX - k * fixWidth_));
        digit->setY(0);
        // Picture 0 takes the last character: for "120" the frames are Num0, Num2, Num1.
        digit->gotoAndStop(std::string("Num") + text[std::size_t(n - 1 - k)]);
        if (!contains(digit.get())) {
            addChild(digit);
        }
    }
    // When the number gets shorter, surplus pictures leave the display but stay in the list for a
    // longer number later.
    for (std::size_t k = std::size_t(n); k < arryNumbers_.size(); ++k) {
        if (contains(arryNumbers_[k].get())) {
            removeChild(arryNumbers_[k]);
        }
    }
}

void GraphicNumber::jumpDigits() {
    // One motion per digit: its eased progress runs along a hop 30 pixels up and back down, so
    // the elastic ease's overshoot past the end shows as smaller hops that die away, never as
    // a dip below the line. The digit leans with the direction it travels along the hop.
    constexpr double HEIGHT = 30;
    constexpr double LEAN = 12;
    constexpr double PI = 3.14159265358979323846;
    // The list may hold more pictures than are shown, so both lengths limit the loop.
    for (std::size_t k = 0; k < arryNumbers_.size() && k < shownText().size(); ++k) {
        auto digit = arryNumbers_[k];
        // A hop still under way is ended and its offset and lean cleared, so that two motions do
        // not pull at one digit.
        platform::Tween::killTweensOf(digit);
        digit->setY(0);
        digit->setRotation(0);
        auto progress = std::make_shared<double>(0.0);
        platform::MovieClip* d = digit.get();
        platform::Tween::to(digit, 1.0)
            .prop([progress] { return *progress; },
                  [progress, d](double p) {
                      *progress = p;
                      if (p == 1.0) {
                          // The hop's end is exact, not sin(pi)'s rounding error.
                          d->setY(0);
                          d->setRotation(0);
                          return;
                      }
                      const double s = std::sin(PI * p);
                      // Squaring keeps the offset upward: progress 0.5 gives -30, and an overshoot
                      // to 1.1 gives about -2.9. The lean is -12 degrees at 0.25 and +12 at 0.75.
                      d->setY(float(-HEIGHT * s * s));
                      d->setRotation(float(-LEAN * std::sin(2 * PI * p)));
                  },
                  1.0)
            .ease(platform::Ease::Elastic, platform::EaseDir::Out);
    }
}

void GraphicNumber::swell() {
    // A second swell begun midway would take the enlarged scale as the one to return to, so it is
    // skipped until the first has shrunk back.
    if (swelling_) {
        return;
    }
    swelling_ = true;
    const float sx = scaleX(), sy = scaleY();
    auto self = std::static_pointer_cast<GraphicNumber>(shared_from_this());
    std::weak_ptr<GraphicNumber> weak = self;
    platform::Tween::to(self, 0.15)
        .scaleX(sx * 1.5)
        .scaleY(sy * 1.5)
        .ease(platform::Ease::Bounce, platform::EaseDir::Out)
        .onComplete([weak, sx, sy] {
            // The callbacks hold only weak pointers, so they do not keep the number alive and do
            // nothing once it is gone.
            if (auto me = weak.lock()) {
                platform::Tween::to(me, 0.15)
                    .scaleX(sx)
                    .scaleY(sy)
                    .ease(platform::Ease::Bounce, platform::EaseDir::Out)
                    .onComplete([weak] {
                        if (auto m = weak.lock()) {
                            m->swelling_ = false;
                        }
                    });
            }
        });
}

} // namespace util
