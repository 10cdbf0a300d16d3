#include "util/widgets/TulaPage.h"

#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace util {

namespace {

// A flick lasts no longer than this from press to release.
constexpr std::int64_t FLICK_MS = 500;
// Below this speed a horizontal strip stops coasting.
constexpr float STOP_SPEED = 8;
// The spring and the page turn approach their end by quarters and never quite reach it; this
// close, the strip is there.
constexpr float SETTLED = 0.5f;

bool shownOnStage(const platform::DisplayObject& o) {
    if (!o.stage()) {
        return false;
    }
    for (const platform::DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->visible()) {
            return false;
        }
    }
    return true;
}

} // namespace

TulaPage::TulaPage(std::shared_ptr<platform::DisplayObject> mc, std::shared_ptr<platform::DisplayObject> baseMc,
                   float pageSize, std::function<void()> functionBack, int dir, std::optional<platform::Point> basePos,
                   int moveUnit)
    : mc_(std::move(mc)), baseMc_(std::move(baseMc)), dir_(dir), pageSize_(pageSize),
      basePos_(basePos.value_or(platform::Point{})), functionBack_(std::move(functionBack)), moveUnit_(moveUnit) {
    if (!mc_ || !baseMc_) {
        return;
    }
    pressListener_ = mc_->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { press(); });
    // The strip takes presses only to be dragged: its tiles are what the keyboard and the hand point at.
    mc_->setTabEnabled(false);
    // The wheel bubbles up through the frame from whatever it turned over.
    wheelListener_ = baseMc_->addEventListener(platform::MouseEvent::MOUSE_WHEEL, [this](platform::Event& e) {
        const auto& wheel = static_cast<const platform::MouseEvent&>(e);
        const float turn = wheel.deltaY != 0 ? -wheel.deltaY : wheel.deltaX;
        if (turn != 0 && underPointer()) {
            turnPage(turn > 0 ? 1 : -1);
        }
    });
    leaveListener_ = baseMc_->addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == baseMc_.get()) {
            stopTicking();
        }
    });
    arriveListener_ = baseMc_->addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == baseMc_.get()) {
            listenToStage();
        }
    });
    listenToStage();
}

TulaPage::~TulaPage() {
    release();
}

void TulaPage::listenToStage() {
    platform::Stage* stage = baseMc_ ? baseMc_->stage() : nullptr;
    if (!stage || keyStage_.lock().get() == stage) {
        return;
    }
    if (auto old = keyStage_.lock()) {
        old->removeEventListener(keyListener_);
    }
    keyStage_ = stage->weak_from_this();
    // Keys go to the stage when no text field has the focus, and bubble there from one that has.
    keyListener_ = stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this, stage](platform::Event& e) {
        if (stage->focus() != nullptr) {
            return;
        }
        const std::string& key = static_cast<const platform::KeyboardEvent&>(e).key;
        const char* back = dir_ == 0 ? "Left" : "Up";
        const char* next = dir_ == 0 ? "Right" : "Down";
        if ((key == back || key == next) && (underPointer() || takesArrowKeys())) {
            turnPage(key == next ? 1 : -1);
        }
    });
}

float TulaPage::pos() const {
    return dir_ == 0 ? mc_->x() : mc_->y();
}

void TulaPage::setPos(float v) {
    if (dir_ == 0) {
        mc_->setX(v);
    } else {
        mc_->setY(v);
    }
}

float TulaPage::homePos() const {
    return dir_ == 0 ? basePos_.x : basePos_.y;
}

float TulaPage::size() const {
    return dir_ == 0 ? mc_->width() : mc_->height();
}

float TulaPage::farBound() const {
    const float home = homePos();
    if (pageMax_ <= 1) {
        return home;
    }
    // A strip narrower than its window would put the far bound beyond the near one.
    return std::min(home, -float(pageMax_ - 1) * pageSize_ + home + extraDis_);
}

bool TulaPage::moving() const {
    if (inertia_ != 0 || gliding_) {
        return true;
    }
    const float p = pos();
    return p > homePos() + SETTLED || p < farBound() - SETTLED;
}

void TulaPage::updatePage(int pageMax) {
    if (!mc_) {
        return;
    }
    pageMax_ = pageMax;
    extraDis_ = float(pageMax_) * pageSize_ - size();
    if (pressListener_ == 0) {
        pressListener_ = mc_->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { press(); });
    }
    updateIndex();
}

void TulaPage::press() {
    if (!mc_ || !baseMc_) {
        return;
    }
    // A finger that catches the strip in motion stops it; that is not a tap on an item.
    caught_ = moving();
    gliding_ = false;
    starDownTime_ = platform::Clock::device().nowMs();
    ifMove_ = caught_;
    ifDrag_ = true;
    tempPos_ = {mc_->x(), mc_->y()};
    mouseStart_ = dir_ == 0 ? baseMc_->mouseX() : baseMc_->mouseY();
    stripStart_ = pos();
    drag_ = 0;
    startTicking();
    // The release may land anywhere on the screen, also outside the strip.
    if (releaseListener_ == 0) {
        if (platform::Stage* stage = mc_->stage()) {
            releaseStage_ = stage->weak_from_this();
            releaseListener_ =
                stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { releasePress(); });
        }
    }
}

void TulaPage::releasePress() {
    if (!mc_) {
        return;
    }
    if (starDownTime_) {
        const std::int64_t held = platform::Clock::device().nowMs() - *starDownTime_;
        if (held >= 1 && held <= FLICK_MS && std::fabs(drag_) > float(moveUnit_)) {
            inertia_ = (drag_ > 0 ? 1.0f : -1.0f) * pageSize_ / 3.0f;
        }
    }
    starDownTime_.reset();
    updateIndex();
    ifDrag_ = false;
    if (releaseListener_ != 0) {
        if (auto stage = releaseStage_.lock()) {
            stage->removeEventListener(releaseListener_);
        }
        releaseListener_ = 0;
        releaseStage_.reset();
    }
}

void TulaPage::tick() {
    if (!mc_ || !baseMc_) {
        return;
    }
    float target = pos();
    if (ifDrag_) {
        drag_ = (dir_ == 0 ? baseMc_->mouseX() : baseMc_->mouseY()) - mouseStart_;
        target = stripStart_ + drag_;
        inertia_ = target - pos();
    } else {
        // What the press that ends now caught has had its say: its click came with the release.
        caught_ = false;
        if (gliding_) {
            // A page turn: a quarter of the remaining way each tick, the same glide as a flick's.
            const float end = std::max(homePos() - float(glidePage_) * pageSize_, farBound());
            const float rest = end - pos();
            inertia_ = std::fabs(rest) < SETTLED ? 0 : rest / float(fixRange);
        } else if (dir_ == 0 && std::fabs(inertia_) <= STOP_SPEED) {
            inertia_ = 0;
        } else {
            inertia_ -= inertia_ / float(fixRange);
            if (std::round(inertia_) == 0) {
                inertia_ = 0;
            }
        }
    }
    const float start = dir_ == 0 ? tempPos_.x : tempPos_.y;
    const bool draggedFar = ifDrag_ && std::trunc(std::fabs(pos() - start) / float(moveUnit_)) != 0;
    ifMove_ = caught_ || draggedFar || inertia_ != 0;
    if (ifDrag_) {
        // Nothing bounds the strip while the finger is down.
        setPos(target);
        return;
    }
    if (gliding_) {
        if (inertia_ == 0) {
            setPos(std::max(homePos() - float(glidePage_) * pageSize_, farBound()));
            gliding_ = false;
            updateIndex();
        } else {
            setPos(pos() + inertia_);
        }
        return;
    }
    const float nearBound = homePos();
    const float far = farBound();
    const float p = pos();
    if (p > far && p < nearBound) {
        setPos(p + inertia_);
        return;
    }
    inertia_ = 0;
    const float bound = p > nearBound ? nearBound : (p < far ? far : p);
    if (bound == p) {
        return;
    }
    const float sprung = p + (bound - p) / float(fixRange);
    setPos(std::fabs(bound - sprung) < SETTLED ? bound : sprung);
    updateIndex();
}

void TulaPage::turnPage(int pages) {
    if (!mc_ || ifDrag_ || pageMax_ <= 1 || pages == 0 || pageSize_ <= 0) {
        return;
    }
    // From the page a turn already under way ends on, so quick turns add up.
    const int from = gliding_ ? glidePage_ : int(std::lround((homePos() - pos()) / pageSize_));
    glidePage_ = std::clamp(from + pages, 0, pageMax_ - 1);
    gliding_ = true;
    startTicking();
}

bool TulaPage::underPointer() const {
    if (!mc_ || !shownOnStage(*mc_)) {
        return false;
    }
    const platform::Stage* stage = mc_->stage();
    return reachesStrip(stage->pointerX(), stage->pointerY());
}

bool TulaPage::reachesStrip(float px, float py) const {
    platform::Stage* stage = mc_->stage();
    // The window: one page from the home position along the list, the strip's extent across it.
    const platform::DisplayObject* space = mc_->parent();
    const platform::Point local = space ? space->globalToLocal({px, py}) : platform::Point{px, py};
    const platform::Rect strip = mc_->getBounds(space);
    const bool inWindow = dir_ == 0 ? local.x >= basePos_.x && local.x < basePos_.x + pageSize_ &&
                                          local.y >= strip.top() && local.y < strip.bottom()
                                    : local.y >= basePos_.y && local.y < basePos_.y + pageSize_ &&
                                          local.x >= strip.left() && local.x < strip.right();
    if (!inWindow) {
        return false;
    }
    const platform::DisplayObject* hit = stage->hitTest(px, py);
    if (auto* box = dynamic_cast<const platform::Sprite*>(mc_.get()); box && box->contains(hit)) {
        return true;
    }
    for (const platform::DisplayObject* p = mc_.get(); p; p = p->parent()) {
        if (p == hit) {
            return true;
        }
    }
    return false;
}

bool TulaPage::takesArrowKeys() const {
    if (!mc_ || !baseMc_ || !shownOnStage(*mc_)) {
        return false;
    }
    platform::Stage* stage = mc_->stage();
    // The list must be in sight somewhere in its window (its tiles leave gaps): a pop-up over its
    // screen takes the keys instead.
    const platform::DisplayObject* space = mc_->parent();
    const platform::Rect strip = mc_->getBounds(space);
    const platform::Rect window = dir_ == 0 ? platform::Rect{basePos_.x, strip.top(), pageSize_, strip.height}
                                            : platform::Rect{strip.left(), basePos_.y, strip.width, pageSize_};
    constexpr int GRID = 5;
    bool inSight = false;
    for (int i = 0; i < GRID * GRID && !inSight; ++i) {
        const platform::Point local{window.x + window.width * (float(i % GRID) + 0.5f) / GRID,
                                    window.y + window.height * (float(i / GRID) + 0.5f) / GRID};
        const platform::Point global = space ? space->localToGlobal(local) : local;
        inSight = reachesStrip(global.x, global.y);
    }
    if (!inSight) {
        return false;
    }
    // Another list in sight keeps the keys while the focus is on one of its tiles; its strip is the
    // ancestor that takes presses only to be dragged.
    for (const platform::DisplayObject* p = stage->keyFocus(); p != nullptr; p = p->parent()) {
        if (p == mc_.get()) {
            return true;
        }
        if (!p->tabEnabled() && p->hasEventListener(platform::MouseEvent::MOUSE_DOWN)) {
            return false;
        }
    }
    return true;
}

void TulaPage::updateIndex() {
    if (!mc_ || pageSize_ <= 0) {
        return;
    }
    pageIndex_ = -int(std::floor((pos() - homePos()) / pageSize_));
    if (functionBack_) {
        functionBack_();
    }
}

void TulaPage::startTicking() {
    if (tickListener_ == 0 && baseMc_) {
        tickListener_ = baseMc_->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { tick(); });
    }
}

void TulaPage::stopTicking() {
    if (tickListener_ != 0 && baseMc_) {
        baseMc_->removeEventListener(tickListener_);
    }
    tickListener_ = 0;
}

void TulaPage::release() {
    stopTicking();
    if (mc_ && pressListener_ != 0) {
        mc_->removeEventListener(pressListener_);
    }
    pressListener_ = 0;
    if (baseMc_) {
        for (platform::ListenerId id : {wheelListener_, leaveListener_, arriveListener_}) {
            baseMc_->removeEventListener(id);
        }
    }
    wheelListener_ = leaveListener_ = arriveListener_ = 0;
    if (auto stage = releaseStage_.lock()) {
        stage->removeEventListener(releaseListener_);
    }
    releaseListener_ = 0;
    if (auto stage = keyStage_.lock()) {
        stage->removeEventListener(keyListener_);
    }
    keyListener_ = 0;
    mc_.reset();
    baseMc_.reset();
    functionBack_ = nullptr;
    basePos_ = {};
}

} // namespace util
