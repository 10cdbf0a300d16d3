#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
class Shape;
} // namespace platform
namespace util {
class TulaLoader;
class TulaTimer;
} // namespace util

namespace tabby {

// RoleSprite: the animated figure of one cat. It shows one action clip of the cat's kind at a
// time, faces left or right, takes the cat's colours and tail, walks and waits, and calls its
// owner back when a step is done; the room decides what it does next.
class RoleSprite : public platform::Sprite {
public:
    static constexpr const char* CAT_ACT_NORMAL = "Normal";
    static constexpr const char* CAT_ACT_WALK = "Walk";
    static constexpr const char* CAT_ACT_SLEEP = "Sleep";
    static constexpr const char* CAT_ACT_SIT = "Sit";
    static constexpr const char* CAT_ACT_JUMP = "Jump";
    static constexpr const char* CAT_ACT_WATCH = "WatchTV";
    static constexpr const char* CAT_ACT_EAT = "Eat";
    static constexpr const char* CAT_ACT_SWOOP = "Swoop";
    static constexpr const char* CAT_ACT_BACK = "Back";
    static constexpr const char* CAT_ACT_TOUCH = "Touch";
    static constexpr const char* CAT_ACT_HOME = "Home";

    static constexpr const char* CAT_DIR_LEFT = "Left";
    static constexpr const char* CAT_DIR_RIGHT = "Right";

    // The two tail clips of the program's own library.
    static constexpr const char* TAIL_NORMAL = "McTailNormal";
    static constexpr const char* TAIL_GRADIENT = "McTailGradient";

    // Pixels a second at speed 1.
    static constexpr double WALK_PIXELS_PER_SECOND = 50;

    // Folder of the kinds' packages in the application folder (set once at start-up).
    static inline std::string imgPath = "tabby/images/Cats";

    RoleSprite();
    ~RoleSprite() override;
    const char* className() const override { return "RoleSprite"; }

    // Starts loading the kind's package; when it has arrived the current action is shown again
    // with the colours, and `callback` runs once. A package that cannot be read shows a grey
    // silhouette and still calls back, so whoever waits for it goes on.
    void loadPicture(const std::string& catId, std::function<void()> callback = nullptr);

    // Shows an action. The clip changes only for a new name or with `force`; then, with a loop
    // count above 0, `callback` runs once the clip has stood on its last frame that many times.
    // A call that keeps the clip, or comes before the package has arrived, keeps no callback.
    void changeAction(const std::string& action, bool force = false, int loopCount = -1,
                      std::function<void()> callback = nullptr);
    // Faces the given way; none turns about. Facing right mirrors the clip about the origin.
    void changeDir(const std::optional<std::string>& dir = std::nullopt);
    const std::string& Dir() const { return dir_; }
    const std::string& ActNow() const { return actNow_; }

    // Tints the body parts with `body`, the eyes with `eye` (0xRRGGBB each), and on a gradient
    // tail stacks one more gradient from `tail` at the top to `body` at the bottom.
    void changeColor(std::uint32_t body, std::uint32_t tail, std::uint32_t eye);
    // The fixed tint of the no-result kind for its main colour; the tail is tinted like the body.
    void changeColorC9999(const std::string& mainColor);
    // Makes a new tail clip when the kind differs from the current one; it is placed into the
    // figure's tail container at the next action change.
    void changeTail(const std::string& tailKind);

    // Walks in a straight line to (x, y) at 50 pixels a second times `speed` (0 counts as 1),
    // playing `action` (or "Walk"), and calls `sort` every second while walking so the room can
    // keep its drawing order. Returns the duration in seconds; a walk of a pixel or less calls
    // `arrival` at once and returns 0.
    double walk2Pos(float x, float y, double speed, std::function<void()> arrival = nullptr,
                    std::function<void()> sort = nullptr, const std::string& action = "");
    // Calls `callback` once after `ms` milliseconds, replacing any pending walk or wait.
    void wait(std::int64_t ms, std::function<void()> callback);
    // Stops the movement; the arrival and sort callbacks are forgotten, never called.
    void stopWalk();
    // Stops walking and every timer and settles into a resting action ("Sleep" becomes "Sit").
    void stopMoving();
    // Drops the walk or wait timer, stops loop counting and forgets every pending callback.
    void releaseTimer();
    // Stops everything and lets go of the package, clips, colours and tail.
    void release();

    // The action clip shown, or null (also while the placeholder shows).
    const std::shared_ptr<platform::MovieClip>& mcCatNow() const { return mcCatNow_; }
    const std::shared_ptr<platform::MovieClip>& mcTail() const { return mcTail_; }
    const std::string& tailKind() const { return tailKind_; }
    const std::string& catId() const { return catId_; }
    // Whether the package has arrived and its root clip was found.
    bool isLoaded() const { return root_ != nullptr; }
    // Whether the grey stand-in shows instead of a missing package or action.
    bool showsPlaceholder() const;
    const std::optional<platform::ColorTransform>& bodyTransform() const { return bodyColor_; }
    const std::optional<platform::ColorTransform>& eyeTransform() const { return eyeColor_; }

private:
    void onPackage();
    void showClip();
    void showPlaceholder(bool on);
    void applyColors();
    void placeTail();
    void mirror(bool right);
    void startLoopCounting(std::function<void()> callback);
    void stopLoopCounting();
    void arrive();

    std::string catId_;
    std::string actNow_ = CAT_ACT_NORMAL;
    std::string dir_ = CAT_DIR_LEFT;
    std::unique_ptr<util::TulaLoader> loader_;
    std::shared_ptr<platform::MovieClip> root_;
    std::shared_ptr<platform::MovieClip> mcCatNow_;
    std::shared_ptr<platform::MovieClip> mcTail_;
    std::string tailKind_;
    std::shared_ptr<platform::Shape> placeholder_;
    std::optional<platform::ColorTransform> bodyColor_;
    std::optional<platform::ColorTransform> eyeColor_;
    bool noResult_ = false;
    bool failed_ = false;
    std::uint64_t loadSerial_ = 0;

    int loopCount_ = -1;
    std::function<void()> loopCallback_;
    std::uint64_t loopListener_ = 0;
    std::uint64_t loopFallback_ = 0;

    std::unique_ptr<util::TulaTimer> timer_;
    std::function<void()> arrival_;
    std::function<void()> sort_;
    std::function<void()> waitCallback_;
    bool walking_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tabby
