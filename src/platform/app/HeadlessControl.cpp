/*
 * Turns one line of JSON into one action on the game and answers with one line of JSON. A command
 * is parsed, its fields are checked, and it then drives the stage, the host or the device clock;
 * failures inside a command become an answer with ok false instead of leaving the control. Time
 * moves only through commands: the manual clock and the tick timeline are advanced together, and
 * the host's frame work runs after the clock has its new value. Objects are addressed by paths
 * from the game's main container, and answers name objects in the same way.
 */
#include "platform/app/HeadlessControl.h"

#include "platform/app/ControlHost.h"
#include "platform/app/Game.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

namespace {

using nlohmann::json;

// A failure of one command: answered with ok false, the control carries on.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Integer division, so at 60 ticks a second this is 16 ms, roughly one frame of real time.
constexpr int NETWORK_WAIT_MS = 1000 / TickTimeline::TICKS_PER_SECOND;
constexpr std::int64_t DEFAULT_SETTLE_MS = 10'000;

// Names, texts and echoed input may hold broken UTF-8; the answer must still be one valid line.
std::string answerLine(const json& answer) {
    // An indent of -1 keeps the output free of line breaks, and the replace handler substitutes
    // invalid bytes where the default handler would throw. That matters because the final call
    // stands outside the try block of handle.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Two decimals keep answers short and steady: 12.3456 becomes 1234.56, rounds to 1235 and comes
// out as 12.35.
double rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

json rectJson(const Rect& r) {
    return {{"x", rounded(r.x)}, {"y", rounded(r.y)}, {"width", rounded(r.width)}, {"height", rounded(r.height)}};
}

// Whether a press could land on the object itself: it is shown, it takes pointer events and no ancestor
// keeps them from its children.
bool takesPointer(const DisplayObject& o) {
    if (!o.isInteractive() || !o.mouseEnabled()) {
        return false;
    }
    for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) {
        if (!p->visible()) {
            return false;
        }
        // The object's own mouseChildren is left out because it governs only what lies below it.
        // The cast relies on parents being Sprites.
        if (p != &o && !static_cast<const Sprite*>(p)->mouseChildren()) {
            return false;
        }
    }
    return true;
}

// Looks at visibility alone, so click accepts a container that takes no pointer input itself but
// whose children may.
bool shown(const DisplayObject& o) {
    for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) {
        if (!p->visible()) {
            return false;
        }
    }
    return true;
}

// When depthLeft reaches 0, a sprite still gets a "children" key, but with an empty array, so an
// empty list at the depth limit does not prove that there are no children. Other objects have no
// such key.
json nodeJson(const DisplayObject& o, int depthLeft) {
    json n = {
        {"name", o.name()},
        {"class", o.className()},
        {"visible", o.visible()},
        {"alpha", rounded(o.alpha())},
        {"x", rounded(o.x())},
        {"y", rounded(o.y())},
        {"scaleX", rounded(o.scaleX())},
        {"scaleY", rounded(o.scaleY())},
        {"bounds", rectJson(o.getBounds(nullptr))},
        {"input", takesPointer(o)},
    };
    if (const auto* clip = dynamic_cast<const MovieClip*>(&o)) {
        n["frame"] = clip->currentFrame();
        n["totalFrames"] = clip->totalFrames();
        n["label"] = clip->currentLabel();
    }
    if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        n["text"] = text->text();
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        json children = json::array();
        if (depthLeft > 0) {
            for (const auto& child : sprite->children()) {
                children.push_back(nodeJson(*child, depthLeft - 1));
            }
        }
        n["children"] = std::move(children);
    }
    return n;
}

// A path is child names joined by "/" from the main container; "#N" names the child at index N, for objects
// that have no name of their own.
std::shared_ptr<DisplayObject> resolve(const std::shared_ptr<Sprite>& main, const std::string& path) {
    // Only the container is checked up front; an empty path skips the loop below and yields the
    // container itself.
    if (!main) {
        throw CommandError("the game has no main container");
    }
    std::shared_ptr<DisplayObject> at = main;
    std::string walked;
    std::size_t start = 0;
    // For "menu/#2" the first slash is at 4, giving "menu" and start 5; the next search finds
    // none, is capped to the length 7, gives "#2" and sets start to 8, which ends the loop. With a
    // trailing slash start equals the length, so one more round runs and rejects the empty name.
    while (start <= path.size() && !path.empty()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (name.empty()) {
            throw CommandError("empty name in path \"" + path + "\"");
        }
        auto* sprite = dynamic_cast<Sprite*>(at.get());
        std::shared_ptr<DisplayObject> next;
        // Only "#" followed by nothing but digits is an index; "#" alone or "#a" is looked up as a
        // name. A number too large for int makes stoi throw, which handle reports as a failed
        // command.
        if (sprite != nullptr && name.size() > 1 && name[0] == '#' &&
            name.find_first_not_of("0123456789", 1) == std::string::npos) {
            next = sprite->getChildAt(std::stoi(name.substr(1)));
        } else if (sprite != nullptr) {
            next = sprite->getChildByName(name);
        }
        // Also reached when the path goes on below an object that is not a Sprite and so cannot
        // have children.
        if (!next) {
            throw CommandError("no \"" + name + "\" in \"" + walked + "\"");
        }
        at = std::move(next);
        walked += (walked.empty() ? "" : "/") + name;
        start = end + 1;
    }
    return at;
}

// The path of an object from the main container; "/name/..." from the stage for what lies outside it.
json pathOf(const DisplayObject* o, const Sprite* main) {
    if (o == nullptr) {
        return nullptr;
    }
    std::vector<std::string> names;
    const DisplayObject* at = o;
    // Climbs from the object, so names are gathered innermost first and joined in reverse below.
    // The climb stops at the main container or at an object without a parent, and which of the two
    // decides the leading slash. "ok" in "panel" gives "panel/ok" inside the container and
    // "/panel/ok" elsewhere; the container itself gives an empty path.
    for (; at != nullptr && at != main && at->parent() != nullptr; at = at->parent()) {
        names.push_back(at->name().empty() ? "#" + std::to_string(at->parent()->getChildIndex(at)) : at->name());
    }
    std::string path = at == main ? "" : "/";
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += (it == names.rbegin() ? "" : "/") + *it;
    }
    return path;
}

// Commands that run ticks one by one are bounded, so a slip of the pen cannot hang the control for hours;
// jump moves any distance at once.
constexpr std::int64_t MAX_TICKING_MS = 24LL * 3600 * 1000;
// The same day of device time counted in ticks: 86,400,000 ms at 60 ticks a second is 5,184,000
// frames.
constexpr std::int64_t MAX_FRAMES = MAX_TICKING_MS * TickTimeline::TICKS_PER_SECOND / 1000;
constexpr std::int64_t MAX_JUMP_MS = 1'000'000'000'000LL;

// Without a fallback the field is required. A fallback covers only an absent field: a present null
// is refused as not being a number.
std::int64_t intField(const json& cmd, const char* name, std::optional<std::int64_t> fallback, std::int64_t max) {
    auto it = cmd.find(name);
    if (it == cmd.end()) {
        if (fallback) {
            return *fallback;
        }
        throw CommandError(std::string("missing \"") + name + "\"");
    }
    if (!it->is_number()) {
        throw CommandError(std::string("\"") + name + "\" must be a number");
    }
    const double v = it->get<double>();
    // Written as a negated range test so that NaN would fail too. It must come before the cast,
    // since converting a double that does not fit the integer type is undefined. Fractions are cut
    // off afterwards, so 2.9 counts as 2.
    if (!(v >= 0 && v <= static_cast<double>(max))) {
        throw CommandError(std::string("\"") + name + "\" must be between 0 and " + std::to_string(max) +
                           (max == MAX_TICKING_MS || max == MAX_FRAMES ? " (jump moves further at once)" : ""));
    }
    return static_cast<std::int64_t>(v);
}

// Sets no range, so a pointer may be placed outside the logical screen, negative coordinates
// included.
float coordField(const json& cmd, const char* name) {
    auto it = cmd.find(name);
    if (it == cmd.end() || !it->is_number()) {
        throw CommandError(std::string("\"") + name + "\" must be a number");
    }
    return it->get<float>();
}

std::string stringField(const json& cmd, const char* name) {
    auto it = cmd.find(name);
    if (it == cmd.end() || !it->is_string()) {
        throw CommandError(std::string("\"") + name + "\" must be a string");
    }
    return it->get<std::string>();
}

constexpr std::int64_t MAX_WINDOW_SIDE = 16384;

json windowJson(const ControlHost& host) {
    ControlHost::WindowFacts facts;
    // A host without a window answers null here, which keeps the "window" key present in the state
    // either way.
    if (!host.windowFacts(facts)) {
        return nullptr;
    }
    return {{"width", facts.width},
            {"height", facts.height},
            {"fullScreen", facts.fullScreen},
            {"letterbox",
             {{"x", facts.box.x},
              {"y", facts.box.y},
              {"width", facts.box.width},
              {"height", facts.box.height},
              {"scale", rounded(facts.box.scale)}}}};
}

} // namespace

// The timeline must read the member clock_, because the parameter has been moved from by then.
// This needs clock_ to be declared before timeline_ in the class.
HeadlessControl::HeadlessControl(ControlHost& host, std::shared_ptr<ManualClock> clock)
    : host_(host), clock_(std::move(clock)), timeline_(clock_->nowMs()) {}

// The clock is set first so that the timers and tweens run by the host see the time of this tick,
// not of the last one.
void HeadlessControl::tick() {
    clock_->set(timeline_.step());
    host_.runTick();
}

// Text that is not a JSON object is answered at once, without id, time or tick. Anything later
// goes through the common end, which adds time and tick to successes and failures alike.
std::string HeadlessControl::handle(const std::string& text) {
    json answer = {{"ok", true}};
    json cmd;
    try {
        cmd = json::parse(text);
    } catch (const json::exception& e) {
        return answerLine({{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}});
    }
    if (!cmd.is_object()) {
        return answerLine({{"ok", false}, {"error", "a command is a JSON object"}});
    }
    // Copied before the command runs, so a failed command also carries its id and the sender can
    // match the answer.
    if (auto id = cmd.find("id"); id != cmd.end()) {
        answer["id"] = *id;
    }
    try {
        auto name = cmd.find("cmd");
        if (name == cmd.end() || !name->is_string()) {
            throw CommandError("missing \"cmd\"");
        }
        const std::string c = name->get<std::string>();
        Stage& stage = host_.stage();
        // Holding the shared pointer for the whole command keeps main.get() valid even if a
        // handler replaces the container. It may be null: pathOf copes with that, and resolve
        // refuses it.
        const std::shared_ptr<Sprite> main = host_.game().mainContainer();
        // Called before the pointer event is sent, so it names what the event meets, not what is
        // there after the handlers ran.
        auto hitAnswer = [&](float x, float y) { answer["hit"] = pathOf(stage.hitTest(x, y), main.get()); };

        if (c == "frames") {
            for (std::int64_t n = intField(cmd, "n", 1, MAX_FRAMES); n > 0; --n) {
                tick();
            }
        } else if (c == "advance") {
            // Runs the ticks due up to the target, then rests the clock exactly on it. If now is
            // 1000, ms is 40 and ticks are due at 1016, 1033 and 1050, the first two run and the
            // clock ends at 1040; the tick at 1050 stays due for a later command.
            const std::int64_t target = clock_->nowMs() + intField(cmd, "ms", std::nullopt, MAX_TICKING_MS);
            while (timeline_.nextTickMs() <= target) {
                tick();
            }
            clock_->set(target);
        } else if (c == "jump") {
            // Skips the ticks in between: the clock moves, the timeline is realigned to it, and
            // the host does a single frame's work. It does not use tick(), which would step the
            // timeline once more.
            clock_->set(clock_->nowMs() + intField(cmd, "ms", std::nullopt, MAX_JUMP_MS));
            timeline_.jumpTo(clock_->nowMs());
            host_.runTick();
        } else if (c == "settle") {
            const std::int64_t maxMs = intField(cmd, "max_ms", DEFAULT_SETTLE_MS, MAX_TICKING_MS);
            const std::int64_t deadline = clock_->nowMs() + maxMs;
            auto busy = [&] {
                // A timer counts as pending work only if it is due before the next tick; one set
                // further ahead does not hold up settling.
                const std::int64_t untilNext = timeline_.nextTickMs() - clock_->nowMs();
                return host_.networkBusy() || TweenManager::main().active() ||
                       Scheduler::main().hasDueWithin(untilNext) || host_.game().busy();
            };
            // Tested before any tick, so an idle game answers settled at once and its clock does
            // not move.
            bool settled = !busy();
            while (!settled && timeline_.nextTickMs() <= deadline) {
                // The network runs on real time: let it have that time instead of running the device clock
                // past timeouts the server has not had the chance to beat.
                if (host_.networkBusy()) {
                    // At most one short real wait for each tick, so device time keeps advancing
                    // towards the deadline even if the server does not answer.
                    host_.waitForNetwork(NETWORK_WAIT_MS);
                }
                tick();
                settled = !busy();
            }
            // Running out of time is not an error: ok stays true and settled is false.
            answer["settled"] = settled;
        } else if (c == "tree") {
            const std::string path = cmd.contains("path") ? stringField(cmd, "path") : std::string();
            const int depth = static_cast<int>(intField(cmd, "depth", 1000, 1000));
            answer["tree"] = nodeJson(*resolve(main, path), depth);
        } else if (c == "click") {
            const std::string path = stringField(cmd, "path");
            const std::shared_ptr<DisplayObject> target = resolve(main, path);
            // An object taken off the stage can still have visible ancestors, hence the separate
            // test for a stage.
            if (!shown(*target) || target->stage() == nullptr) {
                throw CommandError("\"" + path + "\" is not shown");
            }
            const Rect screen{0, 0, static_cast<float>(host_.logicalWidth()),
                              static_cast<float>(host_.logicalHeight())};
            // Clipping first puts the press on the part that can be seen. Bounds from x -40 with
            // width 100 clip to 0 to 60, so the press lands at x 30 instead of 10.
            const Rect part = target->getBounds(nullptr).intersected(screen);
            if (part.isEmpty()) {
                throw CommandError("\"" + path + "\" has nothing on the screen");
            }
            const float x = part.x + part.width / 2;
            const float y = part.y + part.height / 2;
            DisplayObject* hit = stage.hitTest(x, y);
            answer["x"] = rounded(x);
            answer["y"] = rounded(y);
            answer["hit"] = pathOf(hit, main.get());
            // Judged before the press: its handlers may take the hit object off the display (a cat
            // that turns to the touch drops the pose that was pressed).
            const auto* targetSprite = dynamic_cast<const Sprite*>(target.get());
            // A hit on a descendant counts as reaching the target, since the front-most object is
            // often a part inside the named container.
            const bool reached = hit == target.get() || (targetSprite != nullptr && targetSprite->contains(hit));
            stage.pointerDown(x, y);
            stage.pointerUp(x, y);
            // The press has been delivered either way; a covered target only changes the answer,
            // which keeps the point and the object hit.
            if (!reached) {
                answer["ok"] = false;
                answer["error"] = hit == nullptr ? "the press hit nothing"
                                                 : "covered: the press hit " + answer["hit"].get<std::string>();
            }
        } else if (c == "press" || c == "move" || c == "release") {
            const float x = coordField(cmd, "x");
            const float y = coordField(cmd, "y");
            hitAnswer(x, y);
            if (c == "press") {
                stage.pointerDown(x, y);
            } else if (c == "move") {
                stage.pointerMove(x, y);
            } else {
                stage.pointerUp(x, y);
            }
        } else if (c == "type") {
            stage.textInput(stringField(cmd, "text"));
        } else if (c == "key") {
            bool shift = false;
            if (auto it = cmd.find("shift"); it != cmd.end()) {
                if (!it->is_boolean()) {
                    throw CommandError("\"shift\" must be true or false");
                }
                shift = it->get<bool>();
            }
            // Goes through the host, not straight to the stage, so the host's own keys work here
            // too. Focus and press point are read afterwards and show where the key led.
            host_.keyDown(stringField(cmd, "name"), shift);
            answer["focus"] = pathOf(stage.keyFocus(), main.get());
            if (auto point = stage.navigator().pressPoint()) {
                answer["point"] = {{"x", rounded(point->x)}, {"y", rounded(point->y)}};
            }
        } else if (c == "hit") {
            hitAnswer(coordField(cmd, "x"), coordField(cmd, "y"));
        } else if (c == "resize") {
            const auto width = static_cast<int>(intField(cmd, "width", std::nullopt, MAX_WINDOW_SIDE));
            const auto height = static_cast<int>(intField(cmd, "height", std::nullopt, MAX_WINDOW_SIDE));
            std::string error;
            // The field check lets 0 through, so it is refused here, before the host is asked;
            // error is then still empty and the general message is used.
            if (width < 1 || height < 1 || !host_.resizeWindow(width, height, error)) {
                throw CommandError(error.empty() ? "a window is at least 1 by 1" : error);
            }
            answer["window"] = windowJson(host_);
        } else if (c == "windowClick") {
            float x = 0;
            float y = 0;
            // The conversion comes first, so the hit test and the press below work in logical
            // units, as the other pointer commands do.
            if (!host_.windowToLogical(coordField(cmd, "x"), coordField(cmd, "y"), x, y)) {
                throw CommandError("there is no window");
            }
            answer["x"] = rounded(x);
            answer["y"] = rounded(y);
            hitAnswer(x, y);
            stage.pointerDown(x, y);
            stage.pointerUp(x, y);
        } else if (c == "screenshot") {
            const std::string file = stringField(cmd, "file");
            int width = 0;
            int height = 0;
            std::string error;
            if (!host_.saveScreenshot(file, width, height, error)) {
                throw CommandError(error.empty() ? "could not write " + file : error);
            }
            answer["file"] = file;
            answer["width"] = width;
            answer["height"] = height;
        } else if (c == "state") {
            // With exceptions turned off, bad JSON comes back as a discarded value and gets a
            // clear message. The text must hold an object: for an array or a number, the keyed
            // assignments below throw and the command fails.
            json state = json::parse(host_.game().stateJson(), nullptr, false);
            if (state.is_discarded()) {
                throw CommandError("the game's state is not valid JSON");
            }
            // What the display and the window know, beside the game's own parts.
            state["focus"] = pathOf(stage.keyFocus(), main.get());
            const std::optional<Rect>& ring = stage.focusRing();
            state["focusRing"] = ring ? rectJson(*ring) : json(nullptr);
            state["cursor"] = stage.pointerOnPressable() ? "hand" : "arrow";
            state["window"] = windowJson(host_);
            answer["state"] = std::move(state);
        } else if (c == "deactivate" || c == "activate") {
            host_.setActive(c == "activate");
        } else if (c == "quit") {
            // Only raises a flag, so this command is still answered like the others before the
            // control ends.
            quit_ = true;
        } else {
            throw CommandError("unknown command \"" + c + "\"");
        }
    } catch (const std::exception& e) {
        // Catches bad fields as well as exceptions thrown by the game's own handlers. Fields set
        // before the throw stay in the answer, and device time already spent is not rolled back.
        answer["ok"] = false;
        answer["error"] = e.what();
    } catch (...) {
        answer["ok"] = false;
        answer["error"] = "the game threw something that is not an exception";
    }
    answer["time"] = clock_->nowMs();
    answer["tick"] = timeline_.ticks();
    return answerLine(answer);
}

} // namespace platform
