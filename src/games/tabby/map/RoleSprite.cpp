/*
 * Shows a cat by taking one action clip at a time out of a loaded package, dressing it with
 * colours, tail and direction, and moving it about. loadPicture leads to onPackage, which calls
 * changeAction; that swaps the clip through showClip and applies the looks again, since they
 * belong to the clip and not to the sprite. Walks, waits and loop counts share one timer and a few
 * callback fields, so starting one drops what was pending. Delayed callbacks hold a weak pointer
 * to alive_ and do nothing once the sprite is gone.
 */
#include "games/tabby/map/RoleSprite.h"

#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaLoader.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/time/TulaTimer.h"

#include <cmath>
#include <utility>

namespace tabby {

namespace {

// Parts that take the body colour.
const char* const BODY_PARTS[] = {"_body", "_ear_L", "_ear_R", "_foot_FL", "_foot_FR", "_foot_BL", "_foot_BR"};

// How long the stand-in "plays" one loop of a clip it cannot show, so a room waiting for a
// loop goes on at about the pace of a drawn action.
constexpr std::int64_t PLACEHOLDER_LOOP_MS = 500;

// Signed amounts added to the red, green and blue channels, not colours in themselves.
struct C9999Tint {
    const char* color;
    float r, g, b;
};
const C9999Tint C9999_TINTS[] = {
    {"red", -32, -249, -172}, {"pink", -4, -192, -60},     {"orange", -1, -143, -209}, {"yellow", 33, -47, -168},
    {"green", -76, -34, -86}, {"black", -195, -205, -175}, {"blue", -191, -29, 39},    {"purple", -82, -115, 19},
};

// Parts may sit directly in the action clip or inside the containers the rig moves them with.
std::shared_ptr<platform::Sprite> findPart(const platform::Sprite& in, const std::string& name) {
    // Direct children are tried before going deeper, so at each level a near part wins over a
    // nested one of the same name. A child with the right name that is not a Sprite is passed
    // over; null means the name was not found.
    for (const auto& child : in.children()) {
        if (child->name() == name) {
            if (auto s = std::dynamic_pointer_cast<platform::Sprite>(child)) {
                return s;
            }
        }
    }
    for (const auto& child : in.children()) {
        if (auto s = std::dynamic_pointer_cast<platform::Sprite>(child)) {
            if (auto found = findPart(*s, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Colours the children and leaves the part itself alone, so children added later stay untinted
// until the next call.
void tintChildren(platform::Sprite& part, const platform::ColorTransform& ct) {
    for (const auto& child : part.children()) {
        child->setColorTransform(ct);
    }
}

// A channel value of 99 means no change. 0xC86332 has channels 200, 99 and 50 and gives offsets
// 101, 0 and -49. The casts to int come before the subtraction because unsigned values would wrap
// below zero.
platform::ColorTransform offsetsOf(std::uint32_t rgb) {
    return platform::ColorTransform::offsets(float(int((rgb >> 16) & 0xff) - 99), float(int((rgb >> 8) & 0xff) - 99),
                                             float(int(rgb & 0xff) - 99));
}

// A soft grey cat shape, facing left with its feet on the origin like the drawn clips.
std::shared_ptr<platform::Shape> makePlaceholder() {
    auto shape = std::make_shared<platform::Shape>();
    shape->setName("_mcPlaceholder");
    auto& g = shape->graphics();
    g.beginFill(0xb9b1aa, 0.55f);
    g.drawEllipse(-30, -6, 60, 10);
    g.endFill();
    g.beginFill(0xc9c2bb, 0.8f);
    g.drawEllipse(-26, -52, 58, 44);
    g.drawCircle(-22, -62, 22);
    g.moveTo(-40, -72);
    g.lineTo(-38, -96);
    g.lineTo(-24, -80);
    g.lineTo(-40, -72);
    g.moveTo(-16, -80);
    g.lineTo(-4, -96);
    g.lineTo(-2, -72);
    g.lineTo(-16, -80);
    g.drawRoundRect(-20, -18, 12, 18, 10);
    g.drawRoundRect(12, -18, 12, 18, 10);
    g.moveTo(28, -36);
    g.curveTo(52, -50, 40, -78);
    g.lineTo(46, -80);
    g.curveTo(62, -46, 30, -28);
    g.lineTo(28, -36);
    g.endFill();
    return shape;
}

} // namespace

RoleSprite::RoleSprite() {
    setName("RoleSprite");
}

RoleSprite::~RoleSprite() {
    platform::Tween::killTweensOf(static_cast<const platform::DisplayObject*>(this));
    // A loop wait still scheduled would otherwise stay in the scheduler after the sprite is gone.
    if (loopFallback_) {
        platform::Scheduler::main().cancel(loopFallback_);
    }
}

// Each call takes a new serial, and finish acts only if its own serial is still the latest, so a
// slow earlier load cannot replace a newer picture. The callback runs after onPackage, whether or
// not the picture could be used.
void RoleSprite::loadPicture(const std::string& catId, std::function<void()> callback) {
    catId_ = catId;
    failed_ = false;
    std::weak_ptr<int> alive = alive_;
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    const std::uint64_t load = ++loadSerial_;
    auto finish = [this, alive, done, load] {
        // A later loadPicture (a cat that grew into another kind) supersedes this one.
        if (!alive.lock() || load != loadSerial_) {
            return;
        }
        // onPackage comes first, so the callback finds the clip or the placeholder already in
        // place.
        onPackage();
        if (auto fn = std::exchange(*done, nullptr)) {
            fn();
        }
    };
    loader_ =
        std::make_unique<util::TulaLoader>(std::string(util::TulaParameter::FILE_TYPE_APP), imgPath, catId, finish);
    // Put off to a later turn, so the callback does not run before loadPicture has returned.
    if (!loader_->isExistFile()) {
        // The loader calls back only for a file it found; the figure still owes its caller one.
        platform::Scheduler::main().callLater(finish);
    }
}

void RoleSprite::onPackage() {
    // The clip of the kind shown before belongs to that kind's package, not to this one.
    if (mcCatNow_) {
        // Must come before mcCatNow_ is reset, because the frame listener is removed through that
        // pointer.
        stopLoopCounting();
        // The clip goes back to its package unmirrored, as it was taken out.
        mirror(false);
        removeChild(mcCatNow_);
        if (root_) {
            root_->addChild(mcCatNow_);
        }
        mcCatNow_.reset();
    }
    // Content that is not a MovieClip counts as a failed load, just like no content at all.
    root_ = loader_ ? std::dynamic_pointer_cast<platform::MovieClip>(loader_->content()) : nullptr;
    if (root_) {
        root_->stop();
    } else {
        failed_ = true;
        util::DebugLog::write("RoleSprite: the picture of " + catId_ + " cannot be loaded");
    }
    // The loop callback of an action asked for before the package arrived is not kept.
    changeAction(actNow_, true);
}

// Switches the figure to a named action. Until a package has arrived or failed it only records the
// name, and onPackage shows it later. A loopCount above 0 runs the callback after that many loops.
// An unforced call for the current action leaves the clip playing where it is, though the earlier
// loop count is dropped by then.
void RoleSprite::changeAction(const std::string& action, bool force, int loopCount, std::function<void()> callback) {
    if (action.empty()) {
        return;
    }
    loopCount_ = loopCount;
    stopLoopCounting();
    if (action == actNow_ && !force) {
        return;
    }
    actNow_ = action;
    if (root_ || failed_) {
        // The clip is shown before counting starts, because startLoopCounting listens on mcCatNow_
        // or, without one, falls back to a delay.
        showClip();
        if (loopCount > 0) {
            startLoopCounting(std::move(callback));
        }
    }
    // The clip just shown may carry none of the current looks, so colours, tail and direction are
    // applied again.
    applyColors();
    placeTail();
    if (dir_ == CAT_DIR_RIGHT) {
        mirror(true);
    }
}

void RoleSprite::showClip() {
    if (mcCatNow_) {
        mirror(false);
        removeChild(mcCatNow_);
        if (root_) {
            // addChild moved the clip out of the package when it was shown; putting it back lets
            // getChild find it the next time this action is asked for.
            root_->addChild(mcCatNow_);
        }
        mcCatNow_.reset();
    }
    auto clip = root_ ? root_->getChild<platform::MovieClip>(actNow_) : nullptr;
    // An action the package lacks, or a failed package, shows the placeholder; the log line is
    // only for the first case, as onPackage has already logged the second.
    if (!clip) {
        if (root_) {
            util::DebugLog::write("RoleSprite: " + catId_ + " has no action " + actNow_);
        }
        showPlaceholder(true);
        return;
    }
    showPlaceholder(false);
    clip->setX(0);
    clip->setY(0);
    clip->setVisible(true);
    clip->gotoAndPlay(1);
    addChild(clip);
    mcCatNow_ = clip;
}

void RoleSprite::showPlaceholder(bool on) {
    if (on && !placeholder_) {
        placeholder_ = makePlaceholder();
        // Index 0 puts it behind the sprite's other children.
        addChildAt(placeholder_, 0);
    } else if (!on && placeholder_) {
        removeChild(placeholder_);
        placeholder_.reset();
    }
}

bool RoleSprite::showsPlaceholder() const {
    return placeholder_ != nullptr;
}

// The clips are drawn facing left, so facing right is a negative scale. Working from the absolute
// value keeps the clip's size and makes repeated calls harmless: 0.8 turns to -0.8 for right
// however often it is asked.
void RoleSprite::mirror(bool right) {
    if (mcCatNow_) {
        mcCatNow_->setScaleX(right ? -std::abs(mcCatNow_->scaleX()) : std::abs(mcCatNow_->scaleX()));
    }
    if (placeholder_) {
        placeholder_->setScaleX(right ? -1 : 1);
    }
}

void RoleSprite::changeDir(const std::optional<std::string>& dir) {
    // Without a direction the figure turns round; a text that is neither of the two directions is
    // ignored.
    std::string next = dir ? *dir : (dir_ == CAT_DIR_LEFT ? CAT_DIR_RIGHT : CAT_DIR_LEFT);
    if (next != CAT_DIR_LEFT && next != CAT_DIR_RIGHT) {
        return;
    }
    if (next == dir_) {
        return;
    }
    dir_ = next;
    mirror(dir_ == CAT_DIR_RIGHT);
}

// Counts the loops in loopCount_, which the caller sets beforehand, then runs the callback once.
// With a clip it counts frames; with the placeholder it waits a fixed time per loop, so 3 loops
// take 1500 ms.
void RoleSprite::startLoopCounting(std::function<void()> callback) {
    loopCallback_ = std::move(callback);
    std::weak_ptr<int> alive = alive_;
    if (!mcCatNow_) {
        // Nothing to count on: the stand-in ends its loops after a while so the room goes on.
        loopFallback_ = platform::Scheduler::main().callAfter(PLACEHOLDER_LOOP_MS * loopCount_, [this, alive] {
            if (!alive.lock()) {
                return;
            }
            // The scheduled call has already run, so its id is cleared and stopLoopCounting will
            // not try to cancel it.
            loopFallback_ = 0;
            loopCount_ = 0;
            if (auto fn = std::exchange(loopCallback_, nullptr)) {
                fn();
            }
        });
        return;
    }
    // A plain pointer, because the listener is kept by the clip itself and a shared one would keep
    // the clip alive in a circle.
    platform::MovieClip* clip = mcCatNow_.get();
    loopListener_ = mcCatNow_->addEventListener(platform::Event::ENTER_FRAME, [this, alive, clip](platform::Event&) {
        // A loop counts when the clip stands on its last frame, so a clip of a single frame counts
        // one loop per frame event.
        if (!alive.lock() || clip->currentFrame() != clip->totalFrames()) {
            return;
        }
        if (--loopCount_ <= 0) {
            // Taken out first because stopLoopCounting clears loopCallback_, and called last
            // because it may start another action with a count of its own.
            auto fn = std::exchange(loopCallback_, nullptr);
            stopLoopCounting();
            if (fn) {
                fn();
            }
        }
    });
}

// Drops both ways of counting and the callback without running it. Call it while mcCatNow_ is
// still the clip being counted, or the listener stays on the old clip.
void RoleSprite::stopLoopCounting() {
    if (loopListener_) {
        if (mcCatNow_) {
            mcCatNow_->removeEventListener(loopListener_);
        }
        loopListener_ = 0;
    }
    if (loopFallback_) {
        platform::Scheduler::main().cancel(loopFallback_);
        loopFallback_ = 0;
    }
    loopCallback_ = nullptr;
}

// Stores body and eye offsets for this clip and later ones. The tail colour is used only for a
// gradient tail, so changeTail must have chosen that kind before this call for the gradient to be
// painted.
void RoleSprite::changeColor(std::uint32_t body, std::uint32_t tail, std::uint32_t eye) {
    bodyColor_ = offsetsOf(body);
    eyeColor_ = offsetsOf(eye);
    if (mcTail_ && tailKind_ == TAIL_GRADIENT) {
        if (auto part = findPart(*mcTail_, "_gradient")) {
            // Measured in the part's own coordinates, because the painted rectangle becomes its
            // child. An empty box is replaced by one of 1 by 1, so the gradient has an area to
            // fill.
            platform::Rect box = mcTail_->getBounds(part.get());
            if (box.isEmpty()) {
                box = {0, 0, 1, 1};
            }
            // Each call lays one more gradient over the last, as the tail's colour history.
            auto fill = std::make_shared<platform::Shape>();
            fill->graphics().beginGradientFill(
                platform::Graphics::GradientType::Linear, {tail & 0xffffff, body & 0xffffff}, {1.0f, 1.0f},
                {0.0f, 255.0f}, platform::Graphics::gradientBox(box.width, box.height, 90, box.x, box.y));
            fill->graphics().drawRect(box.x, box.y, box.width, box.height);
            fill->graphics().endFill();
            part->addChild(fill);
            // A tail drawn with the bar's own shape keeps the painted rectangles inside it; the
            // shape shows as the grey bar only until the first gradient is painted.
            if (!part->mask()) {
                if (auto shapeOfTail = mcTail_->getChildByName("_gradientMask")) {
                    part->setMask(shapeOfTail);
                }
            }
        }
    }
    applyColors();
}

void RoleSprite::changeColorC9999(const std::string& mainColor) {
    // Makes applyColors tint the clip's tail part along with the body; it stays on until release.
    noResult_ = true;
    // A name that is not in the table leaves this default transform, which is still stored as the
    // body and eye colour.
    platform::ColorTransform ct;
    for (const C9999Tint& t : C9999_TINTS) {
        if (mainColor == t.color) {
            ct = platform::ColorTransform::offsets(t.r, t.g, t.b);
        }
    }
    bodyColor_ = ct;
    eyeColor_ = ct;
    applyColors();
}

void RoleSprite::applyColors() {
    // The placeholder keeps its own grey; the stored colours wait for a real clip.
    if (!mcCatNow_) {
        if (placeholder_) {
            placeholder_->setColorTransform(platform::ColorTransform{});
        }
        return;
    }
    // Empty until a colour is set, so a clip keeps its drawn colours before the first change.
    // Parts the clip lacks are skipped.
    if (bodyColor_) {
        for (const char* name : BODY_PARTS) {
            if (auto part = findPart(*mcCatNow_, name)) {
                tintChildren(*part, *bodyColor_);
            }
        }
        if (noResult_) {
            if (auto part = findPart(*mcCatNow_, "_tail")) {
                tintChildren(*part, *bodyColor_);
            }
        }
    }
    if (eyeColor_) {
        // Searched step by step, so that only an eye colour part inside the face's eyes is tinted.
        if (auto face = findPart(*mcCatNow_, "_face")) {
            if (auto eyes = findPart(*face, "_eyes")) {
                if (auto eyeColor = findPart(*eyes, "_eyeColor")) {
                    tintChildren(*eyeColor, *eyeColor_);
                }
            }
        }
    }
}

void RoleSprite::changeTail(const std::string& tailKind) {
    // Keeps the present tail, and with it the gradients already painted on it.
    if (mcTail_ && tailKind_ == tailKind) {
        return;
    }
    // Taken out of the clip it hangs in, which would otherwise go on showing the old tail.
    if (mcTail_ && mcTail_->parent()) {
        mcTail_->parent()->removeChild(mcTail_.get());
    }
    tailKind_ = tailKind;
    // An empty stand-in keeps the rule that a plain tail hides the drawn one even before the
    // tail clips are in the library.
    mcTail_ = util::SymbolLibrary::main().createOrEmpty(tailKind);
}

// Hangs the chosen tail into the current clip. There is one tail object for all actions, so it is
// moved from clip to clip, and changeAction calls this after each swap.
void RoleSprite::placeTail() {
    if (!mcCatNow_ || !mcTail_) {
        return;
    }
    auto container = findPart(*mcCatNow_, "_tail");
    if (!container) {
        return;
    }
    // Clears out the drawn tail or an earlier one, so the container holds only the chosen tail.
    container->removeChildren();
    container->addChild(mcTail_);
    container->setVisible(tailKind_ != TAIL_NORMAL);
}

// Walks in a straight line to x, y and returns the seconds it will take, or 0 when already there.
// A speed of 2 halves the time, and 0 counts as the normal pace. The sprite must be owned by a
// shared_ptr, since the tween takes one from shared_from_this.
double RoleSprite::walk2Pos(float x, float y, double speed, std::function<void()> arrival, std::function<void()> sort,
                            const std::string& action) {
    // Comes before the new callbacks are stored, because it clears arrival_ and sort_.
    releaseTimer();
    arrival_ = std::move(arrival);
    sort_ = std::move(sort);
    const double distance = std::floor(std::hypot(double(x) - this->x(), double(y) - this->y()));
    // The distance is cut to whole pixels, so 1.9 counts as 1; the arrival callback then runs
    // inside this call.
    if (distance <= 1) {
        if (auto fn = std::exchange(arrival_, nullptr)) {
            fn();
        }
        return 0;
    }
    double seconds = distance / WALK_PIXELS_PER_SECOND;
    if (speed != 0) {
        seconds /= speed;
    }
    // A walk straight up or down keeps the direction the figure already has.
    if (x > this->x()) {
        changeDir(std::string(CAT_DIR_RIGHT));
    } else if (x < this->x()) {
        changeDir(std::string(CAT_DIR_LEFT));
    }
    // Ends an earlier walk's tween, so two do not pull at the sprite and the old one cannot call
    // arrive for the new walk.
    platform::Tween::killTweensOf(static_cast<const platform::DisplayObject*>(this));
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    std::weak_ptr<int> alive = alive_;
    walking_ = true;
    platform::Tween::to(self, seconds).x(x).y(y).ease(platform::Ease::Linear).onComplete([this, alive] {
        if (alive.lock()) {
            arrive();
        }
    });
    changeAction(action.empty() ? CAT_ACT_WALK : action);
    if (sort_) {
        timer_ = std::make_unique<util::TulaTimer>(1000, 0);
        timer_->setOnTimer([this, alive](int) {
            if (alive.lock() && sort_) {
                // Called through a copy, because the callback may stop or restart the walk and so
                // clear sort_ while it runs.
                auto fn = sort_;
                fn();
            }
        });
        timer_->start();
    }
    return seconds;
}

// State and action are settled before the callback, so a new walk or action begun there is not
// overwritten on return.
void RoleSprite::arrive() {
    walking_ = false;
    changeAction(CAT_ACT_NORMAL);
    if (auto fn = std::exchange(arrival_, nullptr)) {
        fn();
    }
}

// Runs the callback once after ms. The wait uses the same timer as the sorting of a walk, so it
// replaces an earlier wait and also drops pending arrival, sort and loop callbacks.
void RoleSprite::wait(std::int64_t ms, std::function<void()> callback) {
    releaseTimer();
    waitCallback_ = std::move(callback);
    timer_ = std::make_unique<util::TulaTimer>(ms, 1);
    std::weak_ptr<int> alive = alive_;
    timer_->setOnTimer([this, alive](int) {
        if (!alive.lock()) {
            return;
        }
        // Emptied before the call, so a new wait begun inside the callback keeps its own callback.
        if (auto fn = std::exchange(waitCallback_, nullptr)) {
            fn();
        }
    });
    timer_->start();
}

// Stops the figure where it stands, without calling arrival. The action and the timer are left as
// they are; stopMoving settles those as well.
void RoleSprite::stopWalk() {
    platform::Tween::killTweensOf(static_cast<const platform::DisplayObject*>(this));
    walking_ = false;
    arrival_ = nullptr;
    sort_ = nullptr;
}

void RoleSprite::stopMoving() {
    stopWalk();
    releaseTimer();
    std::string settled = CAT_ACT_NORMAL;
    // A sleeping or sitting cat ends up sitting; from any other action it goes back to the normal
    // one.
    if (actNow_ == CAT_ACT_SLEEP || actNow_ == CAT_ACT_SIT) {
        settled = CAT_ACT_SIT;
    }
    changeAction(settled);
}

// Clears all that may be pending: timer, loop count and the arrival, sort and wait callbacks, none
// of which is run. Callers that set new callbacks do so afterwards.
void RoleSprite::releaseTimer() {
    if (timer_) {
        timer_->stop();
        // A timer may be released from its own tick (a wait's callback starting a walk), so it
        // is dropped on a later turn rather than under its own feet.
        std::shared_ptr<util::TulaTimer> old(timer_.release());
        platform::Scheduler::main().callLater([old] {});
    }
    stopLoopCounting();
    loopCount_ = -1;
    arrival_ = nullptr;
    sort_ = nullptr;
    waitCallback_ = nullptr;
}

// Brings the sprite back to a state without picture, tail or colours, while the action name and
// direction stay. Callbacks are dropped first, while mcCatNow_ still leads to the clip that holds
// the loop listener.
void RoleSprite::release() {
    stopWalk();
    releaseTimer();
    removeChildren();
    mcCatNow_.reset();
    placeholder_.reset();
    // The tail hangs in a clip rather than in the sprite itself, so removeChildren does not detach
    // it from its container.
    if (mcTail_ && mcTail_->parent()) {
        mcTail_->parent()->removeChild(mcTail_.get());
    }
    mcTail_.reset();
    tailKind_.clear();
    bodyColor_.reset();
    eyeColor_.reset();
    noResult_ = false;
    // The sprite lets go of the package's clips before the loader releases its content.
    root_.reset();
    if (loader_) {
        loader_->release();
        loader_.reset();
    }
    failed_ = false;
}

} // namespace tabby
